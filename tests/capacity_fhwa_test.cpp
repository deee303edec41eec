// FHWA side friction on columns built by the soil fixture. Hand values come
// from the charts at the stated V, delta/phi, phi, su and R; one row per foot
// unless a case says otherwise.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "capacity/fhwa_rules.hpp"
#include "capacity/methods.hpp"
#include "driver/method_loop.hpp"
#include "driver/stages.hpp"
#include "support/pass1_ready.hpp"

using namespace kerop;
using kerop::testing::closed_end;
using kerop::testing::FixtureLayer;
using kerop::testing::FixturePoint;
using kerop::testing::prefilled;
using kerop::testing::SoilFixture;

namespace {

constexpr double perimeter_24in = sp(3.14159f) * 2;
constexpr double perimeter_12in = sp(3.14159f) * 1;

FixtureLayer layer(double thickness, int type, double su, double override_value = 0.0) {
    FixtureLayer l;
    l.thickness = thickness;
    l.soil.soil_type = type;
    l.soil.friction_angle = 30;
    l.soil.unit_weight = 60;
    l.soil.su = su;
    l.soil.su_remolded = su / 2;
    l.soil.override_value = override_value;
    return l;
}

FixturePoint point(double depth, int type, double su) {
    FixturePoint p;
    p.depth = depth;
    p.soil_type = type;
    p.friction_angle = 30;
    p.unit_weight = 60;
    p.su = su;
    p.su_remolded = su;
    return p;
}

double segment_bottom_friction(const Model& m, long i) {
    return m.segment_end_arrays.fhwa_unit_friction_top_bottom(2 * i);
}

}  // namespace

TEST(FhwaSideFriction, ClosedPipeInSand) {
    SoilFixture f = SoilFixture::uniform_sand(true, 30, 60);
    f.pile(24, 0, 50, 1).with(closed_end);
    Model& m = prefilled(f);
    compute_fhwa_side_friction(m);
    // V = 0.7854 x 4 = 3.1416 ft2 (closed tip): delta/phi 0.798, delta 23.94;
    // CF 0.9388; K-delta 1.15 + 2.1416 x 0.3 / 9 = 1.22139; f = 0.465282 p0.
    const double c = 0.4652822315;
    const CapacityRows& r = m.capacity_rows;
    EXPECT_EQ(m.run_state.method_index, MethodIndex::fhwa);
    EXPECT_DOUBLE_EQ(r.fhwa_unit_side_friction(1), 0.0);  // p0 = 0 at the surface
    EXPECT_NEAR(r.fhwa_unit_side_friction(51), c * 0.06 * 50, 1e-8);
    EXPECT_NEAR(r.fhwa_cumulative_side_capacity(51), c * 0.06 * 1250 * perimeter_24in, 1e-6);
    EXPECT_NEAR(r.fhwa_cumulative_side_capacity(51), 219.3, 0.05);
    EXPECT_NEAR(m.method_result_columns.plug_unit_friction(100, MethodIndex::fhwa), c * 0.06 * 50, 1e-8);
    EXPECT_NEAR(m.method_result_columns.saved_capacity_curves(51, FlagOrder::fhwa), 219.26, 0.01);

    // The tip reaches the FHWA limit at phi 30: 2 x 6.66 ksf on 3.14159 ft2.
    compute_tip_column(m);
    EXPECT_NEAR(r.fhwa_tip_capacity(51), 2 * sp(6.66f) * sp(0.7853975f) * 4, 1e-9);
    EXPECT_NEAR(r.fhwa_tip_capacity(51), 41.85, 0.005);
}

