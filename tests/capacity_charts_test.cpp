// The built-in charts and the CPT profile lookup, each read at its listed
// points, between them and beyond both ends.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "capacity/api_rules.hpp"
#include "capacity/bearing_charts.hpp"
#include "capacity/cpt_profile.hpp"

using namespace kerop;

namespace {

// The lookup is a std::function so that plain chart functions, the wrappers below that bind a unit
// flag, and lambdas that fix phi or the ratio can share one table. The chart name is used just in
// the failure message and plays no part in choosing the function, so a row with the wrong name
// still tests whatever lookup it holds.
struct ChartCase {
    std::string chart;
    std::function<double(double)> lookup;
    double argument;
    double expected;
};

// These wrappers bind the unit flag so that the two-argument limit fits the one-argument lookup
// column: true reads the ksf list and false the kPa list.
double api_english(double phi) { return api_default_bearing_limit(phi, true); }
double api_si(double phi) { return api_default_bearing_limit(phi, false); }
// The same binding for the friction limit. The two lists are checked apart because neither is a
// plain conversion of the other: at 30 degrees the rows expect 1.7 ksf and 83.1 kPa, while 1.7 x
// 47.88 would give about 81.4.
double friction_default_english(double phi) { return api_default_friction_limit(phi, true); }
double friction_default_si(double phi) { return api_default_friction_limit(phi, false); }
// Fixes the angle and leaves the ratio as the argument. The angle is captured by value because the
// returned function lives on in the table after this call has ended. Rows that vary the angle at a
// fixed ratio use a lambda of their own instead.
std::function<double(double)> alpha_t_at(double phi) {
    return [phi](double ratio) { return fhwa_alpha_t(phi, ratio); };
}

// Rows between chart points carry the linear blend worked out by hand. USACE Nq at 25 degrees lies
// halfway between 7.4 at 20 and 23 at 30, hence 15.2; alpha_t at 30 degrees and ratio 25 is the
// mean of 0.58 and 0.52, hence 0.55. Rows outside the listed range repeat the end value, so an
// extrapolating lookup would fail them. Fractions go through sp with a float literal, since the
// charts hold single-precision numbers; whole numbers are exact in either precision.
const ChartCase chart_cases[] = {
    // API Nq by delta: every point, between, beyond.
    {"api_nq", interp_api_nq, 10, 8},    {"api_nq", interp_api_nq, 15, 8},   {"api_nq", interp_api_nq, 20, 12},
    {"api_nq", interp_api_nq, 22.5, 16}, {"api_nq", interp_api_nq, 25, 20},  {"api_nq", interp_api_nq, 30, 40},
    {"api_nq", interp_api_nq, 35, 50},   {"api_nq", interp_api_nq, 40, 50},
    // USACE Nq: 1 at and below 0; no point at 25 degrees.
    {"usace_nq", interp_usace_nq, -3, 1}, {"usace_nq", interp_usace_nq, 0, 1},
    {"usace_nq", interp_usace_nq, 5, sp(1.6f)}, {"usace_nq", interp_usace_nq, 10, sp(2.7f)},
    {"usace_nq", interp_usace_nq, 15, sp(4.4f)}, {"usace_nq", interp_usace_nq, 20, sp(7.4f)},
    {"usace_nq", interp_usace_nq, 25, 15.2}, {"usace_nq", interp_usace_nq, 30, 23},
    {"usace_nq", interp_usace_nq, 32, 30}, {"usace_nq", interp_usace_nq, 36, 56},
    {"usace_nq", interp_usace_nq, 38, 68}, {"usace_nq", interp_usace_nq, 39, 79},
    {"usace_nq", interp_usace_nq, 40, 88}, {"usace_nq", interp_usace_nq, 45, 200},
    {"usace_nq", interp_usace_nq, 50, sp(415.1f)}, {"usace_nq", interp_usace_nq, 60, sp(415.1f)},
    // FHWA N'q.
    {"fhwa_nq", interp_fhwa_nq, 10, sp(4.8f)}, {"fhwa_nq", interp_fhwa_nq, 15, sp(4.8f)},
    {"fhwa_nq", interp_fhwa_nq, 17.5, sp(6.2f)}, {"fhwa_nq", interp_fhwa_nq, 20, sp(8.2f)},
    {"fhwa_nq", interp_fhwa_nq, 22.5, 12}, {"fhwa_nq", interp_fhwa_nq, 25, 15},
    {"fhwa_nq", interp_fhwa_nq, 27.5, 21}, {"fhwa_nq", interp_fhwa_nq, 30, 30},
    {"fhwa_nq", interp_fhwa_nq, 31.25, 36.5}, {"fhwa_nq", interp_fhwa_nq, 32.5, 43},
    {"fhwa_nq", interp_fhwa_nq, 35, 64}, {"fhwa_nq", interp_fhwa_nq, 37.5, 98},
    {"fhwa_nq", interp_fhwa_nq, 40, 160}, {"fhwa_nq", interp_fhwa_nq, 42.5, 265},
    {"fhwa_nq", interp_fhwa_nq, 45, 475}, {"fhwa_nq", interp_fhwa_nq, 50, 475},
    // FHWA limiting tip resistance, tsf.
    {"fhwa_tip_limit", interp_fhwa_tip_limit, 28, sp(6.66f)},
    {"fhwa_tip_limit", interp_fhwa_tip_limit, 30, sp(6.66f)},
    {"fhwa_tip_limit", interp_fhwa_tip_limit, 31.25, sp(11.25f)},
    {"fhwa_tip_limit", interp_fhwa_tip_limit, 32.5, 20},
    {"fhwa_tip_limit", interp_fhwa_tip_limit, 33.75, sp(32.5f)},
    {"fhwa_tip_limit", interp_fhwa_tip_limit, 35, sp(53.8f)},
    {"fhwa_tip_limit", interp_fhwa_tip_limit, 36.25, sp(81.3f)},
    {"fhwa_tip_limit", interp_fhwa_tip_limit, 37.5, sp(117.5f)},
    {"fhwa_tip_limit", interp_fhwa_tip_limit, 38.75, sp(159.5f)},
    {"fhwa_tip_limit", interp_fhwa_tip_limit, 40, sp(208.8f)},
    {"fhwa_tip_limit", interp_fhwa_tip_limit, 41.25, sp(262.5f)},
    {"fhwa_tip_limit", interp_fhwa_tip_limit, 42.5, sp(318.8f)},
    {"fhwa_tip_limit", interp_fhwa_tip_limit, 43.75, sp(368.8f)},
    {"fhwa_tip_limit", interp_fhwa_tip_limit, 45, sp(368.8f)},
    // alpha_t: by ratio at 30 degrees, and a row where the columns agree.
    {"alpha_t phi 30", alpha_t_at(30), 10, sp(0.58f)}, {"alpha_t phi 30", alpha_t_at(30), 20, sp(0.58f)},
    {"alpha_t phi 30", alpha_t_at(30), 25, 0.55},       {"alpha_t phi 30", alpha_t_at(30), 30, sp(0.52f)},
    {"alpha_t phi 30", alpha_t_at(30), 45, sp(0.49f)},  {"alpha_t phi 30", alpha_t_at(30), 60, sp(0.49f)},
    {"alpha_t phi 42.5", alpha_t_at(42.5), 10, sp(0.78f)}, {"alpha_t phi 42.5", alpha_t_at(42.5), 37, sp(0.78f)},
    {"alpha_t phi 42.5", alpha_t_at(42.5), 90, sp(0.78f)},
    // Rows 20 and 20.5 (not 21), 35, 36.5, 37.5; clamped beyond the rows.
    {"alpha_t ratio 20", [](double phi) { return fhwa_alpha_t(phi, 20); }, 15, sp(0.365f)},
    {"alpha_t ratio 20", [](double phi) { return fhwa_alpha_t(phi, 20); }, 20.5, sp(0.375f)},
    {"alpha_t ratio 30", [](double phi) { return fhwa_alpha_t(phi, 30); }, 22.5, sp(0.319f)},
    {"alpha_t ratio 45", [](double phi) { return fhwa_alpha_t(phi, 45); }, 25, sp(0.318f)},
    {"alpha_t ratio 45", [](double phi) { return fhwa_alpha_t(phi, 45); }, 27.5, sp(0.4f)},
    {"alpha_t ratio 30", [](double phi) { return fhwa_alpha_t(phi, 30); }, 27.5, sp(0.4f)},  // kept off-trend
    {"alpha_t ratio 30", [](double phi) { return fhwa_alpha_t(phi, 30); }, 32.5, sp(0.605f)},
    {"alpha_t ratio 45", [](double phi) { return fhwa_alpha_t(phi, 45); }, 35, sp(0.66f)},
    {"alpha_t ratio 20", [](double phi) { return fhwa_alpha_t(phi, 20); }, 36.5, sp(0.7f)},
    {"alpha_t ratio 20", [](double phi) { return fhwa_alpha_t(phi, 20); }, 37.5, sp(0.715f)},
    {"alpha_t ratio 20", [](double phi) { return fhwa_alpha_t(phi, 20); }, 40, sp(0.75f)},
    {"alpha_t ratio 45", [](double phi) { return fhwa_alpha_t(phi, 45); }, 50, sp(0.8f)},
    // API limiting end bearing, each unit its own list.
    {"api_bearing_ksf", api_english, 15, 40}, {"api_bearing_ksf", api_english, 22.5, 50},
    {"api_bearing_ksf", api_english, 30, 100}, {"api_bearing_ksf", api_english, 35, 200},
    {"api_bearing_ksf", api_english, 45, 250}, {"api_bearing_kpa", api_si, 15, 1900},
    {"api_bearing_kpa", api_si, 22.5, 2400}, {"api_bearing_kpa", api_si, 25, 2900},
    {"api_bearing_kpa", api_si, 30, 4800}, {"api_bearing_kpa", api_si, 35, 9600},
    {"api_bearing_kpa", api_si, 45, 12000},
    // API side-friction cap by delta (ksf).
    {"api_friction_limit", api_friction_limit, 10, 1}, {"api_friction_limit", api_friction_limit, 20, sp(1.4f)},
    {"api_friction_limit", api_friction_limit, 25, sp(1.7f)}, {"api_friction_limit", api_friction_limit, 30, 2},
    {"api_friction_limit", api_friction_limit, 35, sp(2.4f)}, {"api_friction_limit", api_friction_limit, 36, sp(2.4f)},
    // API default row limits; the SI list keeps 83.1 and 95.5 kPa.
    {"friction_default_ksf", friction_default_english, 15, 1},
    {"friction_default_ksf", friction_default_english, 25, sp(1.4f)},
    {"friction_default_ksf", friction_default_english, 30, sp(1.7f)},
    {"friction_default_ksf", friction_default_english, 35, 2},
    {"friction_default_ksf", friction_default_english, 45, sp(2.4f)},
    {"friction_default_kpa", friction_default_si, 15, sp(47.8f)},
    {"friction_default_kpa", friction_default_si, 25, sp(67.0f)},
    {"friction_default_kpa", friction_default_si, 30, sp(83.1f)},
    {"friction_default_kpa", friction_default_si, 35, sp(95.5f)},
    {"friction_default_kpa", friction_default_si, 40, sp(114.8f)},
    {"friction_default_kpa", friction_default_si, 45, sp(114.8f)},
};

}  // namespace

