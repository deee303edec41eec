#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "driver/soil_setup.hpp"
#include "driver/stages.hpp"
#include "support/soil_fixture.hpp"

using namespace kerop;
using kerop::testing::clay_point;
using kerop::testing::FixtureLayer;
using kerop::testing::FixturePoint;
using kerop::testing::sand_point;
using kerop::testing::SoilFixture;

namespace {

// Stress at the bottom of segment j.
double bottom_stress(const Model& m, long j) { return m.segment_arrays.effective_stress_profile(2 * j); }
// Same bottom end as bottom_stress, read from the profile after the critical depth has been
// applied; the two agree wherever no cap acts.
double capped_bottom(const Model& m, long j) { return m.segment_arrays.capped_effective_stress_profile(2 * j); }

// segment_setup on the fixture's records, with the console captured.
struct SetupRun {
    // What segment_setup decided and what it wrote, held as plain text so that a test can look at
    // it after the output files are gone.
    bool proceeds = false;
    std::string console;
    std::string report;
    std::string plot;
};

// Runs segment_setup alone, on records that fill() has prepared. The console goes to a string
// stream, and its input is an empty one, so a read from it meets end of file at once instead of
// waiting for a key.
SetupRun run_setup(Model& m) {
    textio::RunFiles files;
    std::ostringstream console;
    std::istringstream no_input;
    files.console.redirect(&console, &no_input);
    SetupRun r;
    r.proceeds = segment_setup(m, files);
    r.console = console.str();
    r.report = files.report.text();
    r.plot = files.plot.text();
    return r;
}

}  // namespace

// ---- segment count ----

struct CountCase {
    // One pile and profile geometry with the segment count expected for it; the batter is in
    // degrees.
    double profile_depth;
    double length_increment;
    double batter_degrees;
    long segments;
};

class SegmentCount : public ::testing::TestWithParam<CountCase> {};

// The count is the profile depth divided by the vertical part of the length increment, which is
// the increment times the cosine of the batter angle. The pile's own length of 50 stays the same
// throughout and does not enter.
TEST_P(SegmentCount, CountsVerticalIncrementsOfTheProfile) {
    const CountCase c = GetParam();
    SoilFixture f = SoilFixture::uniform_clay(true, 1, 60, c.profile_depth);
    f.pile(24, 23, 50, c.length_increment).batter_degrees(c.batter_degrees);
    EXPECT_EQ(count_segments(f.fill()), c.segments);
}

// The quotient is truncated: 100 / 0.19 = 526.3 gives 526 and 60 / 0.999999 = 60.00006 gives 60.
// With a batter, 91 / cos 30 = 91 / 0.86603 = 105.08 gives 105.
INSTANTIATE_TEST_SUITE_P(Cases, SegmentCount,
                         ::testing::Values(CountCase{60, 1, 0, 60}, CountCase{60, 0.999999, 0, 60},
                                           CountCase{100, 0.2, 0, 500}, CountCase{100, 0.19, 0, 526},
                                           // 100 / 0.98481: the column reaches the profile depth
                                           CountCase{100, 1, 10, 101}, CountCase{91, 1, 30, 105}));

// 500 is the largest count that still proceeds; the next test goes past it.
TEST(SegmentSetup, FiveHundredSegmentsProceedAndFillTheWholeColumn) {
    SoilFixture f = SoilFixture::uniform_clay(true, 1, 60, 100);
    f.pile(24, 23, 90, 0.2);
    Model& m = f.build();
    ASSERT_EQ(m.segment_arrays.segment_count, 500);
    // The last segment must be filled too: 60 pcf * 100 ft = 6000 psf = 6.0 ksf.
    EXPECT_NEAR(bottom_stress(m, 500), 6.0, 1e-9);
    // 90 ft in steps of 0.2 ft are 450 increments, and the row at the ground makes 451.
    EXPECT_EQ(m.capacity_rows.penetration_count, 451);
}

TEST(SegmentSetup, MoreThanFiveHundredSegmentsStopWithTheMessage) {
    SoilFixture f = SoilFixture::uniform_clay(true, 1, 60, 100);
    // 100 / 0.19 gives 526 segments, but 90 / 0.19 gives only 474 rows, so it is the segment limit
    // and not the row limit that stops the run.
    f.pile(24, 23, 90, 0.19);
    const SetupRun r = run_setup(f.fill());
    EXPECT_FALSE(r.proceeds);
    const std::string lines[] = {"", "", " YOUR NUMBERS OF SEGMENT  526 IS LARGER THAN",
                                 " DEFAULT VALUE 500. YOU MIGHT WANT TO CHANGE THE LENGTH OF ",
                                 " SEGMENT OR CONSULT VELDOR, INC. FOR CHANGING THE DEFAULT VALUE"};
    // The same lines go to both places with different line ends: a plain newline on the console,
    // carriage return and newline in the report.
    std::string console, report;
    for (const std::string& l : lines) {
        console += l + "\n";
        report += l + "\r\n";
    }
    EXPECT_EQ(r.console, console);
    EXPECT_EQ(r.report, report);
    // The stop comes before anything is written to the plot file.
    EXPECT_EQ(r.plot, "");
}