TEST(FhwaSideFriction, UniformClay) {
    SoilFixture f = SoilFixture::uniform_clay(true, 1.0, 60);
    f.pile(24, 0, 50, 1).with(closed_end);
    Model& m = prefilled(f);
    compute_fhwa_side_friction(m);
    // Stiff clay throughout (segment 1 has no clay above it and takes the same
    // chart); R = 50 / 2 = 25: alpha = 0.923 + 15 x 0.077 / 30 = 0.9615.
    const double alpha = 0.923 + 15 * (1.0 - 0.923) / 30;
    const CapacityRows& r = m.capacity_rows;
    EXPECT_NEAR(r.fhwa_unit_side_friction(1), alpha, 1e-6);
    EXPECT_NEAR(r.fhwa_unit_side_friction(51), alpha, 1e-6);
    EXPECT_NEAR(r.fhwa_cumulative_side_capacity(51), alpha * 50 * perimeter_24in, 1e-4);
    // The plug column takes alpha x sur (sur = su in this fixture).
    EXPECT_NEAR(m.method_result_columns.plug_unit_friction(1, MethodIndex::fhwa), alpha * 1.0, 1e-6);
}

// Sand 0-10 ft, clay 10-30 ft, sand below; 12-in pipe (D = 1 ft), su 3 ksf.
// Clay below sand is case 1; R grows by a layer thickness each time a segment
// bottom comes within 0.95 ft of a layer bottom.
TEST(FhwaSideFriction, PenetrationRatioInLayeredClay) {
    struct Expect {
        double increment;
        double bottom;  // segment bottom depth
        double alpha;   // case 1 at su 3: R 10 -> 1.0, 20 -> 0.75, 30 -> 0.595, 40 on -> 0.44
    };
    const Expect cases[] = {
        {1.0, 11, 1.0},     {1.0, 19, 1.0},     {1.0, 20, 0.75},  {1.0, 21, 0.75},   {1.0, 29, 0.75},
        {1.0, 30, 0.595},   {0.5, 19, 1.0},     {0.5, 19.5, 0.75}, {0.5, 20, 0.595}, {0.5, 20.5, 0.595},
        {0.5, 29.5, 0.44},  {0.5, 30, 0.44},
    };
    for (const Expect& e : cases) {
        SoilFixture f = SoilFixture::points(
            true, {point(0, sand, 3), point(10, clay, 3), point(20, clay, 3), point(30, sand, 3)}, 60);
        f.pile(12, 0, 40, e.increment).with(closed_end);
        Model& m = prefilled(f);
        compute_fhwa_side_friction(m);
        const long i = std::lround(e.bottom / e.increment);
        ASSERT_EQ(m.segment_arrays.soil_type(i), clay);
        EXPECT_NEAR(segment_bottom_friction(m, i), e.alpha * 3, 1e-6) << "increment " << e.increment << ", bottom "
                                                                       << e.bottom;
    }
}

// Steps a to e of the displaced volume, read at segment 1 with its plug flag set.
TEST(FhwaSideFriction, DisplacedVolume) {
    struct Case {
        const char* what;
        bool english;
        int pile_type;
        double od, id, tip_area, inner_diameter, taper, psl;
        int plug_flag;
        double expected;
    };
    const double q = sp(0.7853975f);
    const double q4 = sp(0.7854f);
    const double ft2_per_m2 = sp(0.0929f);
    const Case cases[] = {
        {"annulus", true, 1, 24, 23, 0, 23, 0, 0, 0, q * (576 - 529) / 144},
        {"tip area", true, 1, 24, 23, 0.3, 23, 0, 0, 0, 0.3},
        {"plugged", true, 1, 24, 23, 0.3, 23, 0, 0, 1, q * 576 / 144},
        {"coring: annulus, not tip area", true, 1, 24, 23, 0.3, 23, 0, 0, 2, q * (576 - 529) / 144},
        {"SI coring keeps tip area", false, 1, 600, 575, 0.03, 575, 0, 0, 2, 0.03 / ft2_per_m2},
        {"SI annulus", false, 1, 600, 575, 0, 575, 0, 0, 0, q * (360000 - 330625) / 1e6 / ft2_per_m2},
        {"SI plugged", false, 1, 600, 575, 0, 575, 0, 0, 1, q4 * 360000 / 1e6 / ft2_per_m2},
        {"closed tip", true, 1, 24, 23, 0, 0, 0, 0, 2, q4 * 576 / 144},
        {"closed tapered tip at the segment bottom", true, 5, 24, 23, 0, 0, 0.5, 2, 2,
         q * std::pow(2 - 2 * std::tan(0.5 * sp(0.01745f)) * (2 + 1), 2)},
        {"H-pile tip area over everything", true, 6, 14, 0, 0.5, 0, 0, 0, 1, 0.5},
        {"SI H-pile", false, 6, 350, 0, 0.05, 0, 0, 0, 1, 0.05 / ft2_per_m2},
    };
    for (const Case& c : cases) {
        SoilFixture f = c.english ? SoilFixture::uniform_sand(true, 30, 60) : SoilFixture::uniform_sand(false, 30, 9);
        f.pile(c.od, c.id, c.english ? 40 : 12, c.english ? 1 : 0.3).with([&c](Model& m) {
            m.pile_geometry.pile_type = c.pile_type;
            m.pile_geometry.tip_area = c.tip_area;
            m.pile_geometry.enhanced_end_inner_diameter = c.inner_diameter;
            m.pile_geometry.taper_angle = c.taper;
            m.pile_geometry.PSL = c.psl;
        });
        Model& m = f.build();
        m.method_result_columns.plug_flag(1, MethodIndex::fhwa) = c.plug_flag;
        EXPECT_NEAR(nordlund_displaced_volume(m, 1), c.expected, 1e-9) << c.what;
    }
}

