#include "driver/friction_angle.hpp"

#include <array>
#include <cstddef>

#include "capacity/table_lookup.hpp"

namespace kerop {
namespace {

struct CurvePoint {
    int blow_count;
    double angle;
};

// Angle against blow count at 0, 20 and 40 psi.
constexpr std::array<CurvePoint, 7> low_stress_curve{{
    {0, 0}, {2, 32}, {4, 34}, {6, 36}, {10, 38}, {15, 42}, {20, 45}}};
constexpr std::array<CurvePoint, 11> mid_stress_curve{{
    {6, 30}, {10, 32}, {15, 34}, {20, 36}, {25, 37}, {30, 39}, {35, 40}, {40, 41}, {45, 42},
    {50, 44}, {55, 45}}};
constexpr std::array<CurvePoint, 17> high_stress_curve{{
    {10, 31}, {15, 32}, {20, 34}, {25, 35}, {30, 36}, {35, 36}, {40, 37}, {45, 38}, {50, 39},
    {55, 39}, {60, 40}, {65, 41}, {70, 42}, {75, 42}, {80, 43}, {85, 44}, {90, 44}}};

// Caps at 0 psi and at 40 psi.
constexpr std::array<CurvePoint, 5> cap_at_zero_stress{{{3, 30}, {4, 32}, {10, 35}, {30, 40}, {60, 43}}};
constexpr std::array<CurvePoint, 5> cap_at_40_psi{{{3, 25}, {4, 27}, {10, 30}, {30, 35}, {60, 38}}};

// Piecewise linear, clamped to the end values outside the points.
template <std::size_t N>
double read_curve(const std::array<CurvePoint, N>& curve, double n) {
    return clamped_linear_lookup(
        N, [&](std::size_t i) { return static_cast<double>(curve[i].blow_count); },
        [&](std::size_t i) { return curve[i].angle; }, n, LineFrom::lower_point);
}

double phi0(double n) { return read_curve(low_stress_curve, n); }
double phi20(double n) { return read_curve(mid_stress_curve, n); }
double phi40(double n) { return read_curve(high_stress_curve, n); }

// Between 20 and 40 psi, for blow counts of 10 and above (also used at lower
// stresses for blow counts of 55 and above).
double upper_blow_count_angle(double n, double s) {
    if (n <= 55) return phi20(n) - ((s - 20) / 20) * (phi20(n) - phi40(n));
    if (n < 90) return phi40(n) + ((40 - s) / 20) * (45 - phi40(n));
    return 50;
}

double uncapped_angle(double n, double s) {
    if (s <= 20) {
        if (n < 6) {
            const double v = phi0(n);
            return v - (s / 20) * (v - 30);
        }
        if (n < 20) return phi0(n) - (s / 20) * (phi0(n) - phi20(n));
        if (n < 55) return phi20(n) + ((20 - s) / 20) * (45 - phi20(n));
        return upper_blow_count_angle(n, s);
    }
    if (s < 40) {
        if (n <= 6) return 30;
        if (n < 10) return 30 + 0.5 * (n - 6);
        return upper_blow_count_angle(n, s);
    }
    if (n > 10 && n < 90) return phi40(n);
    // No curve covers these blow counts at 40 psi and more; the cap is what
    // the band just below 40 psi reaches, so the angle is continuous there.
    return read_curve(cap_at_40_psi, n);
}

}  // namespace

void spt_friction_angle_limit(double& limit, const double& blow_count, const double& stress_psi) {
    const double c0 = read_curve(cap_at_zero_stress, blow_count);
    const double c40 = read_curve(cap_at_40_psi, blow_count);
    if (stress_psi <= 0) {
        limit = c0;
    } else if (stress_psi < 40) {
        limit = c0 + stress_psi * (c40 - c0) / 40;
    } else {
        limit = c40;
    }
}

void spt_friction_angle(double& angle, const double& blow_count, const double& stress_psi) {
    const double candidate = uncapped_angle(blow_count, stress_psi);
    double limit = 0;
    spt_friction_angle_limit(limit, blow_count, stress_psi);
    angle = candidate > limit ? limit : candidate;
}

}  // namespace kerop