// ---- the input stops, in the order they are checked ----

struct StopCase {
    // One unusable input and the first two lines of its message. The change is a plain function
    // pointer, so the lambdas that fill it must not capture anything.
    const char* name;
    void (*change)(Model&);
    const char* first_line;
    const char* second_line;
};

class InputStop : public ::testing::TestWithParam<StopCase> {};

// Starts from input that would otherwise run and applies one change to it, so the message can be
// traced to that change.
TEST_P(InputStop, StopsWithItsMessageOnConsoleAndReport) {
    const StopCase c = GetParam();
    SoilFixture f = SoilFixture::uniform_clay(true, 1, 60, 100);
    f.with(c.change);
    const SetupRun r = run_setup(f.fill());
    EXPECT_FALSE(r.proceeds);
    const std::string expected = std::string("\r\n\r\n") + c.first_line + "\r\n" + c.second_line;
    // Only the beginning is compared, as some messages go on after the second line. The console
    // check needs the first line alone, behind two empty lines.
    EXPECT_EQ(r.report.substr(0, expected.size()), expected);
    EXPECT_EQ(r.console.substr(0, 2 + std::string(c.first_line).size()), std::string("\n\n") + c.first_line);
    EXPECT_EQ(r.plot, "");
}

// Several cases break two inputs at once to fix the order of the checks. A zero increment is
// reported before a zero print interval, and a zero print interval before the 100 / 0.1 = 1000
// segments that would also be too many. A zero modulus comes before pile type 9. With TL = 600 the
// column still has 100 segments, while the rows number 600 + 1 = 601.
INSTANTIATE_TEST_SUITE_P(
    Checks, InputStop,
    ::testing::Values(
        StopCase{"LengthIncrement",
                 [](Model& m) { m.pile_geometry.length_increment = 0; m.run_options.print_interval = 0; },
                 " YOUR LENGTH OF SEGMENT     0.0000 IS NOT LARGER THAN ZERO.",
                 " PLEASE CHANGE THE INCREMENT OF PILE LENGTH USED IN COMPUTATION."},
        StopCase{"PrintInterval",
                 [](Model& m) { m.run_options.print_interval = 0; m.pile_geometry.length_increment = 0.1; },
                 " YOUR PRINT INTERVAL      0 IS LESS THAN 1.", " PLEASE CHANGE THE PRINT INTERVAL TO 1 OR MORE."},
        StopCase{"TooManyRows", [](Model& m) { m.pile_geometry.TL = 600; },
                 " YOUR NUMBERS OF PILE INCREMENTS    601 IS LARGER THAN",
                 " DEFAULT VALUE 500. YOU MIGHT WANT TO CHANGE THE LENGTH OF "},
        StopCase{"StickUpLongerThanPile", [](Model& m) { m.pile_geometry.TL = -2; },
                 " YOUR PILE LENGTH BELOW GROUND      -2.00 IS LESS THAN ZERO.",
                 " PLEASE CHANGE THE TOTAL PILE LENGTH OR THE PILE STICKUP LENGTH."},
        StopCase{"Modulus", [](Model& m) { m.pile_geometry.elastic_modulus = 0; m.pile_geometry.pile_type = 9; },
                 " YOUR MODULUS OF ELASTICITY  0.000E+00 IS NOT LARGER THAN ZERO.",
                 " PLEASE CHANGE THE DATA FOR AXIAL STIFFNESS."},
        StopCase{"RingAreaZero",
                 [](Model& m) { m.pile_geometry.cross_section_area = 0; m.pile_geometry.ID = 24; },
                 " YOUR CROSS SECTION AREA     0.0000 IS NOT LARGER THAN ZERO.",
                 " PLEASE CHANGE THE DATA FOR AXIAL STIFFNESS."},
        StopCase{"AreaTableRow",
                 [](Model& m) {
                     // With the area table in use its rows are checked in order and the first
                     // unusable one is reported: row 2 with -1.5, not the zero in row 3.
                     PileGeometry& g = m.pile_geometry;
                     g.area_option = 2;
                     g.area_row_count = 3;
                     g.area_table_area(1) = 30;
                     g.area_table_area(2) = -1.5;
                     g.area_table_area(3) = 0;
                 },
                 " YOUR CROSS SECTION AREA    -1.5000 IS NOT LARGER THAN ZERO.",
                 " PLEASE CHANGE THE DATA FOR AXIAL STIFFNESS."},
        StopCase{"AreaOptionWithoutRows",
                 [](Model& m) {
                     // A table without rows supplies no area, so the check falls through to the
                     // single area and then to the ring area. Both are zero here, the ring because
                     // the inside diameter equals the outside one.
                     PileGeometry& g = m.pile_geometry;
                     g.area_option = 2;
                     g.area_row_count = 0;
                     g.cross_section_area = 0;
                     g.ID = 24;
                 },
                 " YOUR CROSS SECTION AREA     0.0000 IS NOT LARGER THAN ZERO.",
                 " PLEASE CHANGE THE DATA FOR AXIAL STIFFNESS."},
        StopCase{"PileType", [](Model& m) { m.pile_geometry.pile_type = 8; },
                 " YOUR PILE TYPE      8 IS NOT ONE OF 1 TO 7.", " PLEASE CHANGE THE PILE TYPE."}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

TEST(SegmentSetup, SiAreaInSquareMetresAndUsableInputProceeds) {
    SoilFixture si = SoilFixture::uniform_clay(false, 50, 8, 30);
    // No area given (at or below 1.0E-5 it does not count): the ring area in m2.
    si.with([](Model& m) {
        // A negative area does not count as given, so the message must show the ring area and not
        // -0.02. With 600 mm outside and 700 mm inside that is pi / 4 * (0.36 - 0.49) = -0.1021
        // m2, which also shows that the millimetres were converted.
        m.pile_geometry.cross_section_area = -0.02;
        m.pile_geometry.ID = 700;
    });
    const SetupRun stop = run_setup(si.fill());
    EXPECT_FALSE(stop.proceeds);
    EXPECT_NE(stop.report.find(" YOUR CROSS SECTION AREA    -0.1021 IS NOT"), std::string::npos);

    // A cross-section area too small to count falls back to the ring area.
    SoilFixture ok = SoilFixture::uniform_clay(false, 50, 8, 30);
    // Zero is no error by itself here: the ring area of the unchanged diameters is positive, so
    // the run proceeds without a message.
    ok.with([](Model& m) { m.pile_geometry.cross_section_area = 0; });
    const SetupRun r = run_setup(ok.fill());
    EXPECT_TRUE(r.proceeds);
    EXPECT_EQ(r.console, "");
    EXPECT_EQ(r.report, "");
    EXPECT_EQ(ok.model().run_state.pass_number, 1);
}

// ---- snapping ----

TEST(SegmentSetup, SnapsGapsShorterThanOneIncrement) {
    // The gap is measured from point 2 at 10.3 ft with an increment of 1 ft. A gap of 0.5 ft is
    // widened to a full increment (11.3) and one of 0.3 ft is closed (10.3). Gaps of 1.0 and 1.7
    // ft are not shorter than the increment and stay.
    struct Case { double third; double snapped; } cases[] = {{10.8, 11.3}, {10.6, 10.3}, {11.3, 11.3}, {12.0, 12.0}};
    for (const Case& c : cases) {
        SoilFixture f = SoilFixture::points(
            true, {clay_point(0, 1), clay_point(10.3, 1), clay_point(c.third, 1), clay_point(30, 1)}, 30);
        Model& m = f.build();
        EXPECT_NEAR(m.soil_point_table.soil_point_depth(3), c.snapped, 1e-12) << c.third;
        // The point above is the reference and must not move.
        EXPECT_DOUBLE_EQ(m.soil_point_table.soil_point_depth(2), 10.3);
    }
}

// ---- interpolation ----

TEST(SoilColumn, SharpLayerBoundaryOnASegmentEnd) {
    // These locals hide the constants sand and clay, which is why the checks below write
    // SoilType:: in front.
    FixtureLayer sand{10, sand_point(0, 34, 62)};
    FixtureLayer clay{10, clay_point(0, 1.5, 55)};
    SoilFixture f = SoilFixture::layered(true, {sand, clay});
    const SegmentArrays& s = f.build().segment_arrays;
    // Segment 10 runs from 9 to 10 ft and has to be pure sand, segment 11 from 10 to 11 ft pure
    // clay: two points at the boundary depth must not be blended into each other.
    EXPECT_EQ(s.soil_type(10), SoilType::sand);
    EXPECT_DOUBLE_EQ(s.friction_angle(10), 34);
    EXPECT_DOUBLE_EQ(s.effective_unit_weight(10), 62);
    EXPECT_EQ(s.soil_type(11), SoilType::clay);
    EXPECT_DOUBLE_EQ(s.undisturbed_shear_strength(11), 1.5);
    EXPECT_DOUBLE_EQ(s.effective_unit_weight(11), 55);
}

TEST(SoilColumn, SegmentStraddlingABoundaryTakesTheLayerAtItsMidDepth) {
    // Sand whose angle rises to 34 at 10.4 ft, clay from 10.4 ft. The segment
    // from 10 to 11 ft lies mostly in the clay.
    FixturePoint top = sand_point(0, 30);
    // Unequal earth pressures make the interpolation visible in a second quantity besides the
    // angle.
    top.earth_pressure = 1.0;
    FixturePoint sand_bottom = sand_point(10.4, 34);
    sand_bottom.earth_pressure = 0.8;
    SoilFixture f = SoilFixture::points(
        true, {top, sand_bottom, clay_point(10.4, 1.5), clay_point(20, 1.5)}, 20);
    const SegmentArrays& s = f.build().segment_arrays;
    // The mid-depth of 10.5 ft is below the boundary at 10.4 ft, so the whole segment counts as
    // clay although its top 0.4 ft is sand.
    EXPECT_EQ(s.soil_type(11), SoilType::clay);
    EXPECT_DOUBLE_EQ(s.undisturbed_shear_strength(11), 1.5);
    // Sand values must not leak into a clay segment: both come out as zero rather than as the last
    // sand value.
    EXPECT_DOUBLE_EQ(s.friction_angle(11), 0.0);
    EXPECT_DOUBLE_EQ(s.lateral_earth_pressure(11), 0.0);
    // The segment above still interpolates within the sand.
    EXPECT_EQ(s.soil_type(10), SoilType::sand);
    // Segment 10 has its middle at 9.5 ft, so its angle is 30 + 4 * 9.5 / 10.4 = 33.65 degrees,
    // and its earth pressure 1.0 - 0.2 * 9.5 / 10.4 = 0.817.
    EXPECT_NEAR(s.friction_angle(10), 30 + 4 * 9.5 / 10.4, 1e-12);
    EXPECT_NEAR(s.lateral_earth_pressure(10), 1.0 - 0.2 * 9.5 / 10.4, 1e-12);
}

// Settles the tie where a soil point falls exactly on a segment's middle: the point counts as
// already passed. The segment takes that point's clay and its strength of 2.0, not the sand of the
// interval that ends there.
TEST(SoilColumn, PointAtTheMidDepthIsThePointAbove) {
    FixturePoint p0 = sand_point(0, 30);
    FixturePoint p1 = clay_point(10.5, 2.0);
    FixturePoint p2 = clay_point(20.5, 3.0);
    SoilFixture f = SoilFixture::points(true, {p0, p1, p2}, 20);
    const SegmentArrays& s = f.build().segment_arrays;
    EXPECT_EQ(s.soil_type(11), SoilType::clay);  // 10 to 11 ft, mid-depth 10.5
    EXPECT_DOUBLE_EQ(s.undisturbed_shear_strength(11), 2.0);
}

TEST(SoilColumn, ExtrapolatesAboveTheFirstPoint) {
    SoilFixture f = SoilFixture::points(true, {clay_point(2, 1.0), clay_point(12, 2.0)}, 12);
    const SegmentArrays& s = f.build().segment_arrays;
    // The line through the first two points is continued upward with its slope of 0.1 ksf per ft:
    // at 0.5 ft, 1.5 ft above the first point, the strength is 1.0 - 0.15 = 0.85 ksf.
    EXPECT_NEAR(s.undisturbed_shear_strength(1), 1.0 + (0.5 - 2) / 10, 1e-12);
}

TEST(SoilColumn, BelowTheLastPointTheLastValuesHold) {
    SoilFixture f = SoilFixture::points(true, {clay_point(0, 1.0, 50), clay_point(40, 2.0, 70)}, 60);
    f.pile(24, 23, 55, 1);
    Model& m = f.build();
    const SegmentArrays& s = m.segment_arrays;
    ASSERT_EQ(s.segment_count, 60);
    // Segment 40 is the last with its middle (39.5 ft) above the deepest point, so it is still
    // interpolated: 1.0 + 39.5 / 40 = 1.9875 ksf.
    EXPECT_NEAR(s.undisturbed_shear_strength(40), 1.0 + 39.5 / 40, 1e-12);
    // From 40.5 ft down there is no point below to interpolate to. Unlike above the first point,
    // the trend is not continued: strength stays at 2.0 and unit weight at 70.
    for (long j = 41; j <= 60; ++j) {
        EXPECT_DOUBLE_EQ(s.undisturbed_shear_strength(j), 2.0) << j;
        EXPECT_DOUBLE_EQ(s.effective_unit_weight(j), 70) << j;
    }
}

TEST(SoilColumn, TwoPointsAtOneDepthTakeTheUpperPoint) {
    // Both points below the surface at one depth: the segments above them
    // take the first point's values instead of dividing by a zero gap.
    SoilFixture f = SoilFixture::points(
        true, {clay_point(5, 1.0, 50), clay_point(5, 2.0, 70), clay_point(20, 2.0, 70)}, 20);
    const SegmentArrays& s = f.build().segment_arrays;
    for (long j = 1; j <= 5; ++j) {
        // The equal depths make the first interval zero long, so its slope has no value; segments
        // 1 to 5 take strength 1.0 from the first of the two points.
        EXPECT_DOUBLE_EQ(s.undisturbed_shear_strength(j), 1.0) << j;
        // A division by the zero gap would give an infinity or NaN in the unit weight, and the
        // stress sums would carry it down the column.
        EXPECT_TRUE(std::isfinite(s.effective_stress_profile(2 * j))) << j;
    }
    // Segment 6 has its middle at 5.5 ft, below both points, and belongs to the interval that
    // starts at the second one.
    EXPECT_DOUBLE_EQ(s.undisturbed_shear_strength(6), 2.0);
}

TEST(SoilColumn, BatteredPileCutsVerticalIncrements) {
    SoilFixture f = SoilFixture::uniform_sand(true, 32, 60, 0, 60);
    f.batter_degrees(10);
    Model& m = f.build();
    const double dz = std::cos(10 * sp(3.1415927f) / 180);
    EXPECT_NEAR(m.pile_geometry.vertical_increment, 0.98481, 1e-5);
    EXPECT_EQ(m.segment_arrays.segment_count, 60);  // 60.93 truncates
    // Depths are vertical, not lengths along the pile, so each step is the increment times cos 10.
    // Sampling the first segments, the middle and the last one would reveal an error that builds
    // up over the column.
    for (long j : {1L, 2L, 30L, 60L}) {
        EXPECT_NEAR(m.segment_arrays.top_depth(j), (j - 1) * dz, 1e-9) << j;
        EXPECT_NEAR(m.segment_arrays.bottom_depth(j), j * dz, 1e-9) << j;
    }
}

TEST(SoilColumn, BatteredPileRowsReadComputedSegments) {
    // 100 ft along a 30-degree batter reaches 86.6 ft of a 91-ft profile.
    // Counting by the length increment would give 91 segments for 101 rows.
    SoilFixture f = SoilFixture::uniform_sand(true, 32, 60, 0, 91);
    f.pile(12, 11, 100, 1).batter_degrees(30);
    Model& m = f.build();
    const SegmentArrays& s = m.segment_arrays;
    const int rows = m.capacity_rows.penetration_count;
    // Rows go by the length along the pile: 100 / 1 + 1 = 101.
    ASSERT_EQ(rows, 101);
    // Needed because each row reads the segment of the same number. With 91 / 0.86603 = 105
    // segments, row 101 still finds a computed one.
    ASSERT_GE(s.segment_count, rows);
    const double dz = m.pile_geometry.vertical_increment;
    // The stress grows with vertical depth, so the last row's segment ends at 101 * 0.86603 =
    // 87.47 ft and 0.060 * 87.47 = 5.248 ksf. Using the length of 101 ft would give 6.06 ksf.
    EXPECT_NEAR(bottom_stress(m, rows), 0.060 * rows * dz, 1e-9);
    EXPECT_DOUBLE_EQ(s.friction_angle(rows), 32);
}

TEST(SoilColumn, ReadsPastTheColumnTakeTheLastSegment) {
    SoilFixture f = SoilFixture::uniform_clay(true, 1, 60, 20);
    const SegmentArrays& s = f.build().segment_arrays;
    ASSERT_EQ(s.segment_count, 20);
    EXPECT_EQ(s.clamped_segment(5), 5);
    EXPECT_EQ(s.clamped_segment(20), 20);
    EXPECT_EQ(s.clamped_segment(23), 20);
    EXPECT_EQ(s.clamped_end(40), 40);
    EXPECT_EQ(s.clamped_end(41), 39);  // a top past the column: the last segment's top
    EXPECT_EQ(s.clamped_end(44), 40);
}

// ---- fills ----

TEST(SoilColumn, FrictionAngleFromBlowCountAtTheBottomStress) {
    // 120 pcf: segment 24 ends at 2.88 ksf, 20 psi.
    SoilFixture f = SoilFixture::uniform_sand(true, 0, 120, 12, 40);
    // The sand is given with angle 0 and a blow count of 12, so the angle has to be derived from
    // the blow count.
    f.pile(24, 23, 35, 1);
    Model& m = f.build();
    EXPECT_NEAR(bottom_stress(m, 24), 2.88, 1e-12);
    // The angle goes with the stress at the segment's bottom, 2.88 ksf, and not with the 2.82 ksf
    // at its middle.
    EXPECT_NEAR(m.segment_arrays.friction_angle(24), 32.8, 1e-9);
}

TEST(SoilColumn, ClayGetsAnAngleOnlyFromAPositiveStressRatio) {
    FixtureLayer no_ratio{10, clay_point(0, 1.0)};
    FixtureLayer ratio{10, clay_point(0, 1.0)};
    // The field has two uses: a blow count in sand, a stress ratio in clay. A value of 2 turns the
    // derivation on for the lower layer only.
    ratio.soil.blow_count_or_ysr = 2;
    SoilFixture f = SoilFixture::layered(true, {no_ratio, ratio});
    const SegmentArrays& s = f.build().segment_arrays;
    // Segments 5 and 15 lie in the middle of the two layers, away from the boundary at 10 ft.
    EXPECT_DOUBLE_EQ(s.friction_angle(5), 0.0);
    EXPECT_GT(s.friction_angle(15), 0.0);
}

TEST(SoilColumn, UndrainedStrengthFromConeResistance) {
    // A strength of 0 means none is given, which lets the cone resistance supply it.
    FixtureLayer e{20, clay_point(0, 0)};
    e.soil.cone_resistance = 30000;  // psf
    SoilFixture english = SoilFixture::layered(true, {e});
    english.cpt_flag(1);
    // The strength is the cone resistance divided by 15, with no deduction for the soil weight
    // above: 30000 / 15 = 2000 psf = 2.0 ksf.
    EXPECT_DOUBLE_EQ(english.build().segment_arrays.undisturbed_shear_strength(7), 2.0);

    FixtureLayer k{20, clay_point(0, 0, 8)};
    k.soil.cone_resistance = 1500;  // kPa
    SoilFixture si = SoilFixture::layered(false, {k});
    si.cpt_flag(1);
    // The same divisor in SI, without a change of unit: 1500 / 15 = 100 kPa.
    EXPECT_DOUBLE_EQ(si.build().segment_arrays.undisturbed_shear_strength(7), 100.0);

    // A strength given is kept.
    FixtureLayer given{20, clay_point(0, 1.2)};
    // The cone resistance of the first case, which would give 2.0 ksf if it replaced the 1.2 ksf
    // entered.
    given.soil.cone_resistance = 30000;
    SoilFixture kept = SoilFixture::layered(true, {given});
    kept.cpt_flag(1);
    EXPECT_DOUBLE_EQ(kept.build().segment_arrays.undisturbed_shear_strength(7), 1.2);
}

TEST(SoilColumn, UserUnitValuesInKsfWithTheTensionFactor) {
    FixtureLayer e{60, clay_point(0, 1.0)};
    e.soil.user_skin_friction = 500;  // psf
    e.soil.user_end_bearing = 20000;
    SoilFixture english = SoilFixture::layered(true, {e});
    english.with([](Model& m) { m.run_options.tension_reduction_factor = 0.7; });
    const SegmentArrays& s = english.build().segment_arrays;
    // English input is in psf and is held in ksf after the tension factor: 500 / 1000 * 0.7 =
    // 0.35, and for the end bearing 20000 / 1000 * 0.7 = 14.0.
    EXPECT_NEAR(s.user_unit_skin_friction(10), 0.35, 1e-12);
    EXPECT_NEAR(s.user_unit_end_bearing(10), 14.0, 1e-12);

    FixtureLayer k{30, clay_point(0, 50, 8)};
    k.soil.user_skin_friction = 24;  // kPa
    SoilFixture si = SoilFixture::layered(false, {k});
    si.with([](Model& m) { m.run_options.tension_reduction_factor = 0.7; });
    // In SI the value passes through as entered, 24 kPa, although the factor of 0.7 is set here
    // too.
    EXPECT_DOUBLE_EQ(si.build().segment_arrays.user_unit_skin_friction(10), 24.0);
}

// ---- critical depth and capped stress ----

TEST(CriticalDepth, OptionOneCapsFromTheFirstSegmentPastTheLimit) {
    // 800 pcf: segment 4 ends at 3.2 ksf, segment 5 at 4.0 ksf.
    SoilFixture f = SoilFixture::uniform_sand(true, 32, 800, 0, 30);
    f.pile(24, 23, 20, 1).with([](Model& m) { m.run_options.critical_depth_option = 1; });
    Model& m = f.build();
    // Option 1 finds the depth itself: the bottom of the first segment whose bottom stress passes
    // the limit. Segment 4 with 3.2 ksf does not, segment 5 with 4.0 ksf does, so the depth is 5
    // ft.
    ASSERT_DOUBLE_EQ(m.run_options.critical_depth, 5.0);
    const SegmentArrays& s = m.segment_arrays;
    // The cap is built from the top of segment 4, entry 7, where the stress is 3 * 0.8 = 2.4 ksf,
    // and the remaining 2 ft down to the critical depth: 2.4 + 2 * 0.8 = 4.0 ksf.
    const double cap = s.effective_stress_profile(7) + (5.0 - s.top_depth(4)) * 800 / 1000;
    for (long j = 1; j <= 4; ++j) EXPECT_DOUBLE_EQ(capped_bottom(m, j), bottom_stress(m, j)) << j;
    for (long j = 5; j <= 30; ++j) {
        EXPECT_DOUBLE_EQ(capped_bottom(m, j), cap) << j;
        // The top of segment 5 lies at 4 ft, above the critical depth, and keeps its own 3.2 ksf;
        // tops are at the cap from segment 6 on.
        if (j > 5) {
            EXPECT_DOUBLE_EQ(s.capped_effective_stress_profile(2 * j - 1), cap) << j;
        }
    }
}

TEST(CriticalDepth, OptionOneInSiUsesItsLimit) {
    // 10 kN/m3: segment 16 ends at 160 kPa, segment 17 at 170 kPa.
    SoilFixture f = SoilFixture::uniform_sand(false, 32, 10, 0, 30);
    f.pile(600, 575, 20, 1).with([](Model& m) { m.run_options.critical_depth_option = 1; });
    Model& m = f.build();
    // Segment 17 is the first past the SI limit. Segment 25 would reach 250 kPa uncapped and is
    // held at 17 * 10 = 170 kPa.
    EXPECT_DOUBLE_EQ(m.run_options.critical_depth, 17.0);
    EXPECT_NEAR(capped_bottom(m, 25), 170.0, 1e-9);
}

TEST(CriticalDepth, OptionOneWithNoStressPastTheLimitCapsNothing) {
    SoilFixture f = SoilFixture::uniform_sand(true, 32, 50, 0, 60);  // 3.0 ksf at 60 ft
    f.pile(24, 23, 55, 1).with([](Model& m) {
        m.run_options.critical_depth_option = 1;
        m.run_options.critical_depth = 12;  // replaced by the search
    });
    Model& m = f.build();
    // The depth entered does not survive the search: finding nothing sets it to 0, and 0 here
    // stands for no cap, not for a cap at the ground.
    EXPECT_DOUBLE_EQ(m.run_options.critical_depth, 0.0);
    // 60 segments with two ends each give 120 entries, so tops are compared as well as bottoms.
    for (long e = 1; e <= 120; ++e) {
        EXPECT_DOUBLE_EQ(m.segment_arrays.capped_effective_stress_profile(e),
                         m.segment_arrays.effective_stress_profile(e)) << e;
    }
}

TEST(CriticalDepth, OptionTwoHoldsTheStressBelowTheGivenDepth) {
    SoilFixture f = SoilFixture::uniform_clay(true, 1, 60, 60);
    f.pile(24, 23, 55, 1).with([](Model& m) {
        m.run_options.critical_depth_option = 2;
        m.run_options.critical_depth = 20;
    });
    Model& m = f.build();
    // Above 20 ft the stress grows by 0.06 ksf per segment, and from there on it stays at 0.06 *
    // 20 = 1.2 ksf. Segment 20 ends exactly at the critical depth, where both rules give the same
    // value.
    for (long j = 1; j <= 19; ++j) EXPECT_NEAR(capped_bottom(m, j), 0.06 * j, 1e-12) << j;
    for (long j = 20; j <= 60; ++j) EXPECT_NEAR(capped_bottom(m, j), 1.2, 1e-12) << j;
}

// A plain walk from segment 2 for every segment: the reference answer for the
// capped stress.
double scanned_critical_stress(const Model& m, double zc) {
    const SegmentArrays& s = m.segment_arrays;
    const long n = s.segment_count;
    long first = 2;
    while (first < n && s.bottom_depth(first) < zc) ++first;
    const long above = first - 1;
    double added = (zc - s.top_depth(above)) * s.effective_unit_weight(above);
    if (m.english()) added /= 1000;
    return s.effective_stress_profile(2 * above - 1) + added;
}

TEST(CriticalDepth, TheCappedStressIsTheOneOfTheWalkAtEveryGivenDepth) {
    // Unit weights that change from layer to layer, so each segment carries its own stress.
    FixtureLayer upper{7, clay_point(0, 1.0, 55)}, middle{19, sand_point(0, 31, 70)}, lower{40, clay_point(0, 2.0, 62)};
    std::vector<double> depths = {-1, 0, 1.0E6, std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    for (double z = 0.5; z <= 41; z += 0.5) {
        depths.push_back(z);
        depths.push_back(std::nextafter(z, -1.0));
        depths.push_back(std::nextafter(z, 100.0));
    }
    for (bool english : {true, false}) {
        for (double zc : depths) {
            SoilFixture f = SoilFixture::layered(english, {upper, middle, lower});
            f.pile(english ? 24 : 600, english ? 23 : 575, 35, 1).with([zc](Model& m) {
                m.run_options.critical_depth_option = 2;
                m.run_options.critical_depth = zc;
            });
            Model& m = f.build();
            const SegmentArrays& s = m.segment_arrays;
            ASSERT_GE(s.segment_count, 30);
            const double capped = scanned_critical_stress(m, zc);
            for (long j = 2; j <= s.segment_count; ++j) {
                const double expected = s.bottom_depth(j) >= zc ? capped : s.effective_stress_profile(2 * j);
                EXPECT_EQ(capped_bottom(m, j), expected) << (english ? "english" : "si") << " depth " << zc
                                                         << " segment " << j;
            }
        }
    }
}

TEST(CriticalDepth, UnitCodeOtherThanOneOrTwoLeavesTheStressUncapped) {
    for (int code : {0, 3}) {
        // The fixture knows only English or SI, so code 0 starts from the English one and code 3
        // from the SI one, and the change below then puts the odd code in place.
        SoilFixture f = SoilFixture::uniform_clay(code < 1, 1, 60, 60);
        f.pile(24, 23, 55, 1).with([code](Model& m) {
            m.run_options.unit_system = code;
            // The same option and depth as in the test before, where they do cap the stress; the
            // unit code is what turns the cap off.
            m.run_options.critical_depth_option = 2;
            m.run_options.critical_depth = 20;
        });
        Model& m = f.build();
        for (long e = 1; e <= 120; ++e) {
            EXPECT_DOUBLE_EQ(m.segment_arrays.capped_effective_stress_profile(e),
                             m.segment_arrays.effective_stress_profile(e)) << code << " " << e;
        }
    }
}

// A friction angle and the critical depth it leads to under option 0, where the program derives
// the depth from the pile diameter.
struct DiameterCase {
    double friction_angle;
    double critical_depth;  // ft, for a 24-in pile
};

class DiameterCriticalDepth : public ::testing::TestWithParam<DiameterCase> {};

TEST_P(DiameterCriticalDepth, OptionZeroCapsAtTenFifteenOrTwentyDiameters) {
    const DiameterCase c = GetParam();
    SoilFixture f = SoilFixture::uniform_sand(true, c.friction_angle, 60, 0, 60);
    f.pile(24, 23, 55, 1);
    Model& m = f.build();
    const long below = static_cast<long>(c.critical_depth) + 1;
    EXPECT_NEAR(capped_bottom(m, below + 5), 0.06 * c.critical_depth, 1e-12);
    EXPECT_NEAR(capped_bottom(m, below - 2), 0.06 * (below - 2), 1e-12);
    EXPECT_NEAR(m.soil_column_work.carried_critical_depth, c.critical_depth, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(ByAngle, DiameterCriticalDepth,
                         ::testing::Values(DiameterCase{30, 20}, DiameterCase{33, 30}, DiameterCase{35.9, 30},
                                           DiameterCase{36, 40}));

TEST(CriticalDepth, OptionZeroClayAboveSandUsesTheSandSeed) {
    // Clay to 10 ft over sand of 30 degrees: 10 diameters of a 12-in pile.
    FixtureLayer clay{10, clay_point(0, 1.0)};
    FixtureLayer sand{30, sand_point(0, 30)};
    SoilFixture f = SoilFixture::layered(true, {clay, sand});
    // Ten diameters of a 1 ft pile are 10 ft, measured from the ground and not from the top of the
    // sand, so the cap begins just at the layer boundary.
    f.pile(12, 11, 35, 1);
    Model& m = f.build();
    // The clay above keeps its own stress up to 0.06 * 10 = 0.6 ksf, and the sand below is held at
    // that value down to segment 30, which would otherwise reach 1.8 ksf.
    EXPECT_NEAR(capped_bottom(m, 9), 0.54, 1e-12);
    EXPECT_NEAR(capped_bottom(m, 10), 0.6, 1e-12);
    EXPECT_NEAR(capped_bottom(m, 30), 0.6, 1e-12);
}

TEST(SoilColumn, SecondPassRepeatsTheFirst) {
    SoilFixture f = SoilFixture::uniform_sand(true, 0, 120, 12, 40);
    f.pile(24, 23, 35, 1);
    Model& m = f.build();
    // A copy and not a reference, since the second pass writes into the same arrays.
    const SegmentArrays first = m.segment_arrays;
    soil_discretisation(m);
    // The whole data is compared for exact equality. Angles derived from blow counts are the
    // sensitive part: the second pass starts with arrays that already hold them and must still
    // arrive at the same values.
    EXPECT_EQ(m.segment_arrays.friction_angle.data, first.friction_angle.data);
    EXPECT_EQ(m.segment_arrays.capped_effective_stress_profile.data, first.capped_effective_stress_profile.data);
}