TEST(FhwaSideFriction, HPileWithTipArea) {
    SoilFixture f = SoilFixture::uniform_sand(true, 35, 60);
    f.pile(14, 0, 40, 1).with([](Model& m) {
        m.pile_geometry.pile_type = 6;
        m.pile_geometry.tip_area = 0.5;
    });
    Model& m = prefilled(f);
    compute_fhwa_side_friction(m);
    // V = 0.5: delta/phi 0.9655, delta 33.79; CF 0.915 + 0.1655 x 0.085 / 0.2
    // = 0.98534; K-delta 1.41667 (V between 0.1 and 1 at phi 35);
    // f = 0.776378 p0, p0 = 0.6 ksf at 10 ft.
    EXPECT_NEAR(segment_bottom_friction(m, 10), 0.4658268476, 1e-8);
    EXPECT_NEAR(m.capacity_rows.fhwa_unit_side_friction(11), 0.4658268476, 1e-8);
}

// Sand 0-10, then clay 10-20, 20-30 (override at this layer) and 30-40, su 1
// ksf, 36-in pipe (R below 10 everywhere above the tip at 35 ft).
TEST(FhwaSideFriction, AdhesionCaseOverride) {
    struct Case {
        double override_value;
        double alpha_below;  // segments 21 to 35 (case 1 from the sand above unless overridden)
    };
    const Case cases[] = {
        {0.0, 1.0}, {2.0, 0.398}, {3.0, 0.923}, {2.7, 0.398},
        {0.3, 1.0},  // a USACE tip movement, not a case
        {5.0, 1.0},
    };
    for (const Case& c : cases) {
        SoilFixture f = SoilFixture::layered(
            true, {layer(10, sand, 1), layer(10, clay, 1), layer(10, clay, 1, c.override_value), layer(20, clay, 1)});
        f.pile(36, 0, 35, 1).with(closed_end);
        Model& m = prefilled(f);
        compute_fhwa_side_friction(m);
        EXPECT_NEAR(segment_bottom_friction(m, 15), 1.0, 1e-6) << c.override_value;
        for (long i : {21L, 25L, 30L, 31L, 35L}) {
            EXPECT_NEAR(segment_bottom_friction(m, i), c.alpha_below, 1e-6) << c.override_value << " at " << i;
        }
        EXPECT_NEAR(m.method_result_columns.plug_unit_friction(2 * 25, MethodIndex::fhwa), c.alpha_below * 0.5, 1e-6);
    }
}