TEST(CapacityCharts, ListedValuesBetweenAndBeyond) {
    // The tolerance is absolute up to an expected value of 1 and relative above it: 0.000001 for
    // an alpha_t of 0.58, but 0.000475 for an N'q of 475. A fixed tolerance would be too tight for
    // the large values, where single-precision spacing is wider.
    for (const ChartCase& c : chart_cases) {
        // To the digits the charts list: the piecewise forms carry single-precision
        // steps, so 1.0 + 5 x 0.4 / 5 is not bit-equal to 1.4.
        EXPECT_NEAR(c.lookup(c.argument), c.expected, 1e-6 * std::max(1.0, c.expected))
            << c.chart << " at " << c.argument;
    }
}

// Exact equality is the point here. If the charts were retyped with double constants, 1.6 would
// differ from the present value by about 0.00000002, which the tolerance of the table test above
// lets through. This test would catch it.
TEST(CapacityCharts, ChartPointsAreSinglePrecisionValues) {
    // The long literal is 1.6f widened to double, written with enough digits to round to that same
    // double.
    EXPECT_EQ(interp_usace_nq(5), 1.600000023841858);
    EXPECT_EQ(interp_fhwa_tip_limit(30), static_cast<double>(6.66f));
}

namespace {

// The expected value is the cone resistance exactly as stored in the profile; this lookup converts
// no units.
struct ProfileCase {
    double depth;
    double expected;
};

}  // namespace

