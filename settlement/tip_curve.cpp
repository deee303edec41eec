#include "settlement/tip_curve.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "settlement/nodes.hpp"

namespace kerop {

namespace {

using Points = std::array<double, qw_points>;

// An area at or below this counts as not given.
constexpr double given_area_floor = sp(1.0E-5f);

constexpr Points general_movement_ratio{0, sp(0.0005f), sp(0.001f), sp(0.002f), sp(0.013f),
                                        sp(0.042f), sp(0.073f), sp(0.1f), sp(0.15f), sp(0.2f)};
// The full load is reached at 0.1 OD and held from there: with OD 24 in, half the load at 0.312 in
// and all of it at 2.4 in.
constexpr Points general_load_ratio{0, sp(0.0625f), sp(0.125f), 0.25, 0.5, 0.75, sp(0.9f), 1, 1, 1};
constexpr Points usace_movement_in{0, sp(0.0001f), sp(0.005f), sp(0.01f), sp(0.05f),
                                   sp(0.1f), sp(0.2f), 0.5, 1, 2};

// The first soil point at or below the tip gives the type, so the depths must ascend. With points
// at 0, 20 and 50, a tip at 30 takes the type at 50. Below the last point its type holds; without
// points the result is 2.
int tip_soil_type(const Model& m) {
    const SoilPointTable& t = m.soil_point_table;
    if (t.soil_point_count < 1) return 2;
    for (int j = 1; j <= t.soil_point_count; ++j)
        if (m.pile_geometry.TL <= t.soil_point_depth(j)) return static_cast<int>(t.soil_table(j, col_soil_type));
    return static_cast<int>(t.soil_table(t.soil_point_count, col_soil_type));
}

double usace_sand_exponent(double phi) {
    if (phi <= 31) return 0.5;
    if (phi <= 38) return sp(0.333f);
    return 0.25;
}

void single_section(Model& m) {
    const PileGeometry& g = m.pile_geometry;
    SettlementRecords& s = m.settlement;
    double area;
    if (g.tip_area > given_area_floor) area = m.english() ? g.tip_area * 144 : g.tip_area;  // ft2 to in2
    else area = sp(0.7854f) * (g.OD * g.OD - g.ID * g.ID);
    // Overrides both the tip area and the diameters. It is not scaled, so English runs need it in
    // square inches.
    if (g.cross_section_area > given_area_floor) area = g.cross_section_area;
    const double ae = area * g.elastic_modulus;
    s.stiffness_distance(1) = 0.0;
    s.axial_stiffness(1) = ae;
    s.stiffness_distance(2) = s.pile_length;
    s.axial_stiffness(2) = ae;
    // The count is 1 although two rows are filled; axial_stiffness_at reads both in that case.
    s.section_count = 1;
}

}  // namespace

void make_section_stiffness(Model& m) {
    const PileGeometry& g = m.pile_geometry;
    SettlementRecords& s = m.settlement;
    // Set before the branch, because single_section ends its second row at this length.
    s.pile_length = m.english() ? (g.PSL + g.TL) * 12 : g.PSL + g.TL;
    if (g.area_option < 2 || g.area_row_count < 1) {
        single_section(m);
        return;
    }
    // Must precede the loop, which would otherwise write past the fixed-size arrays.
    check_count("AREA TABLE ROWS", g.area_row_count, max_stiffness_points);
    for (int i = 1; i <= g.area_row_count; ++i) {
        s.stiffness_distance(i) = m.english() ? g.area_table_distance(i) * 12 : g.area_table_distance(i);
        s.axial_stiffness(i) = g.area_table_area(i) * g.elastic_modulus;
    }
    s.section_count = g.area_row_count;
    // A one-row table holds its stiffness over the whole pile.
    if (g.area_row_count == 1) {
        s.stiffness_distance(2) = s.pile_length;
        s.axial_stiffness(2) = s.axial_stiffness(1);
    }
}

AxialStiffnessLookup::AxialStiffnessLookup(const SettlementRecords& s)
    : s_(s), search_(2, s.section_count, distance_of(s)) {}

double AxialStiffnessLookup::at(double x) const {
    const SettlementRecords& s = s_;
    auto line = [&](int i) {
        const double x0 = s.stiffness_distance(i - 1), x1 = s.stiffness_distance(i);
        const double a0 = s.axial_stiffness(i - 1), a1 = s.axial_stiffness(i);
        if (x1 == x0) return a1;
        return a0 + (a1 - a0) * (x - x0) / (x1 - x0);
    };
    if (s.section_count < 2) return line(2);
    const int i = search_.first_at_or_below(x, distance_of(s));
    if (i > s.section_count) return s.axial_stiffness(s.section_count);
    const double ae = line(i);
    // The line through the first two rows, extended above the first,
    // must not reach zero stiffness.
    if (i == 2 && x < s.stiffness_distance(1) && ae <= 0) return s.axial_stiffness(1);
    return ae;
}

double axial_stiffness_at(const SettlementRecords& s, double x) { return AxialStiffnessLookup(s).at(x); }

void make_tip_curve(Model& m) {
    SettlementRecords& s = m.settlement;
    const PileGeometry& g = m.pile_geometry;
    const int n = m.capacity_rows.penetration_count;
    s.tip_soil_type = tip_soil_type(m);
    const double tip = n >= 1 ? m.capacity_rows.tip_capacity(n) : 0.0;
    s.ultimate_tip_load = m.english() ? tip * 1000 : tip;
    const double q = s.ultimate_tip_load;

    if (m.run_options.load_transfer_method != 2) {
        for (int p = 1; p <= qw_points; ++p) {
            s.qw_movement(p) = g.OD * general_movement_ratio[p - 1];
            s.qw_load(p) = q * general_load_ratio[p - 1];
        }
        return;
    }
    for (int p = 1; p <= qw_points; ++p)
        s.qw_movement(p) = m.english() ? usace_movement_in[p - 1] : usace_movement_in[p - 1] / inches_per_metre;
    s.qw_load(1) = 0.0;
    if (s.tip_soil_type == 1 || s.tip_soil_type == 3) {
        const double override_value = m.segment_arrays.tip_curve_override(m.segment_arrays.clamped_segment(n));
        s.reference_tip_movement = override_value > 0 ? override_value : sp(0.05f) * g.OD;
        const int before_tip = std::max(march_node_total(m) - 1, 1);
        const double e = usace_sand_exponent(s.tz_node(before_tip).node_friction_angle);
        // Not limited: beyond the reference movement the load exceeds the tip capacity.
        // Without a diameter or an override there is no scale: the full load at once.
        for (int p = 2; p <= qw_points; ++p)
            s.qw_load(p) = s.reference_tip_movement > 0
                               ? q * std::pow(s.qw_movement(p) / s.reference_tip_movement, e)
                               : q;
    } else {
        for (int p = 2; p <= qw_points; ++p)
            s.qw_load(p) = g.OD > 0 ? std::min(q, 0.5 * q * std::sqrt(s.qw_movement(p) / (2 * sp(0.005f) * g.OD)))
                                    : q;
    }
}

void write_tip_curve(const Model& m, textio::RunFiles& files) {
    const SettlementRecords& s = m.settlement;
    const UnitLabels& u = m.unit_labels;
    const char* heading = "(/, /, /, 8X, \"TIP   LOAD\", 8X, \"TIP MOVEMENT\", /, 12X, A3, 15X, A3, /)";
    if (m.english()) files.report.write(heading, u.force_label, u.diameter_label);
    else files.report.write(heading, u.force_label, u.length_label);
    for (int p = 1; p <= qw_points; ++p) {
        const double load = m.english() ? s.qw_load(p) / 1000 : s.qw_load(p);
        files.report.write("(E18.4, E19.4)", load, s.qw_movement(p));
        files.plot.write("(E18.4, E19.4)", load, s.qw_movement(p));
    }
}

}  // namespace kerop
