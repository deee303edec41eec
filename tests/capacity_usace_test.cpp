#include <gtest/gtest.h>

#include <cmath>

#include "capacity/methods.hpp"
#include "support/pass1_column.hpp"

using namespace kerop;
using namespace kerop::testing;

namespace {

constexpr double tol = 0.05;  // kip

// Closed 24-in pipe, 50 ft, in a 60-ft column of one layer.
std::unique_ptr<Model> pipe_in(const LayerSpec& layer, bool english = true) {
    auto m = fresh_model();
    PileSpec pile;
    pile.english = english;
    if (!english) {
        pile.od = 609.6;
        pile.length = 15.0;
        pile.increment = 0.5;
    }
    set_pile(*m, pile);
    set_layer(*m, layer, 1, english ? 60 : 40);
    return m;
}

LayerSpec sand30() {
    LayerSpec s;
    s.soil_type = SoilType::sand;
    s.unit_weight = 60.0;
    s.friction_angle = 30.0;
    s.cap_depth = 20.0;  // 10 diameters for phi below 33
    return s;
}

LayerSpec clay_layer(double su) {
    LayerSpec s;
    s.soil_type = SoilType::clay;
    s.unit_weight = 50.0;
    s.su = su;
    s.sur = su / 2;
    return s;
}

double side_at_tip(const Model& m) { return m.capacity_rows.cumulative_side_capacity(51); }

}  // namespace

TEST(UsaceSand, DefaultCoefficientGivesTheHandSide) {
    auto m = pipe_in(sand30());
    compute_usace_side_friction(*m);
    // K 1.25, delta 22.5, p0 capped at 1.2 ksf below 20 ft, perimeter 2 pi ft.
    EXPECT_NEAR(side_at_tip(*m), 156.15, tol);
    EXPECT_DOUBLE_EQ(m->capacity_rows.cumulative_side_capacity(1), 0.0);
    EXPECT_DOUBLE_EQ(m->capacity_rows.penetration(51), 50.0);
}

TEST(UsaceSand, EarthPressureCoefficientChoice) {
    struct Case { double given_k; int api_flag; int loading; double side; };
    const Case cases[] = {
        {0.0, 0, 0, 156.15},   // default under compression
        {2.0, 0, 0, 249.85},   // a given coefficient is used
        {2.0, 1, 0, 156.15},   // selecting API switches back to the default
        {0.0, 0, 1, 74.95},    // default under tension is 0.6
    };
    for (const auto& c : cases) {
        LayerSpec s = sand30();
        s.earth_pressure = c.given_k;
        auto m = pipe_in(s);
        m->run_options.method_flags(FlagOrder::api) = c.api_flag;
        m->run_options.loading_type = c.loading;
        compute_usace_side_friction(*m);
        EXPECT_NEAR(side_at_tip(*m), c.side, tol) << "K " << c.given_k << " api " << c.api_flag;
    }
}

TEST(UsaceSand, InterfaceAngleByPileType) {
    struct Case { int pile_type; double delta; };
    const Case cases[] = {{1, 24.0}, {2, 28.8}, {3, 30.4}, {6, 28.0}};
    for (const auto& c : cases) {
        LayerSpec s = sand30();
        s.friction_angle = 32.0;
        s.earth_pressure = 1.0;
        auto m = pipe_in(s);
        m->pile_geometry.pile_type = c.pile_type;
        compute_usace_side_friction(*m);
        const double p0 = m->segment_arrays.capped_effective_stress_profile(20);
        EXPECT_NEAR(m->segment_end_arrays.unit_friction_top_bottom(20), p0 * std::tan(c.delta * M_PI / 180), 1e-6)
            << "pile type " << c.pile_type;
    }
}

TEST(UsaceSand, BatterAddsTheSineTerm) {
    LayerSpec s = sand30();
    s.earth_pressure = 1.0;
    s.friction_angle = 40.0;  // delta 30
    auto m = pipe_in(s);
    m->pile_geometry.batter_angle = 0.2;
    compute_usace_side_friction(*m);
    const double p0 = m->segment_arrays.capped_effective_stress_profile(10);
    EXPECT_NEAR(m->segment_end_arrays.unit_friction_top_bottom(10),
                p0 * std::tan(M_PI / 6) * (std::cos(0.2) + std::sin(0.2)), 1e-6);
}

TEST(UsaceSand, CriticalDepthByStress) {
    // 125 pcf: the bottom stress first exceeds 3.5 ksf at 29 ft (28 ft is exactly 3.5).
    LayerSpec s = sand30();
    s.unit_weight = 125.0;
    auto m = pipe_in(s);
    m->run_options.critical_depth_option = 1;
    m->run_options.critical_depth = 12.0;  // cleared first
    compute_usace_side_friction(*m);
    EXPECT_DOUBLE_EQ(m->run_options.critical_depth, 29.0);

    // Options other than 1 leave it alone.
    m->run_options.critical_depth_option = 2;
    m->run_options.critical_depth = 12.0;
    compute_usace_side_friction(*m);
    EXPECT_DOUBLE_EQ(m->run_options.critical_depth, 12.0);
}