// One profile is grown in three stages, from no points to one and then four, and the lookup is
// repeated after each. Later stages overwrite the earlier entries, so the order of the blocks
// matters.
TEST(CptProfile, LinearBetweenPointsAndConstantOutside) {
    auto m = std::make_unique<Model>();
    CptProfile& p = m->cpt_profile;
    EXPECT_EQ(interp_cpt_profile(p, 5.0), 0.0);  // no profile

    // The point count decides how many entries are read, and the entries are numbered from 1. A
    // single point has no neighbour to interpolate towards, so its value must hold both above and
    // below its depth.
    p.cpt_point_count = 1;
    p.cpt_depth(1) = 2.0;
    p.cpt_cone_resistance(1) = 150;
    EXPECT_EQ(interp_cpt_profile(p, 0.0), 150);
    EXPECT_EQ(interp_cpt_profile(p, 9.0), 150);

    // Point 1 is rewritten as well, because the single-point stage left 2.0 and 150 in it.
    p.cpt_point_count = 4;
    p.cpt_depth(1) = 1.0;
    p.cpt_cone_resistance(1) = 100;
    p.cpt_depth(2) = 3.0;
    p.cpt_cone_resistance(2) = 300;
    // Two points at one depth: the first holds at that depth, the second below.
    p.cpt_depth(3) = 3.0;
    // This value starts the lower interval. At depth 4, halfway from 3 to 5, the result is 500 +
    // 200 / 2 = 600; interpolating from the upper value of 300 would give 500 instead.
    p.cpt_cone_resistance(3) = 500;
    p.cpt_depth(4) = 5.0;
    p.cpt_cone_resistance(4) = 700;
    // Depth 3.0 is the delicate case. It must return 300, the end of the upper interval, and must
    // not be computed inside the interval from 3 to 3, whose zero width would divide by zero.
    // Depths 0.5 and 10.0 lie outside the points and take the end values.
    const ProfileCase cases[] = {{0.5, 100}, {1.0, 100}, {2.0, 200}, {3.0, 300}, {4.0, 600}, {10.0, 700}};
    for (const ProfileCase& c : cases) EXPECT_DOUBLE_EQ(interp_cpt_profile(p, c.depth), c.expected) << c.depth;
}

