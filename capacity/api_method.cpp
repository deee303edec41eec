// API RP 2A side friction: alpha method in clay, K p0 tan(delta) with limits in
// sand, then the common row frame.
#include <algorithm>
#include <cmath>

#include "capacity/api_rules.hpp"
#include "capacity/methods.hpp"
#include "capacity/side_friction_frame.hpp"
#include "capacity/table_lookup.hpp"

namespace kerop {

double api_friction_limit(const double& delta) {
    constexpr double x[] = {15, 20, 25, 30, 35};
    const double y[] = {1, sp(1.4f), sp(1.7f), 2, sp(2.4f)};
    return clamped_linear_lookup(
        5, [&](std::size_t i) { return x[i]; }, [&](std::size_t i) { return y[i]; }, delta);
}

double api_default_friction_limit(const double& phi, bool english) {
    // The SI list is its own set of values (83.1 and 95.5 kPa, not 47.8 times
    // the ksf values): kept as the method states them.
    if (english) {
        if (phi <= 20) return 1.0;
        if (phi <= 25) return 1.0 + (phi - 20) * sp(0.4f) / 5;
        if (phi <= 30) return sp(1.4f) + (phi - 25) * sp(0.3f) / 5;
        if (phi <= 35) return sp(1.7f) + (phi - 30) * sp(0.3f) / 5;
        if (phi <= 40) return 2.0 + (phi - 35) * sp(0.4f) / 5;
        return sp(2.4f);
    }
    if (phi <= 20) return sp(47.8f);
    if (phi <= 25) return sp(47.8f) + (phi - 20) * sp(19.2f) / 5;
    if (phi <= 30) return sp(67.0f) + (phi - 25) * sp(16.1f) / 5;
    if (phi <= 35) return sp(83.1f) + (phi - 30) * sp(12.4f) / 5;
    if (phi <= 40) return sp(95.5f) + (phi - 35) * sp(19.3f) / 5;
    return sp(114.8f);
}

double api_clay_alpha(double psi) {
    const double alpha = (psi <= 1.0) ? 0.5 * std::pow(psi, -0.5) : 0.5 * std::pow(psi, -0.25);
    return std::min(alpha, 1.0);
}

void compute_api_side_friction(Model& m) {
    SegmentArrays& s = m.segment_arrays;
    SegmentEndColumn& f = m.segment_end_arrays.unit_friction_top_bottom;
    auto& plug = m.method_result_columns.plug_unit_friction;
    const bool english = m.english();
    const double floor = sp(1.0E-10f);

    for (long i = 1; i <= s.segment_count; ++i) {
        if (s.soil_type(i) != SoilType::sand) {
            // Clay: both ends take the bottom stress, floored and written back.
            const double p0b = std::max(floor, s.effective_stress_profile(2 * i));
            s.effective_stress_profile(2 * i) = p0b;
            const double psi = std::max(floor, s.undisturbed_shear_strength(i) / p0b);
            const double alpha = api_clay_alpha(psi);
            f(2 * i - 1) = f(2 * i) = alpha * s.undisturbed_shear_strength(i);
            plug(2 * i - 1, MethodIndex::api) = plug(2 * i, MethodIndex::api) =
                alpha * s.remolded_shear_strength(i);
        } else {
            // Below 5 degrees delta is negative and so is the friction; the caps
            // do not raise it, as the method gives it.
            const double delta = s.friction_angle(i) - 5;
            const double kt = s.lateral_earth_pressure(i) * std::tan(delta / degrees_per_radian);
            const double flim = english ? api_friction_limit(delta) : api_friction_limit(delta) * sp(47.8f);
            f(2 * i - 1) = std::min(flim, kt * s.effective_stress_profile(2 * i - 1));
            f(2 * i) = std::min(flim, kt * s.effective_stress_profile(2 * i));
            plug(2 * i - 1, MethodIndex::api) = f(2 * i - 1);
            plug(2 * i, MethodIndex::api) = f(2 * i);
        }
    }

    // A sand maximum of exactly 9999 takes the default limit of its angle; a
    // maximum left at 0 is held as no_limit and stays.
    const int n = capacity_row_count(m);
    for (int k = 1; k <= n; ++k) {
        const long j = s.clamped_segment(k);
        if (s.max_unit_friction(j) == api_default_friction_marker && s.soil_type(j) == SoilType::sand) {
            s.max_unit_friction(j) = api_default_friction_limit(s.friction_angle(j), english);
        }
    }

    run_side_friction_frame(m, {.saved_column = FlagOrder::api, .limit_rows = true, .tension_scaling = true});
}

}  // namespace kerop
