#include "settlement/nodes.hpp"

#include <cmath>
#include <string>

#include "settlement/tz_curves.hpp"
#include "textio/io_failure.hpp"

namespace kerop {

namespace {

// In feet or metres, as the soil depths are. It exceeds the 0.1 m offset, so the bottom node of a
// 0.11 m interval still lies 0.01 m below its top.
constexpr double min_interval_thickness = sp(0.11f);
constexpr double node_offset_si = sp(0.1f);      // m above an interval's bottom
constexpr double middle_offset_english = sp(1.1f);  // in; not the 0.5 of the bottom node

double soil_depth(const Model& m, int j) { return m.soil_point_table.soil_point_depth(j); }
double soil_angle(const Model& m, int j) { return m.soil_point_table.soil_table(j, col_friction_angle); }

// Projects the lengths along the pile onto the vertical, so batter_angle must already be in
// radians. A PSL of 1.0E-6 or less counts as no stick-up.
void set_lengths(Model& m) {
    const PileGeometry& g = m.pile_geometry;
    SettlementRecords& s = m.settlement;
    s.has_stickup = g.PSL > sp(1.0E-6f);
    s.stickup_depth = s.has_stickup ? g.PSL * std::cos(g.batter_angle) : 0.0;
    s.embedded_depth = g.TL * std::cos(g.batter_angle);
}

// Node depths are in inches in English runs, metres in SI runs.
double stickup_node_depth(const Model& m) {
    return m.english() ? 12 * m.settlement.stickup_depth : m.settlement.stickup_depth;
}

void set_node(TzNode& node, double depth, int kind, double angle) {
    node.node_depth = depth;
    node.soil_kind = kind;
    node.node_friction_angle = angle;
}

}  // namespace

void check_count(const char* what, long count, long limit) {
    if (count <= limit) return;
    throw textio::InternalError(std::string(what) + " " + std::to_string(count) + " exceeds the limit of " +
                                std::to_string(limit));
}

// Needs j + 1 to be a valid soil point. Intervals of zero or negative thickness fail as well,
// which keeps the divisions by thickness defined.
bool soil_interval_accepted(const Model& m, int j) {
    return soil_depth(m, j + 1) - soil_depth(m, j) >= min_interval_thickness;
}

// Sand only when both ends are sand. Sand over clay, or silt at either end, takes the clay curve.
int soil_interval_kind(const Model& m, int j) {
    const auto& t = m.soil_point_table.soil_table;
    return (t(j, col_soil_type) == 1.0 && t(j + 1, col_soil_type) == 1.0) ? 1 : 2;
}

namespace {

std::vector<int> accepted_intervals(const Model& m) {
    std::vector<int> accepted;
    for (int j = 1; j <= m.soil_point_table.soil_point_count - 1; ++j)
        if (soil_interval_accepted(m, j)) accepted.push_back(j);
    return accepted;
}

}  // namespace

SoilAtDepthLookup::SoilAtDepthLookup(const Model& m)
    : m_(m), accepted_(accepted_intervals(m)), search_(0, static_cast<int>(accepted_.size()) - 1, bottom_of()) {}

NodeSoil SoilAtDepthLookup::at_depth(double depth) const {
    NodeSoil soil;  // no accepted interval: clay, angle 0
    const int count = static_cast<int>(accepted_.size());
    if (count == 0) return soil;
    const int a = search_.first_at_or_below(depth, bottom_of());
    const int j = accepted_[a < count ? a : count - 1];
    soil.soil_kind = soil_interval_kind(m_, j);
    if (a < count) {
        const double top = soil_depth(m_, j);
        const double bottom = soil_depth(m_, j + 1);
        soil.friction_angle =
            soil_angle(m_, j) + (soil_angle(m_, j + 1) - soil_angle(m_, j)) * (depth - top) / (bottom - top);
    } else {
        soil.friction_angle = soil_angle(m_, j + 1);
    }
    return soil;
}

NodeSoil soil_at_depth(const Model& m, double depth) { return SoilAtDepthLookup(m).at_depth(depth); }

UnitFrictionLookup::UnitFrictionLookup(const CapacityRows& rows)
    : r_(rows), n_(rows.penetration_count), search_(2, n_, length_of(rows)) {}

double UnitFrictionLookup::at_length(double depth) const {
    const int n = n_;
    if (n < 1) return 0.0;
    if (depth <= r_.penetration(1)) return r_.limited_unit_side_friction(1);
    if (depth >= r_.penetration(n)) return r_.limited_unit_side_friction(n);
    const int k = search_.first_at_or_below(depth, length_of(r_));
    if (k > n) return r_.limited_unit_side_friction(n);
    if (depth == r_.penetration(k)) return r_.limited_unit_side_friction(k);
    const double f0 = r_.limited_unit_side_friction(k - 1);
    const double f1 = r_.limited_unit_side_friction(k);
    return f0 + (f1 - f0) / (r_.penetration(k) - r_.penetration(k - 1)) * (depth - r_.penetration(k - 1));
}

double interp_unit_friction_at_depth(const Model& m, const UnitFrictionLookup& friction, double& depth) {
    if (m.english()) {
        depth = depth / 12;  // in to ft, left in the caller's variable
        return friction.at_length(depth) * 1000 / 12 / 12;  // ksf to psi
    }
    return friction.at_length(depth);
}

// Callers set the node's depth, kind, angle and peak friction before this call.
void make_node_tz_curve(Model& m, int n) {
    TzNode& node = m.settlement.tz_node(n);
    node.curve_number = n;
    node.point_count = tz_points;
    if (node.soil_kind == 2) make_clay_tz_curve(m, n);
    else make_sand_tz_curve(m, n);
}

void place_layer_nodes(Model& m) {
    check_count("SOIL POINTS", m.soil_point_table.soil_point_count, max_soil_points);
    set_lengths(m);
    SettlementRecords& s = m.settlement;
    const bool english = m.english();
    const double stickup = stickup_node_depth(m);
    int n = 0;
    if (s.has_stickup) {
        const double mid = english ? 6 * s.stickup_depth : s.stickup_depth / 2;
        const double low = english ? 12 * s.stickup_depth - sp(0.1f) : s.stickup_depth - node_offset_si;
        for (double depth : {0.0, mid, low}) set_node(s.tz_node(++n), depth, 2, 0.0);
    }
    int accepted = 0;
    const int count = m.soil_point_table.soil_point_count;
    for (int j = 1; j <= count - 1; ++j) {
        if (!soil_interval_accepted(m, j)) continue;
        ++accepted;
        double top, bottom, middle;
        if (english) {
            top = 12 * soil_depth(m, j);
            bottom = 12 * soil_depth(m, j + 1) - 0.5;
            middle = (top + middle_offset_english + bottom) / 2;
        } else {
            top = soil_depth(m, j);
            bottom = soil_depth(m, j + 1) - node_offset_si;
            middle = (top + node_offset_si + bottom) / 2;
        }
        const int kind = soil_interval_kind(m, j);
        set_node(s.tz_node(++n), top + stickup, kind, soil_angle(m, j));
        set_node(s.tz_node(++n), middle + stickup, kind, (soil_angle(m, j) + soil_angle(m, j + 1)) / 2);
        set_node(s.tz_node(++n), bottom + stickup, kind, soil_angle(m, j + 1));
    }
    s.layer_node_count = accepted > 0 ? 3 * (accepted + (s.has_stickup ? 1 : 0)) : 0;
    s.first_soil_layer_node = s.has_stickup ? 4 : 1;
    s.printed_layer_curve_count = s.layer_node_count > 0 ? s.layer_node_count - (s.first_soil_layer_node - 1) : 0;
    for (int i = 1; i <= s.layer_node_count; ++i) {
        TzNode& node = s.tz_node(i);
        node.depth_below_ground = english ? node.node_depth / 12 - s.stickup_depth : node.node_depth - s.stickup_depth;
    }
}

void make_layer_node_curves(Model& m) {
    SettlementRecords& s = m.settlement;
    const double stickup = stickup_node_depth(m);
    const UnitFrictionLookup friction(m.capacity_rows);
    for (int i = 1; i <= s.layer_node_count; ++i) {
        TzNode& node = s.tz_node(i);
        if (i < s.first_soil_layer_node) {
            node.peak_unit_friction = 0.0;
        } else {
            double below_ground = node.node_depth - stickup;
            node.peak_unit_friction = interp_unit_friction_at_depth(m, friction, below_ground);
        }
        make_node_tz_curve(m, i);
    }
}

void write_tz_curve_heading(const Model& m, textio::RunFiles& files) {
    const UnitLabels& u = m.unit_labels;
    files.report.write("(8X, \"T-Z CURVE   NO. OF   DEPTH TO CURVE   LOAD \", \"TRANSFER   PILE MOVEMENT\")");
    const char* units = "(11X, \"NO.\", 6X, \"POINTS\", 8X, A3, 14X, A3, 13X, A3, /)";
    if (m.english()) files.report.write(units, u.length_label, "PSI", u.diameter_label);
    else files.report.write(units, u.length_label, u.stress_label, u.length_label);
}

// Transfer is written before movement, in the order of the heading.
void write_tz_curve_points(const TzNode& node, textio::RunFiles& files) {
    for (int p = 1; p <= tz_points; ++p) {
        const double t = node.tz_curve.tz_transfer(p);
        const double z = node.tz_curve.tz_movement(p);
        files.report.write("(40X, E17.4, E16.4)", t, z);
        files.plot.write("(40X, E17.4, E16.4)", t, z);
    }
}

void write_layer_curves(const Model& m, textio::RunFiles& files) {
    const SettlementRecords& s = m.settlement;
    write_tz_curve_heading(m, files);

    files.plot.write_free({s.printed_layer_curve_count});
    for (int curve = 1; curve <= s.printed_layer_curve_count; ++curve) {
        const TzNode& node = s.tz_node(s.first_soil_layer_node + curve - 1);
        files.report.write("(8X, I5, I11, E16.4)", curve, node.point_count, node.depth_below_ground);
        files.plot.write("(8X, I5, I11, E16.4)", curve, node.point_count, node.depth_below_ground);
        write_tz_curve_points(node, files);
    }
}

// Never below 1, which keeps the element length in run_march finite when no row is printed.
int march_node_total(const Model& m) {
    return m.capacity_rows.printed_row_count >= 1 ? m.capacity_rows.printed_row_count : 1;
}

void make_march_nodes(Model& m) {
    check_count("PRINTED ROWS", m.capacity_rows.printed_row_count, max_tz_nodes);
    SettlementRecords& s = m.settlement;
    const bool english = m.english();
    const int count = march_node_total(m);
    s.march_node_count = count;
    const UnitFrictionLookup friction(m.capacity_rows);
    const SoilAtDepthLookup soil_at(m);
    for (int n = 1; n <= count; ++n) {
        // One printed row: a single node at the ground surface.
        const double d = count > 1 ? (n - 1) * s.embedded_depth / (count - 1) : 0.0;
        TzNode& node = s.tz_node(n);
        node.node_depth = english ? 12 * (d + s.stickup_depth) : d + s.stickup_depth;
        if (s.has_stickup && n == 1) {
            node.peak_unit_friction = 0.0;
        } else {
            double below_ground = english ? node.node_depth - 12 * s.stickup_depth : d;
            node.peak_unit_friction = interp_unit_friction_at_depth(m, friction, below_ground);
        }
        const NodeSoil soil = soil_at.at_depth(d);
        node.soil_kind = soil.soil_kind;
        node.node_friction_angle = soil.friction_angle;
        make_node_tz_curve(m, n);
    }
}

}  // namespace kerop
