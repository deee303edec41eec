// Inputs at the edges of what the input data file allows, found by sweeping
// generated input files through the sanitizer build.
#include <gtest/gtest.h>

#include "capacity/methods.hpp"
#include "support/pass1_ready.hpp"

using namespace kerop;
using kerop::testing::FixturePoint;
using kerop::testing::SoilFixture;

namespace {

FixturePoint clay_point(double depth, double max_friction, double max_bearing, int soil_type = clay) {
    FixturePoint p;
    p.depth = depth;
    p.soil_type = soil_type;
    p.su = 1.0;
    p.unit_weight = 60;
    p.max_friction = max_friction;  // 0: no limit
    p.max_bearing = max_bearing;
    return p;
}

struct LimitAboveFirstPoint {
    const char* name;
    double friction_1, friction_2;  // points at 5 ft and 15 ft, 0 = no limit
    double bearing_1, bearing_2;
    double friction_at_top, bearing_at_top;  // segment 1, mid-depth 0.5 ft
    int type_1 = clay, type_2 = clay;
};

class LimitsAboveTheFirstPoint : public ::testing::TestWithParam<LimitAboveFirstPoint> {};

TEST_P(LimitsAboveTheFirstPoint, AreExtendedOnlyBetweenGivenLimits) {
    const LimitAboveFirstPoint& c = GetParam();
    SoilFixture f = SoilFixture::points(
        true,
        {clay_point(5, c.friction_1, c.bearing_1, c.type_1), clay_point(15, c.friction_2, c.bearing_2, c.type_2)},
        30);
    f.pile(24, 23, 20, 1);
    const SegmentArrays& s = f.build().segment_arrays;
    EXPECT_NEAR(s.max_unit_friction(1), c.friction_at_top, 1e-9);
    EXPECT_NEAR(s.max_unit_bearing(1), c.bearing_at_top, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LimitsAboveTheFirstPoint,
    ::testing::Values(
        // Two given limits: the line through them, as before.
        LimitAboveFirstPoint{"BothGiven", 2.0, 4.0, 100.0, 200.0, 2.0 - 0.45 * 2.0, 100.0 - 0.45 * 100.0},
        // No limit at the second point: the first point's limit holds.
        LimitAboveFirstPoint{"NoLimitBelow", 2.0, 0.0, 100.0, 0.0, 2.0, 100.0},
        // No limit at the first point: still no limit.
        LimitAboveFirstPoint{"NoLimitAbove", 0.0, 2.0, 0.0, 100.0, no_limit, no_limit},
        // A sand friction limit of 9999 stands for the API default: a marker too.
        LimitAboveFirstPoint{"SandDefaultBelow", 2.0, 9999.0, 100.0, 200.0, 2.0, 100.0 - 0.45 * 100.0, clay, sand},
        LimitAboveFirstPoint{"SandDefaultAbove", 9999.0, 2.0, 100.0, 200.0, 9999.0, 100.0 - 0.45 * 100.0, sand, clay},
        // In clay 9999 is a limit like any other: the line through the two.
        LimitAboveFirstPoint{"ClayLimitOf9999", 2.0, 9999.0, 100.0, 200.0, 2.0 - 0.45 * 9997.0, 100.0 - 0.45 * 100.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LimitsAboveTheFirstPoint, LeaveTheSideCapacityPositive) {
    // A given limit over a point without one: the rows above the first point
    // were capped at minus millions of ksf.
    SoilFixture f = SoilFixture::points(true, {clay_point(5, 2.0, 0), clay_point(35, 0, 0)}, 40);
    f.pile(24, 23, 30, 1);
    Model& m = kerop::testing::build_for_method(f);
    compute_lambda_side_capacity(m);
    for (long k = 2; k <= 31; ++k) {
        EXPECT_GT(m.capacity_rows.lambda_cumulative_side_capacity(k), 0.0) << k;
        EXPECT_LT(m.capacity_rows.lambda_cumulative_side_capacity(k), 1000.0) << k;
    }
}

}  // namespace
