/*
 * Checks the side friction method, and in one test the tip column, against capacities that can be
 * worked out by hand for sand, clay and silt. A test describes pile and soil through SoilFixture,
 * lets build_for_method fill the segment arrays, then runs the method and reads the results from
 * the same Model. Edits to segment arrays and to the critical depth come after the build, because
 * the build fills them itself. Segment j owns the friction ends 2j - 1 and 2j, while capacity row
 * i lies i - 1 depth steps down.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "capacity/methods.hpp"
#include "support/pass1_ready.hpp"

using namespace kerop;
using namespace kerop::testing;

namespace {

constexpr double tol = 0.05;  // kip
constexpr double pi = 3.14159265358979;

// A closed 24-in pipe, 50 ft below ground, in sand of phi 30 and 60 pcf
// (critical depth 10 diameters = 20 ft, so p0 is capped at 1.2 ksf).
SoilFixture sand_pipe() {
    SoilFixture f = SoilFixture::uniform_sand(true, 30, 60);
    f.pile(24, 0, 50, 1).with(closed_end).with([](Model& m) { m.run_options.method_flags(FlagOrder::api) = 0; });
    return f;
}

// 609.6 mm equals 24 in, so both unit systems get the same diameter. Only the English pile, 50 ft
// in 1 ft steps, reaches row 51; the SI pile has 15 m in 0.5 m steps.
SoilFixture clay_pipe(bool english, double su) {
    SoilFixture f = SoilFixture::uniform_clay(english, su, english ? 50 : 8);
    if (english) f.pile(24, 0, 50, 1);
    else f.pile(609.6, 0, 15, 0.5);
    f.with(closed_end);
    return f;
}

double side_at(const Model& m, int row) { return m.capacity_rows.cumulative_side_capacity(row); }

}  // namespace

TEST(UsaceSand, SideAndTipOfTheClosedPipe) {
    SoilFixture f = sand_pipe();
    Model& m = build_for_method(f);
    compute_usace_side_friction(m);
    // K 1.25 x 1.2 ksf x tan 22.5 below 20 ft, perimeter 2 pi ft.
    EXPECT_NEAR(side_at(m, 51), 156.15, tol);
    EXPECT_DOUBLE_EQ(side_at(m, 1), 0.0);
    EXPECT_DOUBLE_EQ(m.capacity_rows.penetration(51), 50.0);

    // compute_tip_column gets no method argument, so the choice has to be in run_state before the
    // call. The expected 86.7 kip over a closed area of pi square feet is 27.6 ksf, or 23 times
    // the capped 1.2 ksf.
    m.run_state.method_index = MethodIndex::usace;
    compute_tip_column(m);
    EXPECT_NEAR(m.capacity_rows.usace_tip_capacity(51), 86.7, 0.1);
}

TEST(UsaceSand, EarthPressureCoefficientChoice) {
    struct Case { double given_k; int api_flag; int loading; double side; };
    const Case cases[] = {
        {0.0, 0, 2, 156.15},   // default under compression
        {2.0, 0, 2, 249.85},   // a given coefficient is used
        {2.0, 1, 2, 156.15},   // selecting API switches back to the default
        {0.0, 0, 1, 74.95},    // default under tension is 0.6
    };
    // Side capacity is proportional to K, so the cases scale from the first: 156.15 x 2 / 1.25 =
    // 249.85 and 156.15 x 0.6 / 1.25 = 74.95.
    for (const auto& c : cases) {
        SoilFixture f = sand_pipe();
        f.with([&](Model& m) {
            m.run_options.method_flags(FlagOrder::api) = c.api_flag;
            m.run_options.loading_type = c.loading;
            for (int i = 1; i <= m.soil_point_table.soil_point_count; ++i)
                m.soil_point_table.soil_table(i, col_lateral_earth_pressure) = c.given_k;
        });
        Model& m = build_for_method(f);
        compute_usace_side_friction(m);
        EXPECT_NEAR(side_at(m, 51), c.side, tol) << "K " << c.given_k << " api " << c.api_flag;
    }
}

TEST(UsaceSand, InterfaceAngleByPileType) {
    struct Case { int pile_type; double delta; };
    // With phi 32 the angles are fixed shares of phi: 0.75 gives 24, 0.9 gives 28.8, 0.95 gives
    // 30.4 and 0.875 gives 28.
    const Case cases[] = {{1, 24.0}, {4, 24.0}, {2, 28.8}, {3, 30.4}, {6, 28.0}};
    for (const auto& c : cases) {
        SoilFixture f = SoilFixture::uniform_sand(true, 32, 60);
        f.pile(24, 0, 50, 1).with([&](Model& m) { m.pile_geometry.pile_type = c.pile_type; });
        Model& m = build_for_method(f);
        // K of 1 leaves fs = p0 tan delta, so the angle can be checked alone. The API flag must be
        // 0 as well, or the default K would replace this one.
        for_each_segment(m, [](SegmentArrays& s, int j) { s.lateral_earth_pressure(j) = 1.0; });
        m.run_options.method_flags(FlagOrder::api) = 0;
        compute_usace_side_friction(m);
        const double p0 = m.segment_arrays.capped_effective_stress_profile(20);
        EXPECT_NEAR(m.segment_end_arrays.unit_friction_top_bottom(20), p0 * std::tan(c.delta * pi / 180), 1e-6)
            << "pile type " << c.pile_type;
    }
}

TEST(UsaceSand, BatterAddsTheSineTerm) {
    SoilFixture f = SoilFixture::uniform_sand(true, 40, 60);  // delta 30
    f.pile(24, 0, 50, 1).batter_degrees(10);
    Model& m = build_for_method(f);
    m.run_options.method_flags(FlagOrder::api) = 0;
    for_each_segment(m, [](SegmentArrays& s, int j) { s.lateral_earth_pressure(j) = 1.0; });
    compute_usace_side_friction(m);
    const double b = 10 * pi / 180;
    const double p0 = m.segment_arrays.capped_effective_stress_profile(10);
    // At 10 degrees the factor is 0.985 + 0.174 = 1.158, so a battered pile gets more unit
    // friction than a vertical one. Index 10 is the bottom end of segment 5.
    EXPECT_NEAR(m.segment_end_arrays.unit_friction_top_bottom(10), p0 * std::tan(pi / 6) * (std::cos(b) + std::sin(b)),
                1e-6);
}

TEST(UsaceSand, CriticalDepthByStress) {
    // 125 pcf: the bottom stress first exceeds 3.5 ksf at 29 ft (28 ft is exactly 3.5).
    SoilFixture f = SoilFixture::uniform_sand(true, 30, 125);
    f.pile(24, 0, 50, 1).with([](Model& m) { m.run_options.critical_depth_option = 1; });
    Model& m = build_for_method(f);
    // The build has already found a depth, so a wrong value is planted here to prove that the
    // method searches again by itself.
    m.run_options.critical_depth = 12.0;  // cleared first
    compute_usace_side_friction(m);
    EXPECT_DOUBLE_EQ(m.run_options.critical_depth, 29.0);

    // Other options leave it alone.
    m.run_options.critical_depth_option = 2;
    m.run_options.critical_depth = 12.0;
    compute_usace_side_friction(m);
    EXPECT_DOUBLE_EQ(m.run_options.critical_depth, 12.0);
}

// The clay passes 3.5 ksf at 18 ft (17 ft gives 3.4). The first sand segment below the 20 ft
// boundary ends at 21 ft with 4.06 ksf, which is the depth the method must report.
TEST(UsaceSand, CriticalDepthSkipsClay) {
    FixturePoint heavy_clay;
    heavy_clay.soil_type = clay;
    heavy_clay.unit_weight = 200;  // 3.6 ksf at 18 ft
    heavy_clay.su = 1.0;
    FixturePoint sand30;
    sand30.unit_weight = 60;
    sand30.friction_angle = 30;
    SoilFixture f = SoilFixture::layered(true, {{20, heavy_clay}, {80, sand30}});
    f.pile(24, 0, 50, 1).with([](Model& m) { m.run_options.critical_depth_option = 1; });
    Model& m = build_for_method(f);
    EXPECT_DOUBLE_EQ(m.run_options.critical_depth, 18.0);  // the column tests every segment
    compute_usace_side_friction(m);
    EXPECT_DOUBLE_EQ(m.run_options.critical_depth, 21.0);  // this method only sand and silt
}

TEST(UsaceSand, SiStressLimitIs168) {
    // 167.8 kPa at 10 m passes the column's 167.58 kPa but not this method's 168.
    SoilFixture f = SoilFixture::uniform_sand(false, 30, 16.78, 30);
    f.pile(609.6, 0, 15, 1).with([](Model& m) { m.run_options.critical_depth_option = 1; });
    Model& m = build_for_method(f);
    EXPECT_DOUBLE_EQ(m.run_options.critical_depth, 10.0);
    compute_usace_side_friction(m);
    // At 11 m the stress is 184.58 kPa, the first segment bottom above 168.
    EXPECT_DOUBLE_EQ(m.run_options.critical_depth, 11.0);
}

TEST(UsaceClay, SideCapacityAndTension) {
    SoilFixture f = clay_pipe(true, 1.0);
    Model& m = build_for_method(f);
    compute_usace_side_friction(m);
    // Alpha is 0.75 at 1 ksf, so the side is 0.75 x 2 pi x 50 = 235.62 kip; the tension factor 0.7
    // brings it to 164.93.
    EXPECT_NEAR(side_at(m, 51), 235.62, tol);

    SoilFixture g = clay_pipe(true, 1.0);
    g.with([](Model& t) {
        t.run_options.loading_type = 1;
        t.run_options.tension_reduction_factor = 0.7;
    });
    Model& t = build_for_method(g);
    compute_usace_side_friction(t);
    EXPECT_NEAR(side_at(t, 51), 164.93, tol);
    EXPECT_NEAR(t.capacity_rows.unit_side_friction(1), 0.525, 1e-12);  // row 1 is scaled too
}

// Alpha falls linearly from 1 to 0.5 between 0.5 and 1.5 ksf, or 24 and 72 kPa, and is constant
// outside that range. Both limits and the midpoint are covered in each unit system.
TEST(UsaceClay, AlphaStepsInBothUnits) {
    struct Case { bool english; double su; double alpha; };
    const Case cases[] = {
        {true, 0.4, 1.0}, {true, 0.5, 1.0}, {true, 1.0, 0.75}, {true, 1.5, 0.5}, {true, 2.0, 0.5},
        {false, 20.0, 1.0}, {false, 24.0, 1.0}, {false, 48.0, 0.75}, {false, 72.0, 0.5}, {false, 100.0, 0.5},
    };
    for (const auto& c : cases) {
        SoilFixture f = clay_pipe(c.english, c.su);
        Model& m = build_for_method(f);
        // Halving only the remolded strength shows that the plug uses it with the alpha of the
        // undisturbed strength. For 1 ksf that is 0.75 x 0.5 = 0.375, whereas alpha taken at 0.5
        // ksf would give 0.5.
        m.segment_arrays.remolded_shear_strength(4) = c.su / 2;
        compute_usace_side_friction(m);
        const auto& ends = m.segment_end_arrays.unit_friction_top_bottom;
        EXPECT_NEAR(ends(7), c.alpha * c.su, 1e-12) << c.su;
        EXPECT_NEAR(ends(8), c.alpha * c.su, 1e-12) << c.su;
        EXPECT_NEAR(m.method_result_columns.plug_unit_friction(7, MethodIndex::usace), c.alpha * c.su / 2, 1e-12);
    }
}

TEST(UsaceSilt, RunsBothRules) {
    // delta 45 (phi 60 on steel) makes fs = K p0: 0.3 and 0.4 ksf at the ends.
    SoilFixture f = clay_pipe(true, 1.0);
    Model& m = build_for_method(f);
    SegmentArrays& s = m.segment_arrays;
    // The clay segment is turned into silt after the build, so every value the sand rule needs is
    // set by hand. The outer ends add both rules, 0.75 + 0.3 and 0.75 + 0.4, while the plug takes
    // only the clay part, 0.75 x 0.5.
    s.soil_type(1) = silt;
    s.friction_angle(1) = 60;
    s.lateral_earth_pressure(1) = 1.0;
    s.remolded_shear_strength(1) = 0.5;
    s.capped_effective_stress_profile(1) = 0.3;
    s.capped_effective_stress_profile(2) = 0.4;
    m.run_options.method_flags(FlagOrder::api) = 0;
    compute_usace_side_friction(m);
    const auto& ends = m.segment_end_arrays.unit_friction_top_bottom;
    EXPECT_NEAR(ends(1), 1.05, 1e-6);
    EXPECT_NEAR(ends(2), 1.15, 1e-6);
    EXPECT_NEAR(m.method_result_columns.plug_unit_friction(1, MethodIndex::usace), 0.375, 1e-12);
    EXPECT_NEAR(m.method_result_columns.plug_unit_friction(2, MethodIndex::usace), 0.375, 1e-12);
}

TEST(UsaceRows, LimitActsInPlaceButNotOnRowOne) {
    SoilFixture f = clay_pipe(true, 1.0);
    Model& m = build_for_method(f);
    for_each_segment(m, [](SegmentArrays& s, int j) { s.max_unit_friction(j) = 0.5; });
    compute_usace_side_friction(m);
    const auto& rows = m.capacity_rows;
    EXPECT_DOUBLE_EQ(rows.unit_side_friction(1), 0.75);
    EXPECT_DOUBLE_EQ(rows.unit_side_friction(2), 0.5);
    EXPECT_DOUBLE_EQ(rows.unit_side_friction(51), 0.5);
    // 0.5 x 2 pi x 50 = 157.08, so the uncapped 0.75 shown in row 1 does not enter the sum.
    EXPECT_NEAR(side_at(m, 51), 157.08, tol);  // every increment held to 0.5 ksf
}

TEST(UsaceRows, SavedCurveFollowsTheFlag) {
    struct Case { int flag; double saved; };
    // Flag 0 saves the unfactored side, flag 1 the side times 0.9, and flag 2 saves nothing, so
    // the -1 planted before the run survives.
    const Case cases[] = {{0, 235.62}, {1, 212.06}, {2, -1.0}};
    for (const auto& c : cases) {
        SoilFixture f = clay_pipe(true, 1.0);
        Model& m = build_for_method(f);
        for_each_segment(m, [](SegmentArrays& s, int j) { s.lrfd_friction_factor(j) = 0.9; });
        m.run_options.reduced_side_friction_flag = c.flag;
        m.method_result_columns.saved_capacity_curves(51, FlagOrder::usace) = -1.0;
        compute_usace_side_friction(m);
        EXPECT_NEAR(m.method_result_columns.saved_capacity_curves(51, FlagOrder::usace), c.saved, tol);
        EXPECT_NEAR(side_at(m, 51), 212.06, tol);  // the table always shows the factored side
    }
}

TEST(UsaceRows, ZeroFrictionLength) {
    SoilFixture f = clay_pipe(true, 1.0);
    f.with([](Model& m) { m.pile_geometry.ZFL = 10.0; });
    Model& m = build_for_method(f);
    compute_usace_side_friction(m);
    EXPECT_DOUBLE_EQ(m.capacity_rows.unit_side_friction(10), 0.0);
    EXPECT_DOUBLE_EQ(m.capacity_rows.unit_side_friction(11), 0.75);  // the row at ZFL carries friction
    // Each increment averages its two rows. The foot from 9 to 10 ft joins 0 and 0.75 and counts
    // half, which with the 40 ft below makes 40.5.
    EXPECT_NEAR(side_at(m, 51), 0.75 * 2 * pi * 40.5, tol);
}
