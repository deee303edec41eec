// Tomlinson's rule for a clay or silt segment: the clay layer the segment
// bottom lies in, the penetration ratio R, the adhesion case, then alpha su.
#include <algorithm>
#include <cmath>

#include "capacity/fhwa_rules.hpp"
#include "capacity/soil_intervals.hpp"
#include "capacity/tomlinson_charts.hpp"

namespace kerop {
namespace {

int soil_interval_last(const SoilPointTable& t) { return t.soil_point_count >= 2 ? t.soil_point_count : 0; }

}  // namespace

SoilIntervals::SoilIntervals(const SoilPointTable& table)
    : table_(table), search_(1, soil_interval_last(table), [&](int i) { return depth(i); }) {}

// The walk over every interval, the answer for a table out of order.
int SoilIntervals::scan(double z) const {
    int nearest = 0;
    double nearest_gap = 0.0;
    for (int j = 1; j < table_.soil_point_count; ++j) {
        const double top = depth(j);
        const double bottom = depth(j + 1);
        if (top < z && z <= bottom) return j;
        const double gap = z <= top ? top - z : z - bottom;
        if (nearest == 0 || gap < nearest_gap) {
            nearest = j;
            nearest_gap = gap;
        }
    }
    return nearest;
}

int SoilIntervals::holding(double z) const {
    const int n = table_.soil_point_count;
    if (n < 2) return 0;
    if (!search_.ascending()) return scan(z);
    // A NaN depth has a NaN gap to the first interval, which no gap beats.
    if (std::isnan(z)) return 1;
    const int k = search_.first_at_or_below(z, [&](int i) { return depth(i); });
    // At or above the first point z is above every interval; the first is nearest.
    if (k == 1) return 1;
    // The interval that ends at the first point at or below z holds it.
    if (k <= n) return k - 1;
    // Below the last point: the gaps z - depth(j + 1) never grow with j, so
    // those equal to the last one's form a tail, and its first interval wins.
    const double least_gap = z - depth(n);
    int lo = 1, hi = n - 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (z - depth(mid + 1) == least_gap) hi = mid;
        else lo = mid + 1;
    }
    return lo;
}

namespace {

// Layer top t and bottom b of the segment ending at z, and the embedment sum.
void find_clay_layer(const Model& m, const SoilIntervals& intervals, double z, TomlinsonWork& w) {
    const SoilPointTable& t = m.soil_point_table;
    const int j = intervals.holding(z);
    if (j == 0) return;  // a single soil point: t, b and S keep their values
    w.layer_top = t.soil_point_depth(j);
    w.layer_bottom = t.soil_point_depth(j + 1);
    // Every segment whose bottom lies within 0.95 of the layer bottom adds the
    // layer once more (with half-foot segments a layer counts twice): kept so.
    if (std::abs(w.layer_bottom - z) < sp(0.95f)) w.embedment_sum += w.layer_bottom - w.layer_top;
}

int case_from_segment_above(const Model& m, long i) {
    const SegmentArrays& s = m.segment_arrays;
    if (s.soil_type(i - 1) - 1 < sp(1.0E-10f)) return 1;
    double su = s.undisturbed_shear_strength(i - 1);
    if (!m.english()) su /= sp(47.88f);
    return su < sp(0.8f) ? 2 : 3;
}

}  // namespace

void tomlinson_clay_segment(Model& m, const SoilIntervals& intervals, long i, TomlinsonWork& w) {
    const PileGeometry& g = m.pile_geometry;
    const SegmentArrays& s = m.segment_arrays;

    find_clay_layer(m, intervals, s.bottom_depth(i), w);
    const double D = g.OD / (m.english() ? 12.0 : 1000.0);
    // Mean diameter over the whole layer, its bottom not yet cut at the tip.
    const double mean_diameter =
        D - std::tan(g.taper_angle * radians_per_degree) * (w.layer_top + w.layer_bottom + 2 * g.PSL);
    // A tip inside the layer counts the embedment down to the tip.
    w.penetration_ratio = (w.embedment_sum + std::min(g.TL, w.layer_bottom) - w.layer_top) / mean_diameter;
    w.layer_bottom = std::min(g.TL, w.layer_bottom);

    if (w.adhesion_case == no_adhesion_case && s.segment_count > 2 && i > 1) {
        w.adhesion_case = case_from_segment_above(m, i);
    }
    // Column 17 also carries the USACE tip movement (0.3 is ordinary input
    // there): only a value from 1 to 3 names an adhesion case.
    const double override_value = s.adhesion_case_override(i);
    if (override_value > sp(0.000001f) && override_value >= 1 && override_value <= 3) {
        w.adhesion_case = static_cast<int>(override_value);
    }
    // With no case chosen (segment 1, a column of two segments) this segment
    // takes the stiff-clay chart; the case stays unchosen for the next one.
    const int chart = w.adhesion_case == no_adhesion_case ? 3 : w.adhesion_case;

    const double su = s.undisturbed_shear_strength(i);
    const double R = w.penetration_ratio;
    if (chart == 1) alpha_sand_over_clay(m, su, R);
    if (chart == 2) alpha_soft_over_stiff(m, su, R);
    if (chart == 3) alpha_stiff_clay(m, su, R);
    const double alpha = m.fhwa_work.tomlinson_adhesion_factor;

    SegmentEndColumn& f = m.segment_end_arrays.fhwa_unit_friction_top_bottom;
    auto& plug = m.method_result_columns.plug_unit_friction;
    f(2 * i - 1) = f(2 * i) = alpha * su;
    plug(2 * i - 1, MethodIndex::fhwa) = plug(2 * i, MethodIndex::fhwa) = alpha * s.remolded_shear_strength(i);
}

}  // namespace kerop
