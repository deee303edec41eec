// USACE side friction: K p0 tan(delta) on the capped stress profile in sand,
// alpha su in clay, both in silt; then the capacity rows of the method.
#include <algorithm>
#include <cmath>

#include "capacity/methods.hpp"
#include "capacity/row_segment.hpp"
#include "capacity/side_friction_frame.hpp"

namespace kerop {
namespace {

constexpr double eps = sp(0.000001f);

double interface_friction_angle(PileType pile_type, double phi) {
    switch (pile_type) {
        case PileType::timber: return sp(0.9f) * phi;
        case PileType::precast_concrete: return sp(0.95f) * phi;
        case PileType::h_pile: return (phi + sp(0.75f) * phi) / 2;
        default: return sp(0.75f) * phi;                  // steel pipe and the others
    }
}

// Falls linearly from 1 to 0.5 between the two strengths and is constant outside them, without a
// jump at either. Both 1.0 ksf and 48 kPa give 0.75. The strength must be in the unit that the
// flag names.
double usace_alpha(double su, bool english) {
    if (english) {
        if (su <= 0.5) return 1.0;
        if (su <= 1.5) return 1 - 0.5 * (su - 0.5);
        return 0.5;
    }
    if (su <= 24) return 1.0;
    if (su <= 72) return 1 - 0.5 * (su - 24) / 48;
    return 0.5;
}

struct SandEnds {
    double top = 0.0;
    double bottom = 0.0;
};

SandEnds sand_friction(const Model& m, long i) {
    const auto& seg = m.segment_arrays;
    const auto& ro = m.run_options;
    const auto& pile = m.pile_geometry;
    const double k0 = ro.tension() ? sp(0.6f) : sp(1.25f);
    // Selecting API switches this method to its default coefficient as well.
    const double k = (ro.method_flags(FlagOrder::api) == 1 || seg.lateral_earth_pressure(i) == 0.0)
                         ? k0 : seg.lateral_earth_pressure(i);
    const double tan_delta =
        std::tan(interface_friction_angle(pile.type(), seg.friction_angle(i)) / degrees_per_radian);
    const double p_top = seg.capped_effective_stress_profile(2 * i - 1);
    const double p_bottom = seg.capped_effective_stress_profile(2 * i);
    SandEnds fs{k * p_top * tan_delta, k * p_bottom * tan_delta};
    if (pile.batter_angle > 0) {
        const double batter = k * std::cos(pile.batter_angle) + std::sin(pile.batter_angle);
        fs = {p_top * tan_delta * batter, p_bottom * tan_delta * batter};
    }
    return fs;
}

bool sand_rule_applies(int soil_type) { return soil_type == SoilType::silt || soil_type - 1 <= eps; }

// Option 1: the method finds the critical depth again for the tip step that
// follows it: the first sand or silt segment past the stress limit. The
// method's SI limit is 168 kPa, not the 167.58 kPa of the soil column; kept so,
// which can put the two critical depths one segment apart.
void find_usace_critical_depth(Model& m, bool english) {
    RunOptions& ro = m.run_options;
    if (ro.critical_depth_method() != CriticalDepthOption::effective_stress) return;
    const SegmentArrays& seg = m.segment_arrays;
    ro.critical_depth = 0.0;
    const double stress_limit = english ? sp(3.5f) : 168.0;
    for (long i = 1; i <= seg.segment_count; ++i) {
        if (sand_rule_applies(seg.soil_type(i)) && seg.effective_stress_profile(2 * i) > stress_limit &&
            ro.critical_depth < sp(0.00001f)) {
            ro.critical_depth = seg.bottom_depth(i);
        }
    }
}

void segment_pass(Model& m, bool english) {
    auto& seg = m.segment_arrays;
    auto& ends = m.segment_end_arrays.unit_friction_top_bottom;
    auto& plug = m.method_result_columns.plug_unit_friction;
    for (long i = 1; i <= seg.segment_count; ++i) {
        const int type = seg.soil_type(i);
        const bool is_silt = type == SoilType::silt;
        SandEnds fs;
        if (sand_rule_applies(type)) {
            fs = sand_friction(m, i);
            if (!is_silt) {
                ends(2 * i - 1) = fs.top;
                ends(2 * i) = fs.bottom;
                plug(2 * i - 1, MethodIndex::usace) = fs.top;
                plug(2 * i, MethodIndex::usace) = fs.bottom;
            }
        }
        if (type - 1 > eps) {
            const double alpha = usace_alpha(seg.undisturbed_shear_strength(i), english);
            const double fc = alpha * seg.undisturbed_shear_strength(i);
            ends(2 * i - 1) = is_silt ? fc + fs.top : fc;
            ends(2 * i) = is_silt ? fc + fs.bottom : fc;
            plug(2 * i - 1, MethodIndex::usace) = alpha * seg.remolded_shear_strength(i);
            plug(2 * i, MethodIndex::usace) = alpha * seg.remolded_shear_strength(i);
        }
    }
}

// Unit friction at a row depth below ZFL from the segment-end values.
double friction_at_depth(const Model& m, SegmentCursor& cursor, double z) {
    const auto& seg = m.segment_arrays;
    const auto& ends = m.segment_end_arrays.unit_friction_top_bottom;
    const RowSegment at = locate_row_segment(cursor, z);
    const double top = ends(seg.clamped_end(2 * at.j - 1));
    const double bottom = ends(seg.clamped_end(2 * at.j));
    return top + (bottom - top) * at.depth_into / seg.thickness(seg.clamped_segment(at.j));
}

void build_rows(Model& m) {
    CapacityRows& rows = m.capacity_rows;
    const int n = capacity_row_count(m);
    const double perimeter = side_friction_perimeter(m);
    fill_row_friction(m, n, rows.unit_side_friction,
                      [&](SegmentCursor& cursor, double z) { return friction_at_depth(m, cursor, z); });
    run_in_place_limited_rows(m, n,
                              {rows.unit_side_friction, rows.side_force_increment, rows.cumulative_side_capacity,
                               m.usace_work.row_friction_limit, m.usace_work.row_limit_force, FlagOrder::usace},
                              [&](long) { return perimeter; });
}

}  // namespace

void compute_usace_side_friction(Model& m) {
    const bool english = m.english();
    find_usace_critical_depth(m, english);
    segment_pass(m, english);
    build_rows(m);
}

}  // namespace kerop
