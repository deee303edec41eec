#include <gtest/gtest.h>

#include <cmath>

#include "capacity/methods.hpp"
#include "support/pass1_ready.hpp"

using namespace kerop;
using namespace kerop::testing;

namespace {

constexpr double tol = 0.01;  // kip

// Open pipe OD 24 / ID 23 in, E 29e6 psi, 50 ft in clay of 50 pcf.
SoilFixture clay_pipe(double su = 1.0, double depth = 0.0) {
    SoilFixture f = SoilFixture::uniform_clay(true, su, 50, depth);
    f.pile(24, 23, 50, 1);
    return f;
}

Model& run(SoilFixture& f) {
    Model& m = build_for_method(f);
    compute_lambda_side_capacity(m);
    return m;
}

double q(const Model& m, int row) { return m.capacity_rows.lambda_cumulative_side_capacity(row); }
double f(const Model& m, int row) { return m.capacity_rows.lambda_unit_side_friction(row); }

}  // namespace

TEST(LambdaClay, CapacityAtDepth) {
    // lambda = 0.232 - 0.032 ln(Pi2), Pi2 = 3141.59 x 24 x z^2 x 1 / (36.91 x 0.1 x 29e6),
    // Qs = lambda x (0.025 z + 2) x 2 pi x z.
    struct Case { int row; double capacity; };
    const Case cases[] = {{1, 0.0}, {2, 5.907}, {11, 44.801}, {21, 85.620}, {41, 172.041}, {51, 218.390}};
    SoilFixture fx = clay_pipe();
    Model& m = run(fx);
    for (const auto& c : cases) EXPECT_NEAR(q(m, c.row), c.capacity, tol) << "row " << c.row;
    EXPECT_DOUBLE_EQ(f(m, 1), 0.0);
    EXPECT_NEAR(f(m, 2), 0.94014, 1e-5);   // growth of the capacity over one increment
    EXPECT_NEAR(f(m, 11), 0.64930, 1e-5);
    EXPECT_DOUBLE_EQ(m.capacity_rows.penetration(51), 50.0);
}

TEST(LambdaClay, WeakClaySwitchesFormAndKeepsGrowing) {
    // su 0.1 ksf: sm / p0m is 4 / z. At 9 ft the first form gives 9.549 kip; from
    // 10 ft the second form gives less than the row above holds (20.68 kip at
    // 20 ft), so each row adds the last growing unit friction instead.
    SoilFixture fx = clay_pipe(0.1);
    Model& m = run(fx);
    EXPECT_NEAR(q(m, 10), 9.549, 1e-3);
    EXPECT_NEAR(f(m, 10), 0.22421, 1e-5);
    EXPECT_DOUBLE_EQ(f(m, 21), f(m, 10));
    EXPECT_NEAR(q(m, 21), 25.045, 1e-3);
}

TEST(LambdaClay, LargeStiffnessTermFloorsLambda) {
    SoilFixture fx = clay_pipe();
    fx.with([](Model& m) { m.pile_geometry.elastic_modulus = 29.0e4; });
    Model& m = run(fx);
    EXPECT_NEAR(q(m, 21), 0.14 * 2.5 * 2 * 3.14159 * 20, tol);
}

TEST(LambdaRows, ZeroFrictionWalk) {
    struct Case { double zfl; double strength_10; double strength_11; };
    const Case cases[] = {{10.0, 0.0, 1.0}, {10.5, 0.0, 1.0}, {9.5, 1.0, 1.0}};
    for (const auto& c : cases) {
        SoilFixture fx = clay_pipe();
        fx.with([&](Model& m) { m.pile_geometry.ZFL = c.zfl; });
        Model& m = run(fx);
        EXPECT_DOUBLE_EQ(m.lambda_work.segment_strength(9), 0.0) << c.zfl;
        EXPECT_DOUBLE_EQ(m.lambda_work.segment_strength(10), c.strength_10) << c.zfl;
        EXPECT_DOUBLE_EQ(m.lambda_work.segment_strength(11), c.strength_11) << c.zfl;
        EXPECT_DOUBLE_EQ(q(m, 10), 0.0) << c.zfl;  // rows above ZFL have no mean strength
    }
}

TEST(LambdaRows, EarthPressureWriteBack) {
    FixturePoint sand = sand_point(0, 30);
    FixturePoint given = sand;
    given.earth_pressure = 0.8;
    SoilFixture fx = SoilFixture::layered(true, {{20, sand}, {80, given}});
    fx.pile(24, 23, 50, 1);
    Model& m = run(fx);
    EXPECT_DOUBLE_EQ(m.segment_arrays.lateral_earth_pressure(5), 1.0);
    EXPECT_DOUBLE_EQ(m.segment_arrays.lateral_earth_pressure(30), 0.8);
    // s = K p0 tan(phi): segment 5 spans 0.24 to 0.30 ksf.
    EXPECT_NEAR(m.lambda_work.segment_strength(5), 0.27 * std::tan(30 * M_PI / 180), 1e-6);
}

TEST(LambdaRows, TensionScalesTheCapacityOnce) {
    SoilFixture c = clay_pipe();
    Model& comp = run(c);
    SoilFixture t = clay_pipe();
    t.with([](Model& m) {
        m.run_options.loading_type = 1;
        m.run_options.tension_reduction_factor = 0.7;
    });
    Model& tens = run(t);
    for (int k : {2, 11, 30, 51}) {
        EXPECT_NEAR(q(tens, k), 0.7 * q(comp, k), 1e-9) << k;
        EXPECT_NEAR(f(tens, k), 0.7 * f(comp, k), 1e-9) << k;
    }
}

