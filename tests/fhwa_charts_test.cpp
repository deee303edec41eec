// The Tomlinson adhesion charts and the Nordlund charts: every listed value
// at its axis point, then the interpolation, blending and clamping rules.
#include <gtest/gtest.h>

#include <memory>

#include "capacity/nordlund_charts.hpp"
#include "capacity/tomlinson_charts.hpp"

using namespace kerop;

namespace {

using Lookup = double (*)(double, double);

// These wrappers give the charts one signature, so a table row can hold a plain function pointer.
// The case number is fixed in the wrapper, and the arguments stay in the order su, R.
double alpha_case1(double su, double R) { return tomlinson_alpha(1, su, R); }
double alpha_case2(double su, double R) { return tomlinson_alpha(2, su, R); }
double alpha_case3(double su, double R) { return tomlinson_alpha(3, su, R); }
// The pile type is a whole number passed as a double to fit Lookup; the cast restores it. V comes
// first here but second in the K-delta wrappers.
double delta_ratio(double V, double type) { return nordlund_delta_ratio(V, static_cast<int>(type)); }
double kdelta25(double omega, double V) { return nordlund_kdelta_phi25(omega, V); }
double kdelta30(double omega, double V) { return nordlund_kdelta_phi30(omega, V); }
double kdelta35(double omega, double V) { return nordlund_kdelta_phi35(omega, V); }
double kdelta40(double omega, double V) { return nordlund_kdelta_phi40(omega, V); }
double cf(double ratio, double phi) { return nordlund_cf(ratio, phi); }

// The numbers are float on purpose. A decimal near 1 can change by about 3e-8 when rounded to
// float, far more than the 1e-9 allowed below, so double fields would not match values held in
// single precision.
struct ChartPoint {
    const char* chart;
    Lookup lookup;
    float first;
    float second;
    float expected;
};

// The included file supplies the initializers, each in the field order of ChartPoint, and so must
// come after the wrappers it can name.
const ChartPoint listed_points[] = {
#include "data/fhwa_chart_points.inc"
};

TEST(FhwaCharts, EveryListedValueAtItsAxisPoint) {
    for (const ChartPoint& p : listed_points) {
        EXPECT_NEAR(p.lookup(sp(p.first), sp(p.second)), sp(p.expected), 1e-9)
            << p.chart << " at " << p.first << ", " << p.second;
    }
}

// The two arguments follow the order of the wrapper in lookup: su and R, V and type, omega and V,
// or ratio and phi. The text in what is printed when a case fails.
struct RuleCase {
    const char* what;
    Lookup lookup;
    double first;
    double second;
    double expected;
};

// Expected values are written as the interpolation itself. Case 3 at su 2 has 0.688 at R 10 and
// 0.9 at R 40, so R 25 gives 0.688 + 15 x 0.212 / 30 = 0.794. For phi 40 and omega 0, V 0.55 lies
// halfway between 0.1 and 1, so 1.7 and 3.0 give 2.35.
const RuleCase rule_cases[] = {
    // Tomlinson: between curves in R, clamped in su and R.
    {"case 3, su 2, R 25", alpha_case3, 2.0, 25, 0.688 + 15 * (0.9 - 0.688) / 30},
    {"case 1, su 2, R 30", alpha_case1, 2.0, 30, 0.815},
    {"case 1, su 2, R 15", alpha_case1, 2.0, 15, 0.95 + 5 * (1.0 - 0.95) / 10},
    {"case 2, su 1, R 15", alpha_case2, 1.0, 15, 0.398 + 5 * (0.746 - 0.398) / 10},
    {"case 2, su 0.75, R 5", alpha_case2, 0.75, 5, (0.519 + 0.398) / 2},
    {"case 1, R exactly 10", alpha_case1, 3.0, 10, 1.0},
    {"case 2, R exactly 10", alpha_case2, 3.0, 10, 0.246},
    {"case 3, R exactly 10", alpha_case3, 3.0, 10, 0.303},
    {"case 1, R exactly 40", alpha_case1, 3.0, 40, 0.44},
    {"case 1, su 0", alpha_case1, 0.0, 60, 1.0},
    {"case 2, su 0, R below 10", alpha_case2, 0.0, 0, 0.7},
    {"case 2, su 0, R 20 on", alpha_case2, 0.0, 90, 0.97},
    {"case 3, su 0", alpha_case3, 0.0, 25, 1.0},
    {"case 3, su beyond 4.5", alpha_case3, 9.0, 5, 0.238},
    {"case 2, su beyond 4.5", alpha_case2, 4.7, 30, 0.54},
    {"case 1, negative su takes su 0", alpha_case1, -0.5, 60, 1.0},
    {"case 2, negative su takes su 0", alpha_case2, -0.5, 5, 0.7},
    // delta/phi: clamped below 0.08 and above 1.9.
    {"pipe, V 0.05", delta_ratio, 0.05, 1, 0.342},
    {"pipe, V 3", delta_ratio, 3.0, 1, 0.798},
    {"H-pile, V 0.7", delta_ratio, 0.7, 6, 0.98},
    {"H-pile, V 0.09", delta_ratio, 0.09, 6, (0.727 + 0.747) / 2},
    {"timber, V 0.46", delta_ratio, 0.46, 2, (0.466 + 0.527) / 2},
    {"type 0 reads column 1", delta_ratio, 1.0, 0, 0.652},
    {"type 9 reads column 7", delta_ratio, 1.0, 9, 0.916},
    // K-delta: linear in V between the columns, clamped in omega and V.
    {"phi 40, omega 0, V 0.55", kdelta40, 0.0, 0.55, 1.7 + 0.45 * 1.3 / 0.9},
    {"phi 30, omega 0, V 5.5", kdelta30, 0.0, 5.5, 1.15 + 4.5 * 0.3 / 9},
    {"phi 40, omega 0, V 0.05", kdelta40, 0.0, 0.05, 1.7},
    {"phi 40, omega 0, V 50", kdelta40, 0.0, 50, 4.3},
    {"phi 25, omega beyond 1.2", kdelta25, 3.0, 1, 2.917},
    {"phi 30, omega beyond 1.9", kdelta30, 2.5, 1, 6.494},
    {"phi 35, omega beyond 2.0", kdelta35, 2.5, 10, 10.34},
    {"phi 40, omega beyond 2.0", kdelta40, 2.5, 0.1, 17.54},
    {"phi 35, omega 0.225, V 1", kdelta35, 0.225, 1, (2.59 + 2.98) / 2},
    // CF: between columns (the last interval too), clamped in both.
    {"CF phi 30, ratio 1.3", cf, 1.3, 30, 1.045},
    {"CF phi 30, ratio 0.7", cf, 0.7, 30, (0.82 + 0.94) / 2},
    {"CF phi 32, ratio 0.8", cf, 0.8, 32, (0.94 + 0.92) / 2},
    {"CF ratio below 0.2", cf, 0.1, 30, 0.58},
    {"CF ratio above 1.4", cf, 2.0, 30, 1.06},
    {"CF phi below 14", cf, 0.2, 10, 0.83},
    {"CF phi above 45", cf, 1.4, 50, 1.16},
};

TEST(FhwaCharts, InterpolationAndClamping) {
    for (const RuleCase& c : rule_cases) {
        // The tolerance is wider than for the listed points because these expectations are
        // doubles. Rounding 17.54, the largest of them, to float can move it by almost 1e-6.
        EXPECT_NEAR(c.lookup(c.first, c.second), c.expected, 1e-6) << c.what;
    }
}

TEST(FhwaCharts, LookupsStoreAlphaAndReadSiStrengthInKpa) {
    auto m = std::make_unique<Model>();
    m->run_options.unit_system = 2;
    alpha_stiff_clay(*m, sp(47.88f), 5.0);
    EXPECT_NEAR(m->fhwa_work.tomlinson_adhesion_factor, 0.923, 1e-6);
    alpha_soft_over_stiff(*m, 215.46, 30.0);
    EXPECT_NEAR(m->fhwa_work.tomlinson_adhesion_factor, 0.54, 1e-6);
    m->run_options.unit_system = 1;
    alpha_sand_over_clay(*m, 2.0, 30.0);
    EXPECT_NEAR(m->fhwa_work.tomlinson_adhesion_factor, 0.815, 1e-6);
}

}  // namespace