TEST(UsaceSand, CriticalDepthSkipsClayAndUsesTheSiLimitOf168) {
    // Heavy clay above: its stress passes the limit but clay is not tested.
    auto m = fresh_model();
    PileSpec pile;
    set_pile(*m, pile);
    LayerSpec heavy = clay_layer(1.0);
    heavy.unit_weight = 200.0;
    set_layer(*m, heavy, 1, 20);  // 4.0 ksf at 20 ft
    set_layer(*m, sand30(), 21, 60);
    m->run_options.critical_depth_option = 1;
    compute_usace_side_friction(*m);
    EXPECT_DOUBLE_EQ(m->run_options.critical_depth, 21.0);

    // SI: 167.8 kPa at 10 m passes the discretisation's 167.58 but not 168 here.
    LayerSpec si = sand30();
    si.unit_weight = 16.78;
    auto s = pipe_in(si, false);
    s->pile_geometry.vertical_increment = 1.0;
    s->pile_geometry.length_increment = 1.0;
    set_layer(*s, si, 1, 40);
    s->run_options.critical_depth_option = 1;
    compute_usace_side_friction(*s);
    EXPECT_DOUBLE_EQ(s->run_options.critical_depth, 11.0);
}

TEST(UsaceClay, SideCapacityAndTension) {
    auto m = pipe_in(clay_layer(1.0));
    compute_usace_side_friction(*m);
    EXPECT_NEAR(side_at_tip(*m), 235.62, tol);

    auto t = pipe_in(clay_layer(1.0));
    t->run_options.loading_type = 1;
    t->run_options.tension_reduction_factor = 0.7;
    compute_usace_side_friction(*t);
    EXPECT_NEAR(side_at_tip(*t), 164.93, tol);
    EXPECT_NEAR(t->capacity_rows.unit_side_friction(1), 0.525, 1e-12);  // row 1 scaled too
}

TEST(UsaceClay, AlphaStepsInBothUnits) {
    struct Case { bool english; double su; double alpha; };
    const Case cases[] = {
        {true, 0.4, 1.0}, {true, 0.5, 1.0}, {true, 1.0, 0.75}, {true, 1.5, 0.5}, {true, 2.0, 0.5},
        {false, 20.0, 1.0}, {false, 24.0, 1.0}, {false, 48.0, 0.75}, {false, 72.0, 0.5}, {false, 100.0, 0.5},
    };
    for (const auto& c : cases) {
        auto m = pipe_in(clay_layer(c.su), c.english);
        compute_usace_side_friction(*m);
        const auto& plug = m->method_result_columns.plug_unit_friction;
        EXPECT_NEAR(m->segment_end_arrays.unit_friction_top_bottom(7), c.alpha * c.su, 1e-12) << c.su;
        EXPECT_NEAR(m->segment_end_arrays.unit_friction_top_bottom(8), c.alpha * c.su, 1e-12) << c.su;
        EXPECT_NEAR(plug(7, MethodIndex::usace), c.alpha * c.su / 2, 1e-12) << c.su;
    }
}

TEST(UsaceSilt, RunsBothRules) {
    // delta 45 (phi 60, steel) makes fs = K p0; K 1 and p0 0.3 / 0.4 ksf.
    LayerSpec s = clay_layer(1.0);
    s.soil_type = SoilType::silt;
    s.friction_angle = 60.0;
    s.earth_pressure = 1.0;
    auto m = pipe_in(s);
    m->segment_arrays.capped_effective_stress_profile(1) = 0.3;
    m->segment_arrays.capped_effective_stress_profile(2) = 0.4;
    compute_usace_side_friction(*m);
    const auto& ends = m->segment_end_arrays.unit_friction_top_bottom;
    EXPECT_NEAR(ends(1), 1.05, 1e-6);
    EXPECT_NEAR(ends(2), 1.15, 1e-6);
    EXPECT_NEAR(m->method_result_columns.plug_unit_friction(1, MethodIndex::usace), 0.375, 1e-12);
    EXPECT_NEAR(m->method_result_columns.plug_unit_friction(2, MethodIndex::usace), 0.375, 1e-12);
}

TEST(UsaceRows, LimitActsInPlaceButNotOnRowOne) {
    LayerSpec s = clay_layer(1.0);
    s.max_friction = 0.5;
    auto m = pipe_in(s);
    compute_usace_side_friction(*m);
    const auto& rows = m->capacity_rows;
    EXPECT_DOUBLE_EQ(rows.unit_side_friction(1), 0.75);
    EXPECT_DOUBLE_EQ(rows.unit_side_friction(2), 0.5);
    EXPECT_DOUBLE_EQ(rows.unit_side_friction(51), 0.5);
    EXPECT_NEAR(side_at_tip(*m), 157.08, tol);
}

TEST(UsaceRows, ZeroFrictionLengthAndSavedCurve) {
    struct Case { int flag; double saved; };
    const Case cases[] = {{0, 235.62}, {1, 212.06}, {2, -1.0}};
    for (const auto& c : cases) {
        LayerSpec s = clay_layer(1.0);
        s.lrfd_friction = 0.9;
        auto m = pipe_in(s);
        m->run_options.reduced_side_friction_flag = c.flag;
        m->method_result_columns.saved_capacity_curves(51, FlagOrder::usace) = -1.0;
        compute_usace_side_friction(*m);
        EXPECT_NEAR(m->method_result_columns.saved_capacity_curves(51, FlagOrder::usace), c.saved, tol);
        EXPECT_NEAR(side_at_tip(*m), 212.06, tol);  // the table always shows the factored side
    }
    // ZFL 10 ft: rows above carry nothing, the row at 10 ft carries friction.
    auto z = pipe_in(clay_layer(1.0));
    z->pile_geometry.ZFL = 10.0;
    compute_usace_side_friction(*z);
    EXPECT_DOUBLE_EQ(z->capacity_rows.unit_side_friction(10), 0.0);
    EXPECT_DOUBLE_EQ(z->capacity_rows.unit_side_friction(11), 0.75);
    EXPECT_NEAR(side_at_tip(*z), 0.75 * 2 * M_PI * 40.5, tol);  // half an increment above the row at ZFL
}