TEST(LambdaRows, LimitHoldsTheUnitFriction) {
    SoilFixture fx = clay_pipe();
    Model& m = build_for_method(fx);
    for_each_segment(m, [](SegmentArrays& s, int j) { s.max_unit_friction(j) = 0.5; });
    compute_lambda_side_capacity(m);
    EXPECT_DOUBLE_EQ(f(m, 2), 0.5);
    EXPECT_DOUBLE_EQ(f(m, 51), 0.5);
    EXPECT_NEAR(q(m, 51), 0.5 * 2 * 3.14159 * 50, tol);
}

TEST(LambdaRows, FactoredCapacityAndSavedCurve) {
    struct Case { int flag; double saved; };
    const Case cases[] = {{0, 218.390}, {1, 196.551}, {2, 218.390}};
    for (const auto& c : cases) {
        SoilFixture fx = clay_pipe();
        Model& m = build_for_method(fx);
        for_each_segment(m, [](SegmentArrays& s, int j) { s.lrfd_friction_factor(j) = 0.9; });
        m.run_options.reduced_side_friction_flag = c.flag;
        compute_lambda_side_capacity(m);
        EXPECT_NEAR(q(m, 51), 196.551, tol);
        EXPECT_NEAR(m.capacity_rows.factored_side_capacity(51), 196.551, tol);
        EXPECT_NEAR(m.method_result_columns.saved_capacity_curves(51, FlagOrder::lambda), c.saved, tol);
        EXPECT_NEAR(f(m, 11), 0.64930, 1e-5);  // the unit friction stays unfactored
    }
}

TEST(LambdaEdgeCases, NoRowWrittenBeyondTheArrays) {
    // 500 rows: the row after the last one would be row 501.
    SoilFixture fx = clay_pipe(1.0, 500);
    fx.pile(24, 23, 499, 1);
    Model& m = run(fx);
    EXPECT_DOUBLE_EQ(m.capacity_rows.penetration(500), 499.0);
    EXPECT_TRUE(std::isfinite(q(m, 500)));
}

TEST(LambdaEdgeCases, GuardsOutsideTheDomainStayFinite) {
    // An enhanced-end diameter of OD or more leaves no section: the stiffness
    // term grows without bound, so lambda takes its floor.
    for (double ide : {24.0, 25.0}) {
        SoilFixture fx = clay_pipe();
        fx.with([&](Model& m) { m.pile_geometry.enhanced_end_inner_diameter = ide; });
        Model& m = run(fx);
        EXPECT_NEAR(q(m, 21), 0.14 * 2.5 * 2 * 3.14159 * 20, tol) << ide;
    }
    // A strength below zero carries no friction.
    SoilFixture fx = clay_pipe();
    Model& m = build_for_method(fx);
    for_each_segment(m, [](SegmentArrays& s, int j) { s.undisturbed_shear_strength(j) = -1.0; });
    compute_lambda_side_capacity(m);
    for (int k = 1; k <= 51; ++k) {
        ASSERT_DOUBLE_EQ(q(m, k), 0.0) << k;
        ASSERT_DOUBLE_EQ(f(m, k), 0.0) << k;
    }
}

TEST(LambdaEdgeCases, ZeroDiameterCarriesNoFrictionInEitherLoading) {
    // No perimeter, no side area: the unit friction has no value to divide out.
    for (int loading : {0, 1}) {
        SoilFixture fx = clay_pipe();
        fx.with([&](Model& m) { m.run_options.loading_type = loading; });
        Model& m = build_for_method(fx);
        m.pile_geometry.OD = 0;
        compute_lambda_side_capacity(m);
        for (int k = 1; k <= 51; ++k) {
            ASSERT_DOUBLE_EQ(f(m, k), 0.0) << loading << " " << k;
            ASSERT_DOUBLE_EQ(q(m, k), 0.0) << loading << " " << k;
        }
    }
}

TEST(LambdaEdgeCases, StiffnessConstantsAgreeAcrossUnits) {
    SoilFixture e = clay_pipe();
    Model& english = run(e);
    // The same pile and clay in SI: 609.6 / 584.2 mm, 47.88 kPa, 7.854 kN/m3, E in kPa.
    SoilFixture s = SoilFixture::uniform_clay(false, 47.880259, 7.8541643, 30.48);
    s.pile(609.6, 584.2, 15.24, 0.3048).with([](Model& m) { m.pile_geometry.elastic_modulus = 29.0e6 * 6.8947573; });
    Model& si = run(s);
    for (int k : {11, 41}) EXPECT_NEAR(q(si, k) / 4.4482216, q(english, k), 1e-3 * q(english, k)) << k;
}

TEST(LambdaEdgeCases, BatteredPileUsesTheVerticalDepth) {
    SoilFixture b = clay_pipe();
    b.batter_degrees(20);
    Model& battered = run(b);
    const double dzv = battered.pile_geometry.vertical_increment;
    SoilFixture v = clay_pipe();
    v.pile(24, 23, 50 * dzv, dzv);
    Model& vertical = run(v);
    for (int k : {11, 51}) EXPECT_NEAR(q(battered, k), q(vertical, k), 1e-6 * q(vertical, k)) << k;
}
