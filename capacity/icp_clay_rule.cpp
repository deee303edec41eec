#include "capacity/icp_clay_rule.hpp"

#include <algorithm>
#include <cmath>

#include "capacity/table_lookup.hpp"

namespace kerop {
namespace {

constexpr const char* missing_plasticity_index_record = "(1X, \"ERROR - NO DATA FOUND FOR PLASTIC INDEX.\")";

}  // namespace

double interp_delta_from_pi(const double& plasticity_index) {
    constexpr int n = 17;
    constexpr double x[n] = {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80};
    constexpr double y[n] = {sp(34.0f), sp(32.0f), sp(29.0f), sp(27.0f), sp(24.5f), sp(22.5f),
                             sp(20.0f), sp(18.5f), sp(17.0f), sp(15.2f), sp(14.7f), sp(13.0f),
                             sp(12.3f), sp(11.5f), sp(10.0f), sp(9.2f),  sp(8.5f)};
    return clamped_linear_lookup(
        n, [&](std::size_t j) { return x[j]; }, [&](std::size_t j) { return y[j]; }, plasticity_index);
}

EndFriction icp_clay_friction(const Model& m, long i, textio::RecordSink& report) {
    const SegmentArrays& s = m.segment_arrays;
    const PileGeometry& p = m.pile_geometry;
    const double plasticity_index = s.plasticity_index(i);
    if (plasticity_index < 0) report.write(missing_plasticity_index_record);
    const double delta = interp_delta_from_pi(plasticity_index);

    const double su = s.undisturbed_shear_strength(i);
    const double sur = s.remolded_shear_strength(i);
    const double ysr = s.blow_count_or_stress_ratio(i);
    // A missing strength (log of zero, 0/0) or a negative yield stress ratio
    // leaves the rule without a finite value: no friction.
    if (su <= 0 || sur <= 0 || ysr < 0) return {};

    // No warning record for h/R* below 8: the rule simply takes 8.
    const double above_tip = (p.TL - segment_top_length(m, i)) * length_to_diameter_factor(m);
    const double radius_base = (p.OD * p.OD - p.enhanced_end_inner_diameter * p.enhanced_end_inner_diameter) / 4;
    double height_ratio = 8.0;
    if (radius_base > 0) {
        height_ratio = std::max(8.0, above_tip / std::sqrt(radius_base));
    } else if (above_tip > 0) {
        // An inner diameter at or above OD leaves no equivalent radius: h/R*
        // grows without bound above the tip and the friction tends to zero.
        return {};
    }

    const double k = (2 - 0.625 * std::log10(su / sur)) * std::pow(ysr, sp(0.42f)) * std::pow(height_ratio, sp(-0.2f));
    const double tan_delta = std::tan(delta / degrees_per_radian);
    return {sp(0.8f) * k * s.effective_stress_profile(2 * i - 1) * tan_delta,
            sp(0.8f) * k * s.effective_stress_profile(2 * i) * tan_delta};
}

}  // namespace kerop