// A clay segment with no case chosen takes the stiff-clay chart and leaves the
// case unchosen, whatever an earlier lookup left.
TEST(FhwaSideFriction, NoCaseChosenUsesStiffClayForThatSegment) {
    // Soft clay su 0.5 from the surface, 36-in pipe, R = 20 / 3 below 10.
    SoilFixture f = SoilFixture::uniform_clay(true, 0.5, 60);
    f.pile(36, 0, 20, 1).with(closed_end);
    Model& m = prefilled(f);
    m.fhwa_work.tomlinson_adhesion_factor = 0.123;
    compute_fhwa_side_friction(m);
    EXPECT_NEAR(segment_bottom_friction(m, 1), 0.984 * 0.5, 1e-6);  // case 3
    EXPECT_NEAR(segment_bottom_friction(m, 2), 0.519 * 0.5, 1e-6);  // case 2 from the soft clay above
    EXPECT_NEAR(segment_bottom_friction(m, 10), 0.519 * 0.5, 1e-6);

    // Two segments: no case is ever chosen.
    SoilFixture g = SoilFixture::uniform_clay(true, 0.5, 60, 2);
    g.pile(12, 0, 1, 1).with(closed_end);
    Model& n = prefilled(g);
    compute_fhwa_side_friction(n);
    ASSERT_EQ(n.segment_arrays.segment_count, 2);
    EXPECT_NEAR(segment_bottom_friction(n, 1), 0.984 * 0.5, 1e-6);
    EXPECT_NEAR(segment_bottom_friction(n, 2), 0.984 * 0.5, 1e-6);
}

// Sand points at 0 and 10, one clay point at 20, profile to 30: the clay
// segments lie below the last point and take the interval 10-20, so R =
// (20 - 10) / 0.5 = 20 (case 1 at su 3 ksf: 0.75) in both unit systems.
TEST(FhwaSideFriction, NoIntervalTakesTheNearestInBothUnitSystems) {
    for (bool english : {true, false}) {
        const double su = english ? 3.0 : 3.0 * sp(47.88f);
        FixturePoint s0 = point(0, sand, su), s1 = point(10, sand, su), c = point(20, clay, su);
        if (!english) s0.unit_weight = s1.unit_weight = c.unit_weight = 9;
        SoilFixture f = SoilFixture::points(english, {s0, s1, c}, 30);
        f.pile(english ? 6 : 500, 0, 25, 1).with(closed_end);
        Model& m = prefilled(f);
        compute_fhwa_side_friction(m);
        for (long i : {21L, 23L, 25L}) {
            ASSERT_EQ(m.segment_arrays.soil_type(i), clay);
            EXPECT_NEAR(segment_bottom_friction(m, i), 0.75 * su, 1e-6) << (english ? "English" : "SI") << " " << i;
        }
    }
}

// Row limit at the row index with the mean limit on the increment, tension
// scaling, LRFD factoring and the saved column, on uniform clay (f = 0.9615).
TEST(FhwaSideFriction, RowsLimitScaleFactorAndSave) {
    const double alpha = 0.923 + 15 * (1.0 - 0.923) / 30;
    struct Case {
        const char* what;
        double max_friction;
        int loading_type;
        double tension_factor;
        double lrfd;
        int saved_flag;
        double row1, row51;  // unit friction after the call
        double printed;      // cumulative side capacity at row 51
        double saved;        // saved column 1 at row 51 (-1: left as it was)
    };
    const double P = perimeter_24in;
    const Case cases[] = {
        {"unlimited", 0, 2, 1, 1, 0, alpha, alpha, alpha * 50 * P, alpha * 50 * P},
        {"limit 0.5: row 1 unlimited, increments at the mean limit", 0.5, 2, 1, 1, 0, alpha, 0.5, 25 * P, 25 * P},
        {"tension 0.7 scales every row", 0, 1, 0.7, 1, 0, 0.7 * alpha, 0.7 * alpha, 0.7 * alpha * 50 * P,
         0.7 * alpha * 50 * P},
        {"LRFD 0.8, unfactored curve saved", 0, 2, 1, 0.8, 0, alpha, alpha, 0.8 * alpha * 50 * P, alpha * 50 * P},
        {"LRFD 0.8, factored curve saved", 0, 2, 1, 0.8, 1, alpha, alpha, 0.8 * alpha * 50 * P, 0.8 * alpha * 50 * P},
        {"flag 2 leaves the saved column", 0, 2, 1, 0.8, 2, alpha, alpha, 0.8 * alpha * 50 * P, -1},
    };
    for (const Case& c : cases) {
        FixtureLayer clay_layer = layer(100, clay, 1.0);
        clay_layer.soil.max_friction = c.max_friction;
        clay_layer.soil.lrfd_friction = c.lrfd;
        SoilFixture f = SoilFixture::layered(true, {clay_layer});
        f.pile(24, 0, 50, 1).with(closed_end).with([&c](Model& m) {
            m.run_options.loading_type = c.loading_type;
            m.run_options.tension_reduction_factor = c.tension_factor;
            m.run_options.reduced_side_friction_flag = c.saved_flag;
        });
        Model& m = prefilled(f);
        m.method_result_columns.saved_capacity_curves(51, FlagOrder::fhwa) = -1;
        compute_fhwa_side_friction(m);
        const CapacityRows& r = m.capacity_rows;
        EXPECT_NEAR(r.fhwa_unit_side_friction(1), c.row1, 1e-6) << c.what;
        EXPECT_NEAR(r.fhwa_unit_side_friction(51), c.row51, 1e-6) << c.what;
        EXPECT_NEAR(r.fhwa_cumulative_side_capacity(51), c.printed, 1e-4) << c.what;
        EXPECT_NEAR(m.method_result_columns.saved_capacity_curves(51, FlagOrder::fhwa), c.saved, 1e-4) << c.what;
    }
}

