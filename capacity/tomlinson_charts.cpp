#include "capacity/tomlinson_charts.hpp"

#include <cstddef>

#include "capacity/table_lookup.hpp"

namespace kerop {
namespace {

constexpr std::size_t points = 10;
// su axis, ksf: 0 to 4.5 in steps of 0.5 (exact in single precision).
constexpr float su_axis[points] = {0, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f, 4.5f};

using Curve = float[points];

// Case 1, sand over the clay: R below 10, 20, 40 and above.
constexpr Curve sand_r10 = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
constexpr Curve sand_r20 = {1.0f, 1.0f, 1.0f, 1.0f, 0.95f, 0.875f, 0.75f, 0.75f, 0.75f, 0.75f};
constexpr Curve sand_r40 = {1.0f, 1.0f, 0.9f, 0.815f, 0.68f, 0.5f, 0.44f, 0.4f, 0.4f, 0.4f};
// Case 2, soft clay over stiff clay: R below 10, 20 and above.
constexpr Curve soft_r10 = {0.7f, 0.519f, 0.398f, 0.334f, 0.298f, 0.272f, 0.246f, 0.226f, 0.206f, 0.186f};
constexpr Curve soft_r20 = {0.97f, 0.84f, 0.746f, 0.694f, 0.675f, 0.656f, 0.626f, 0.599f, 0.568f, 0.54f};
// Case 3, stiff clay: R below 10, 40 and above.
constexpr Curve stiff_r10 = {1.0f, 0.984f, 0.923f, 0.829f, 0.688f, 0.443f, 0.303f, 0.245f, 0.238f, 0.238f};
constexpr Curve stiff_r40 = {1.0f, 1.0f, 1.0f, 1.0f, 0.9f, 0.701f, 0.502f, 0.388f, 0.315f, 0.299f};

// One curve at su: between the axis points around su, the value at 4.5 from
// there on. A negative su, which the charts do not cover, takes the value at 0.
double curve_at(const Curve& y, double su) {
    return clamped_linear_lookup(
        points, [](std::size_t m) { return sp(su_axis[m]); }, [&](std::size_t m) { return sp(y[m]); }, su,
        LineFrom::lower_point, Bracket::beyond);
}

double sand_over_clay(double su, double R) {
    const double c10 = curve_at(sand_r10, su);
    const double c20 = curve_at(sand_r20, su);
    const double c40 = curve_at(sand_r40, su);
    if (R < 10) return c10;
    if (R < 20) return c20 + (20 - R) * (c10 - c20) / 10;
    if (R < 40) return c40 + (40 - R) * (c20 - c40) / 20;
    return c40;
}

double soft_over_stiff(double su, double R) {
    const double c10 = curve_at(soft_r10, su);
    const double c20 = curve_at(soft_r20, su);
    if (R < 10) return c10;
    if (R < 20) return c10 + (R - 10) * (c20 - c10) / 10;
    return c20;
}

double stiff_clay(double su, double R) {
    const double c10 = curve_at(stiff_r10, su);
    const double c40 = curve_at(stiff_r40, su);
    if (R < 10) return c10;
    if (R < 40) return c10 + (R - 10) * (c40 - c10) / 30;
    return c40;
}

double su_in_ksf(const Model& m, double su) { return m.english() ? su : su / sp(47.88f); }

}  // namespace

double tomlinson_alpha(int adhesion_case, double su_ksf, double R) {
    if (adhesion_case == 1) return sand_over_clay(su_ksf, R);
    if (adhesion_case == 2) return soft_over_stiff(su_ksf, R);
    return stiff_clay(su_ksf, R);
}

void alpha_sand_over_clay(Model& m, const double& su, const double& R) {
    m.fhwa_work.tomlinson_adhesion_factor = sand_over_clay(su_in_ksf(m, su), R);
}

void alpha_soft_over_stiff(Model& m, const double& su, const double& R) {
    m.fhwa_work.tomlinson_adhesion_factor = soft_over_stiff(su_in_ksf(m, su), R);
}

void alpha_stiff_clay(Model& m, const double& su, const double& R) {
    m.fhwa_work.tomlinson_adhesion_factor = stiff_clay(su_in_ksf(m, su), R);
}

}  // namespace kerop