// The sources are added from the lowest rank to the highest, and none is cleared before the next.
// Each new expected value therefore shows that the later source overrides those still present:
// blow count first, then the profile, then the segment's own cone resistance.
TEST(CptProfile, TipConeResistanceOrderAndUnits) {
    auto m = std::make_unique<Model>();
    m->run_options.unit_system = 1;
    SegmentArrays& s = m->segment_arrays;
    s.segment_count = 2;
    // Only the last segment gets a blow count. The request for segment 3 must then give the same
    // 59.27 ksf as segment 2, which it could not do by reading segment 1 or an unset entry.
    s.blow_count_or_stress_ratio(2) = 10;
    // No own value, no profile: 2.8 pa N, already ksf.
    EXPECT_DOUBLE_EQ(tip_cone_resistance(*m, 2, 1.0), sp(2.8f) * sp(2.1168f) * 10);
    // A segment below the column reads the last segment.
    EXPECT_DOUBLE_EQ(tip_cone_resistance(*m, 3, 1.0), sp(2.8f) * sp(2.1168f) * 10);
    // With a profile present the blow count no longer matters. In English units the stored psf is
    // divided by 1000, so 40000 becomes 40 ksf.
    m->cpt_profile.cpt_point_count = 1;
    m->cpt_profile.cpt_depth(1) = 0;
    m->cpt_profile.cpt_cone_resistance(1) = 40000;  // psf
    EXPECT_DOUBLE_EQ(tip_cone_resistance(*m, 2, 1.0), 40.0);
    // The segment's own value wins over the profile: 90 ksf, not 40.
    s.cone_resistance(2) = 90000;
    EXPECT_DOUBLE_EQ(tip_cone_resistance(*m, 2, 1.0), 90.0);
    // The stored number is unchanged and just the unit system switches, so the missing division by
    // 1000 is what this line tests.
    m->run_options.unit_system = 2;  // kPa as held
    EXPECT_DOUBLE_EQ(tip_cone_resistance(*m, 2, 1.0), 90000.0);
}
