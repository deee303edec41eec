// One pass of the soil column: segment properties at mid-depth, effective
// stress, filled angles and strengths, USACE critical depth and capped stress.
#include <cmath>
#include <limits>

#include "driver/friction_angle.hpp"
#include "driver/stages.hpp"
#include "model/ordered_search.hpp"

namespace kerop {
namespace {

// Soil columns 2 to 17 of one segment, before the unit handling of 13 and 14.
struct SegmentValues {
    int soil_type = 0;
    double column[soil_columns + 1] = {};
};

// The points around the segment's mid-depth: p is the last point at or above
// it, q the next one. Below the last point the last point's values hold;
// above the first point the line through points 1 and 2 is extended.
SegmentValues interpolate_at(const SoilPointTable& t, double mid_depth, int& cursor) {
    SegmentValues v;
    const int count = t.soil_point_count;
    if (count < 1) return v;
    while (cursor <= count && t.soil_point_depth(cursor) - mid_depth <= truncation_epsilon) ++cursor;
    const int p = cursor - 1 < 1 ? 1 : cursor - 1;
    v.soil_type = static_cast<int>(t.soil_table(p, col_soil_type));
    double w = 0.0;
    int q = p;
    if (cursor <= count) {
        q = cursor;
        const double span = t.soil_point_depth(q) - t.soil_point_depth(p);
        // Two points at one depth after snapping: the upper point's values.
        if (span != 0.0) w = (mid_depth - t.soil_point_depth(p)) / span;
    }
    for (int c = col_lateral_earth_pressure; c <= col_override_value; ++c) {
        v.column[c] = t.soil_table(p, c) + w * (t.soil_table(q, c) - t.soil_table(p, c));
    }
    // A limit held as no_limit is a marker, not a value on a line, and so is a
    // sand friction limit of 9999, which the API method replaces by its
    // default: extended above the first point either would turn a given limit
    // into a huge negative one. There the first point's limit holds.
    if (w < 0) {
        const auto marker = [&](int point, int c) {
            const double limit = t.soil_table(point, c);
            return limit >= no_limit ||
                   (c == col_max_unit_friction && limit == api_default_friction_marker && t.soil_table(point, col_soil_type) == 1.0);
        };
        for (int c : {col_max_unit_friction, col_max_unit_bearing}) {
            if (marker(p, c) || marker(q, c)) v.column[c] = t.soil_table(p, c);
        }
    }
    return v;
}

void store_segment(Model& m, long j, const SegmentValues& v) {
    SegmentArrays& s = m.segment_arrays;
    s.soil_type(j) = v.soil_type;
    s.lateral_earth_pressure(j) = v.column[col_lateral_earth_pressure];
    s.effective_unit_weight(j) = v.column[col_effective_unit_weight];
    s.friction_angle(j) = v.column[col_friction_angle];
    s.bearing_capacity_factor(j) = v.column[col_bearing_capacity_factor];
    s.max_unit_friction(j) = v.column[col_max_unit_friction];
    s.max_unit_bearing(j) = v.column[col_max_unit_bearing];
    s.undisturbed_shear_strength(j) = v.column[col_undisturbed_shear_strength];
    s.remolded_shear_strength(j) = v.column[col_remolded_shear_strength];
    s.blow_count_or_stress_ratio(j) = v.column[col_blow_count_or_stress_ratio];
    s.plasticity_index(j) = v.column[col_plasticity_index];
    s.cone_resistance(j) = v.column[col_cone_resistance];
    s.lrfd_friction_factor(j) = v.column[col_lrfd_friction_factor];
    s.lrfd_bearing_factor(j) = v.column[col_lrfd_bearing_factor];
    s.tip_curve_override(j) = v.column[col_override_value];
    s.adhesion_case_override(j) = v.column[col_override_value];
    // English tables hold the user unit values in psf.
    if (m.english()) {
        const double f = m.run_options.tension_reduction_factor;
        s.user_unit_skin_friction(j) = v.column[col_user_unit_skin_friction] * f / 1000;
        s.user_unit_end_bearing(j) = v.column[col_user_unit_end_bearing] * f / 1000;
    } else {
        s.user_unit_skin_friction(j) = v.column[col_user_unit_skin_friction];
        s.user_unit_end_bearing(j) = v.column[col_user_unit_end_bearing];
    }
}

// Critical depth of a sand segment by its friction angle, in pile diameters.
double diameter_critical_depth(const Model& m, double friction_angle) {
    const double od = m.pile_geometry.OD / (m.english() ? 12.0 : 1000.0);
    if (friction_angle < 33) return 10 * od;
    if (friction_angle < 36) return 15 * od;
    return 20 * od;
}

void fill_segment_columns(Model& m, int n) {
    SegmentArrays& s = m.segment_arrays;
    const double dz = m.pile_geometry.vertical_increment;
    int cursor = 2;
    for (long j = 1; j <= n; ++j) {
        s.top_depth(j) = j == 1 ? 0.0 : s.bottom_depth(j - 1);
        s.bottom_depth(j) = s.top_depth(j) + dz;
        store_segment(m, j, interpolate_at(m.soil_point_table, s.top_depth(j) + 0.5 * dz, cursor));
    }
}

// Effective stress from the surface, with the fills that need the stress.
void fill_effective_stress(Model& m, int n) {
    SegmentArrays& s = m.segment_arrays;
    const bool english = m.english();
    const double not_given = sp(1.0E-10f);
    s.effective_stress_profile(1) = 0.0;
    for (long j = 1; j <= n; ++j) {
        double added = (s.bottom_depth(j) - s.top_depth(j)) * s.effective_unit_weight(j);
        if (english) added /= 1000;
        const double bottom = s.effective_stress_profile(2 * j - 1) + added;
        s.effective_stress_profile(2 * j) = bottom;
        // The top of the next segment; there is no segment n + 1 to hold it.
        if (j < n) s.effective_stress_profile(2 * j + 1) = bottom;

        const double stress_psi = english ? bottom * 1000 / 144 : bottom / sp(6.8948f);
        if (s.friction_angle(j) < not_given && s.blow_count_or_stress_ratio(j) > 0) {
            double angle = 0.0;
            spt_friction_angle(angle, s.blow_count_or_stress_ratio(j), stress_psi);
            s.friction_angle(j) = angle;
        }
        if (s.undisturbed_shear_strength(j) < not_given) {
            const double cone = english ? s.cone_resistance(j) / 1000 : s.cone_resistance(j);
            s.undisturbed_shear_strength(j) = cone / 15;
        }
    }
}

// Option 1: the first segment from 2 whose bottom stress passes the limit.
// Returns whether a critical depth was found.
bool find_stress_critical_depth(Model& m, int n) {
    SegmentArrays& s = m.segment_arrays;
    double& critical = m.run_options.critical_depth;
    critical = 0.0;
    const double limit = m.english() ? 3.5 : sp(167.58f);
    for (long j = 2; j <= n; ++j) {
        if (s.effective_stress_profile(2 * j) > limit && critical < sp(1.0E-5f)) critical = s.bottom_depth(j);
    }
    return critical >= sp(1.0E-5f);
}

// The first segment from 2 whose bottom is not above a depth, n when none of
// 2 .. n - 1 is, as the walk down from segment 2 finds it; the column is
// searched, not walked, for every segment that is capped. A bottom that is not
// a number stops the walk, so it is searched as a bottom below every depth; a
// depth that is not a number stops it at segment 2.
class ReachingSegment {
    static auto bottom_of(const SegmentArrays& s) {
        return [&s](int j) {
            const double b = s.bottom_depth(j);
            return std::isnan(b) ? std::numeric_limits<double>::infinity() : b;
        };
    }

public:
    ReachingSegment(const SegmentArrays& s, int n) : s_(s), search_(2, n - 1, bottom_of(s)) {}
    long first(double zc) const { return std::isnan(zc) ? 2 : search_.first_at_or_below(zc, bottom_of(s_)); }

private:
    const SegmentArrays& s_;
    TopDownSearch search_;
};

// Stress at depth zc along the segment above the first one reaching it.
double stress_at_critical_depth(const Model& m, const ReachingSegment& reaching, double zc) {
    const SegmentArrays& s = m.segment_arrays;
    const long above = reaching.first(zc) - 1;
    double added = (zc - s.top_depth(above)) * s.effective_unit_weight(above);
    if (m.english()) added /= 1000;
    return s.effective_stress_profile(2 * above - 1) + added;
}

void fill_capped_stress(Model& m, int n, bool capped_by_option) {
    SegmentArrays& s = m.segment_arrays;
    double& carried = m.soil_column_work.carried_critical_depth;
    // The first sweep only seeds the carried depth for segments above any sand.
    for (long j = 2; j <= n; ++j) {
        if (s.soil_type(j) < 1.5) carried = diameter_critical_depth(m, s.friction_angle(j));
    }
    s.capped_effective_stress_profile(1) = 0.0;
    s.capped_effective_stress_profile(2) = s.effective_stress_profile(2);
    const CriticalDepthOption option = m.run_options.critical_depth_method();
    // The cap is taken in ksf or kPa only; other unit codes keep the stress.
    const bool known_units = m.known_units();
    const ReachingSegment reaching(s, n);
    for (long j = 2; j <= n; ++j) {
        if (s.soil_type(j) < 1.5) carried = diameter_critical_depth(m, s.friction_angle(j));
        double bottom = s.effective_stress_profile(2 * j);
        if (known_units && (option == CriticalDepthOption::pile_diameters || capped_by_option)) {
            const double zc = option != CriticalDepthOption::pile_diameters ? m.run_options.critical_depth : carried;
            if (s.bottom_depth(j) >= zc) bottom = stress_at_critical_depth(m, reaching, zc);
        }
        s.capped_effective_stress_profile(2 * j - 1) = s.capped_effective_stress_profile(2 * j - 2);
        s.capped_effective_stress_profile(2 * j) = bottom;
    }
}

}  // namespace

void soil_discretisation(Model& m) {
    const int n = m.soil_column_work.pending_segment_count;
    fill_segment_columns(m, n);
    m.segment_arrays.segment_count = n;
    const PileGeometry& g = m.pile_geometry;
    m.capacity_rows.penetration_count = count_penetration_rows(g.TL, g.length_increment);
    if (n < 1) return;
    fill_effective_stress(m, n);
    // Option 1 with no stress past the limit has no critical depth in the
    // column: nothing is capped. Option 2 caps at the depth given.
    const CriticalDepthOption option = m.run_options.critical_depth_method();
    bool capped_by_option = option == CriticalDepthOption::user_depth;
    if (option == CriticalDepthOption::effective_stress) capped_by_option = find_stress_critical_depth(m, n);
    fill_capped_stress(m, n, capped_by_option);
}

}  // namespace kerop
