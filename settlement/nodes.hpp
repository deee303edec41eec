// Load-transfer nodes along the pile and the friction lookup they share with the
// verification curves.
#pragma once
#include <vector>

#include "model/model.hpp"
#include "model/ordered_search.hpp"
#include "textio/run_files.hpp"

namespace kerop {

// Soil of one node: the curve shape (1 sand, 2 clay) and the friction angle.
struct NodeSoil {
    int soil_kind = 2;
    double friction_angle = 0.0;
};

// A soil interval (points j, j + 1) counts when it is at least 0.11 thick.
bool soil_interval_accepted(const Model& m, int j);
// Sand only between two sand points; every other pair takes the clay curve.
int soil_interval_kind(const Model& m, int j);
// Soil at a depth below ground (ft / m): the first accepted interval whose lower
// point lies at or below it, the angle interpolated in it. Deeper than every
// accepted interval: the last one's kind with its lower point's angle; with no
// accepted interval, clay with angle 0. The accepted intervals are listed once;
// their lower points in depth order, as a sorted soil table gives them, are
// bisected, out of order they are scanned.
class SoilAtDepthLookup {
public:
    explicit SoilAtDepthLookup(const Model& m);
    NodeSoil at_depth(double depth) const;

private:
    auto bottom_of() const {
        return [this](int a) { return m_.soil_point_table.soil_point_depth(accepted_[a] + 1); };
    }
    const Model& m_;
    std::vector<int> accepted_;  // j of each accepted interval (points j, j + 1), from the top
    TopDownSearch search_;
};
// The same for a single depth.
NodeSoil soil_at_depth(const Model& m, double depth);

// Limited unit side friction of the capacity rows at a depth (ft / m), ksf / kPa,
// piecewise linear in the pile lengths and clamped at the first and last rows.
// Between them the first row from the second on at or below the depth ends the
// stretch. Rows in length order, as the method loop leaves them, are bisected;
// rows out of order are scanned.
class UnitFrictionLookup {
public:
    explicit UnitFrictionLookup(const CapacityRows& rows);
    double at_length(double depth) const;

private:
    static auto length_of(const CapacityRows& r) {
        return [&r](int k) { return r.penetration(k); };
    }
    const CapacityRows& r_;
    int n_;
    TopDownSearch search_;
};
// The node lookup: depth below ground in inches (English) or metres; English
// runs write the depth back in feet and return psi, SI returns kPa.
double interp_unit_friction_at_depth(const Model& m, const UnitFrictionLookup& friction, double& depth);

// Curve of node n by its soil kind.
void make_node_tz_curve(Model& m, int n);

// Layer nodes: their depths, soil kinds and angles, how many there are and
// which of them the curve table prints.
void place_layer_nodes(Model& m);
// Peak friction and t-z curve of every layer node (the clay shapes read OD).
void make_layer_node_curves(Model& m);
// Column heading of a t-z curve table (report only), with its units row.
void write_tz_curve_heading(const Model& m, textio::RunFiles& files);
// The ten points of a node's curve, each to the report and then the plot data file.
void write_tz_curve_points(const TzNode& node, textio::RunFiles& files);
// The layer-node curve table, from the nodes as made, to the report and the
// plot data file.
void write_layer_curves(const Model& m, textio::RunFiles& files);
// One march node per printed capacity row, from the ground surface to the tip.
void make_march_nodes(Model& m);
// Number of march nodes: printed_row_count, at least 1.
int march_node_total(const Model& m);

// A count beyond its record's fixed size stops the run with a diagnostic.
void check_count(const char* what, long count, long limit);

}  // namespace kerop
