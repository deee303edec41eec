#include <gtest/gtest.h>

#include <cmath>

#include "capacity/methods.hpp"
#include "support/pass1_ready.hpp"

using namespace kerop;
using namespace kerop::testing;

namespace {

constexpr double tol = 0.05;  // kip
constexpr double perimeter = 2 * 3.14159;  // ft, OD 24 in

// Unit skin friction 1000 psf and end bearing 20000 psf in 120 pcf soil (dry).
FixturePoint user_soil(double skin = 1000, double end = 20000) {
    FixturePoint p;
    p.soil_type = clay;
    p.unit_weight = 120;
    p.su = 1.0;
    p.user_skin_friction = skin;
    p.user_end_bearing = end;
    return p;
}

// Closed 24-in pipe, 50 ft below ground.
SoilFixture closed_pipe(std::vector<FixtureLayer> layers = {{100, user_soil()}}) {
    SoilFixture f = SoilFixture::layered(true, std::move(layers));
    f.pile(24, 0, 50, 1).with(closed_end);
    return f;
}

Model& run(SoilFixture& f) {
    Model& m = build_for_method(f);
    compute_general_method_capacity(m);
    return m;
}

double side(const Model& m, int row) { return m.capacity_rows.general_side_capacity(row); }
double tip(const Model& m, int row) { return m.capacity_rows.general_tip_capacity(row); }

}  // namespace

TEST(GeneralMethod, SideAndTipOfTheClosedPipe) {
    SoilFixture f = closed_pipe();
    Model& m = run(f);
    EXPECT_DOUBLE_EQ(side(m, 1), 0.0);
    EXPECT_NEAR(side(m, 51), 314.16, tol);  // 1 ksf x 2 pi ft x 50 ft
    EXPECT_NEAR(tip(m, 1), 62.83, tol);     // 20 ksf x pi ft2
    EXPECT_NEAR(tip(m, 51), 62.83, tol);
    EXPECT_DOUBLE_EQ(m.capacity_rows.penetration(51), 50.0);
}

TEST(GeneralMethod, FrictionFactorScalesEveryIncrement) {
    FixturePoint soil = user_soil();
    soil.lrfd_friction = 0.9;
    SoilFixture f = closed_pipe({{100, soil}});
    Model& m = run(f);
    EXPECT_NEAR(side(m, 51), 282.74, tol);
    EXPECT_NEAR(side(m, 2), 0.9 * perimeter, 1e-4);  // the first increment too
}

TEST(GeneralMethod, EachIncrementTakesTheSegmentItSpans) {
    SoilFixture f = closed_pipe({{1, user_soil(2000, 30000)}, {99, user_soil()}});
    Model& m = run(f);
    EXPECT_NEAR(tip(m, 1), 30 * 3.14159, 1e-3);   // row 1: segment 1
    EXPECT_NEAR(tip(m, 2), 30 * 3.14159, 1e-3);   // row 2 lies on the bottom of segment 1
    EXPECT_NEAR(tip(m, 3), 20 * 3.14159, 1e-3);
    EXPECT_NEAR(side(m, 2), 2 * perimeter, 1e-4);
    EXPECT_NEAR(side(m, 3), 3 * perimeter, 1e-4);
}

TEST(GeneralMethod, TipAreaChoice) {
    struct Case { double id; int plug_condition; double tip_area; double area; };
    const Case cases[] = {
        {23, 2, 0.0, 0.7853975 * (576 - 529) / 144},  // unplugged: the open annulus
        {0, 2, 0.0, 3.14159},                         // no inner diameter: the full section
        {23, 0, 0.0, 3.14159},                        // otherwise the full section
        {23, 2, sp(0.0001f), 0.7853975 * (576 - 529) / 144},  // the threshold itself does not count
        {23, 0, 0.0002, 0.0002},
    };
    for (const auto& c : cases) {
        SoilFixture f = SoilFixture::layered(true, {{100, user_soil()}});
        f.pile(24, c.id, 50, 1).with([&](Model& m) {
            m.run_options.plug_condition = c.plug_condition;
            m.pile_geometry.tip_area = c.tip_area;
        });
        Model& m = run(f);
        EXPECT_NEAR(tip(m, 51), 20 * c.area, 1e-3) << c.id << " " << c.plug_condition << " " << c.tip_area;
    }
}

TEST(GeneralMethod, BatteredRowsStepInDepthIncrementsAlongThePile) {
    SoilFixture f = closed_pipe();
    f.batter_degrees(20);
    Model& m = run(f);
    EXPECT_NEAR(m.capacity_rows.penetration(51), 50 * std::cos(20 * M_PI / 180), 1e-5);
    EXPECT_NEAR(side(m, 51), 314.16, tol);
}

TEST(GeneralMethod, SiValuesAreUsedAsGiven) {
    FixturePoint p = user_soil(47.880259, 957.60518);  // kPa
    p.unit_weight = 18.85;
    SoilFixture f = SoilFixture::layered(false, {{30.48, p}});
    f.pile(609.6, 0, 15.24, 0.3048).with(closed_end);
    Model& m = run(f);
    EXPECT_NEAR(side(m, 51) / 4.4482216, 314.16, tol);
    EXPECT_NEAR(tip(m, 51) / 4.4482216, 62.83, tol);
}

TEST(GeneralMethod, TensionTipIsTheSelfWeight) {
    // A 36.91 in2 steel ring above the water table: W = 0.49 kcf x A x z.
    SoilFixture f = closed_pipe();
    f.with([](Model& m) {
        m.run_options.loading_type = 1;
        m.run_options.tension_reduction_factor = 0.7;
        m.pile_geometry.cross_section_area = 36.9137;
    });
    Model& m = run(f);
    EXPECT_NEAR(side(m, 51), 0.7 * 314.16, tol);  // the column scales English user values
    m.run_state.method_index = MethodIndex::general;
    compute_tip_column(m);
    EXPECT_NEAR(tip(m, 51), 0.49 * 36.9137 / 144 * 50, 1e-3);
    EXPECT_NEAR(tip(m, 21), 0.49 * 36.9137 / 144 * 20, 1e-3);
    EXPECT_DOUBLE_EQ(tip(m, 1), 0.0);
}
