#include <gtest/gtest.h>

#include "driver/friction_angle.hpp"

using namespace kerop;

namespace {

double angle_of(double n, double s, double start = 0.0) {
    double angle = start;
    spt_friction_angle(angle, n, s);
    return angle;
}

double limit_of(double n, double s) {
    double limit = 0.0;
    spt_friction_angle_limit(limit, n, s);
    return limit;
}

// The cap tables at 0 and 40 psi, read at the blow count.
double c0(double n) { return limit_of(n, 0); }
double c40(double n) { return limit_of(n, 40); }

struct AngleCase {
    double blow_count;
    double stress_psi;
    double angle;
};

}  // namespace

class SptAngle : public ::testing::TestWithParam<AngleCase> {};

TEST_P(SptAngle, ReadsCurvesBlendsByStressAndCaps) {
    const AngleCase c = GetParam();
    EXPECT_NEAR(angle_of(c.blow_count, c.stress_psi), c.angle, 1e-12)
        << "N " << c.blow_count << ", " << c.stress_psi << " psi";
}

INSTANTIATE_TEST_SUITE_P(
    Bands, SptAngle,
    ::testing::Values(AngleCase{1, 0, 16},         // low curve below its cap
                      AngleCase{12, 20, 32.8},     // band A, 20 psi is band A
                      AngleCase{25, 30, 35.0},     // band B, capped (36 above the cap)
                      AngleCase{55, 0, 42.5},      // band A handing over to band B, capped
                      AngleCase{95, 30, 39.25},    // 50 for 90 and above, capped
                      AngleCase{90, 30, 39.25},
                      AngleCase{1, 10, 23.0},      // band A below 6 blends towards 30, under the cap
                      AngleCase{3, 10, 28.75},     // 31.5, capped
                      AngleCase{8, 30, 30.25},     // band B between 6 and 10: 31, capped
                      AngleCase{50, 40, 37.0},     // band C: curve 39, cap 37
                      AngleCase{20, 45, 32.5},     // band C: curve 34, cap 32.5
                      // Band C without a curve value: the cap c40(N).
                      AngleCase{10, 40, 30.0}, AngleCase{5, 50, 27.5}, AngleCase{2, 100, 25.0},
                      AngleCase{90, 40, 38.0}, AngleCase{120, 60, 38.0}));

TEST(SptAngleLimit, CapBlendsBetweenZeroAndFortyPsi) {
    EXPECT_DOUBLE_EQ(limit_of(25, 30), 35.0);
    EXPECT_DOUBLE_EQ(limit_of(2, -5), 30.0);   // at or below 3 the first value, 0 psi and below c0
    EXPECT_DOUBLE_EQ(limit_of(70, 50), 38.0);  // above 60 the last value, 40 psi and above c40
    EXPECT_DOUBLE_EQ(limit_of(12, 20), 33.0);
}

TEST(SptAngle, AngleGivenDoesNotCarryThrough) {
    // Where no curve covers the blow count the result is still the cap,
    // whatever the previous segment left in the work angle.
    EXPECT_DOUBLE_EQ(angle_of(5, 50, 99.0), c40(5));
    EXPECT_DOUBLE_EQ(angle_of(5, 50, 0.0), c40(5));
}

TEST(SptAngle, ContinuousAcrossTwentyAndFortyPsi) {
    for (double n = 0.5; n <= 100; n += 0.5) {
        EXPECT_NEAR(angle_of(n, 20), angle_of(n, 20 + 1e-9), 1e-6) << "N " << n;
        EXPECT_NEAR(angle_of(n, 40 - 1e-9), angle_of(n, 40), 1e-6) << "N " << n;
    }
}

TEST(SptAngle, AtZeroStressEveryBlowCountFromTwoGivesTheCap) {
    for (double n = 2; n <= 100; n += 0.5) EXPECT_DOUBLE_EQ(angle_of(n, 0), c0(n)) << "N " << n;
}