// At a layer boundary the row takes the limit of the layer below; the
// increment ending there is capped by the mean of the two limits.
TEST(FhwaSideFriction, LimitChangesAtLayerBoundary) {
    FixtureLayer upper = layer(20, clay, 1.0), lower = layer(80, clay, 1.0);
    upper.soil.max_friction = 0.5;
    lower.soil.max_friction = 0.3;
    SoilFixture f = SoilFixture::layered(true, {upper, lower});
    f.pile(24, 0, 50, 1).with(closed_end);
    Model& m = prefilled(f);
    compute_fhwa_side_friction(m);
    const CapacityRows& r = m.capacity_rows;
    const double P = perimeter_24in;
    EXPECT_NEAR(r.fhwa_unit_side_friction(21), 0.3, 1e-9);
    EXPECT_NEAR(r.fhwa_side_force_increment(21), 0.4 * P, 1e-6);
    EXPECT_NEAR(r.fhwa_cumulative_side_capacity(51), (19 * 0.5 + 0.4 + 30 * 0.3) * P, 1e-5);
}

TEST(FhwaSideFriction, TaperedPileInClay) {
    SoilFixture f = SoilFixture::uniform_clay(true, 1.0, 60);
    f.pile(24, 0, 50, 1).with(closed_end).with([](Model& m) { m.pile_geometry.taper_angle = 0.2; });
    Model& m = prefilled(f);
    compute_fhwa_side_friction(m);
    // R = 50 / (2 - tan(0.2 x 0.01745) x 100) = 30.2847 (the layer bottom at
    // 100 ft in the mean diameter): alpha 0.975064. The perimeter narrows
    // with the row depth: 3.14159 (2 - 2 tan(0.2 x 0.01745) z).
    EXPECT_NEAR(m.capacity_rows.fhwa_unit_side_friction(20), 0.9750640605, 1e-8);
    EXPECT_NEAR(m.capacity_rows.fhwa_cumulative_side_capacity(51), 279.0636445, 1e-5);
}

TEST(FhwaSideFriction, ZeroFrictionLengthBelowTheTip) {
    SoilFixture f = SoilFixture::uniform_clay(true, 1.0, 60);
    f.pile(24, 0, 30, 1).with(closed_end).with([](Model& m) { m.pile_geometry.ZFL = 40; });
    Model& m = prefilled(f);
    compute_fhwa_side_friction(m);
    EXPECT_DOUBLE_EQ(m.capacity_rows.fhwa_unit_side_friction(31), 0.0);
    EXPECT_DOUBLE_EQ(m.capacity_rows.fhwa_cumulative_side_capacity(31), 0.0);
}

// Through the method loop: pass 1 runs the method and its tip step, factors
// the tip and writes the table.
TEST(FhwaSideFriction, MethodLoopWritesTheTable) {
    SoilFixture f = SoilFixture::uniform_sand(true, 30, 60);
    // Loading type 0 (compression) prints the table's header.
    f.pile(24, 0, 50, 1).with(closed_end).with([](Model& m) { m.run_options.loading_type = 0; });
    Model& m = f.build();
    auto files = std::make_unique<textio::RunFiles>();
    run_method_loop(m, *files);
    EXPECT_NEAR(m.method_loop.fhwa_ultimate_capacity(51), 219.2589 + 41.8460, 0.001);
    EXPECT_NE(files->report.text().find("*  FED. HWY. METHOD  *"), std::string::npos);
}

// K-delta between the 25/30/35/40-degree charts by phi, through the sand rule:
// closed 24-in pipe, V = 3.1416 ft2, delta/phi 0.798, p0 0.6 ksf at 10 ft.
TEST(FhwaSideFriction, KdeltaBlendedByFrictionAngle) {
    struct Case {
        double phi;
        double friction;  // K-delta x CF x p0 x sin(delta) at the bottom of segment 10
    };
    const Case cases[] = {
        {22, 0.1553580136},    // K25 alone
        {27.5, 0.2232834244},  // halfway between K25 and K30
        {32.5, 0.3784043306},  // halfway between K30 and K35
        {37.5, 0.7012666468},  // halfway between K35 and K40
        {45, 0.9756887529},    // K40 alone
    };
    for (const Case& c : cases) {
        SoilFixture f = SoilFixture::uniform_sand(true, c.phi, 60);
        f.pile(24, 0, 40, 1).with(closed_end);
        Model& m = prefilled(f);
        compute_fhwa_side_friction(m);
        EXPECT_NEAR(segment_bottom_friction(m, 10), c.friction, 1e-9) << "phi " << c.phi;
    }
}

// SI runs choose the case below clay from su / 47.88 against 0.8 ksf.
TEST(FhwaSideFriction, SiCaseChoiceReadsSuInKsf) {
    struct Case {
        double upper_su_ksf;
        double alpha;  // below, at su 1.25 ksf and R under 10
    };
    const Case cases[] = {{0.7, 0.398 + 0.5 * (0.334 - 0.398)}, {0.9, 0.923 + 0.5 * (0.829 - 0.923)}};
    const double kpa = sp(47.88f);
    for (const Case& c : cases) {
        FixtureLayer upper = layer(3, clay, c.upper_su_ksf * kpa), lower = layer(27, clay, 1.25 * kpa);
        upper.soil.unit_weight = lower.soil.unit_weight = 9;
        SoilFixture f = SoilFixture::layered(false, {upper, lower});
        f.pile(900, 0, 8, 1).with(closed_end);
        Model& m = prefilled(f);
        compute_fhwa_side_friction(m);
        const long i = 6;  // bottom at 6 m: R = (3 + 8 - 3) / 0.9
        ASSERT_NEAR(m.segment_arrays.bottom_depth(i), 6.0, 1e-9);
        EXPECT_NEAR(segment_bottom_friction(m, i), c.alpha * 1.25 * kpa, 1e-6) << c.upper_su_ksf;
    }
}

// The limited friction of a row is written back, so the next increment starts
// from it: limit 0.5 in the upper clay, none below; row 21 (20 ft) keeps the
// unlimited bottom value of the upper layer.
TEST(FhwaSideFriction, NextIncrementStartsFromTheLimitedRow) {
    FixtureLayer upper = layer(20, clay, 2.0), lower = layer(80, clay, 0.2);
    upper.soil.max_friction = 0.5;
    SoilFixture f = SoilFixture::layered(true, {upper, lower});
    f.pile(24, 0, 30, 1).with(closed_end);
    Model& m = prefilled(f);
    compute_fhwa_side_friction(m);
    const CapacityRows& r = m.capacity_rows;
    // Stiff clay at su 2 with R = 20 at the segment ending on the layer bottom.
    const double f21 = (0.688 + 10 * (0.9 - 0.688) / 30) * 2.0;
    EXPECT_NEAR(r.fhwa_unit_side_friction(20), 0.5, 1e-12);
    EXPECT_NEAR(r.fhwa_unit_side_friction(21), f21, 1e-6);
    EXPECT_NEAR(r.fhwa_side_force_increment(21), (0.5 + f21) / 2 * perimeter_24in, 1e-5);
}
