// The t-z shapes, the USACE sand stiffness, the q-w shapes and the section
// stiffness table.
#include <gtest/gtest.h>

#include <cmath>

#include "settlement/tip_curve.hpp"
#include "settlement/tz_curves.hpp"
#include "support/settlement_case.hpp"

namespace kerop {
namespace {

using testing::SettlementCase;

struct TzCase {
    const char* name;
    bool english;
    int method;       // load_transfer_method
    bool sand;
    // Length unit follows the run: the maker scales its movements by this value, so 0.6 m puts the
    // last general clay point at 0.2 x 0.6 = 0.12 m.
    double od;        // in / m as held
    double f;         // psi / kPa
    double phi;
    int point;
    double z, t;
};

// Each row checks one point of a ten-point curve. General clay peaks at 0.01 OD (0.12 in for 12
// in) and then drops to 0.9 of the peak; the USACE rows have movements fixed in inches,
// independent of OD.
TEST(TzCurves, ShapesByKindMethodAndUnits) {
    const double m_per_in = 1 / 39.37;
    // USACE sand, English, F 10 psi, phi 30: t = z / (z / 1440 + 1 / 8666.6) psf.
    const double k30 = 6000 + 1333.3 * 2;
    // Starts with slope k and approaches tmax without reaching it. For z = 0.5 in, tmax = 1440 psf
    // and k = 8666.6 the result is 1080.8 psf, or 7.51 psi. SI rows go through psf and back with
    // 20.89 psf per kPa.
    auto hyperbola = [&](double z, double tmax, double k) { return z / (z / tmax + 1 / k); };
    const TzCase cases[] = {
        {"general clay peak", true, 1, false, 12, 10, 0, 6, 0.12, 10},
        {"general clay falls back", true, 4, false, 12, 10, 0, 7, 0.24, 9},
        {"general clay last", true, 9, false, 12, 10, 0, 10, 2.4, 9},
        {"general clay si", false, 1, false, 0.6, 50, 0, 10, 0.12, 45},
        {"usace clay", true, 2, false, 12, 10, 0, 6, 0.08, 10},
        {"usace clay si last", false, 2, false, 0.6, 50, 0, 10, 10 * m_per_in, 46.5},
        {"general sand peak", true, 3, true, 12, 10, 0, 8, 0.1, 10},
        {"general sand rising", true, 3, true, 12, 10, 0, 4, 0.04, 4},
        {"general sand si last", false, 6, true, 0.6, 50, 0, 10, 2 * m_per_in, 50},
        {"usace sand", true, 2, true, 12, 10, 30, 9, 0.5, hyperbola(0.5, 1440, k30) / 144},
        {"usace sand last", true, 2, true, 12, 10, 30, 10, 10, hyperbola(10, 1440, k30) / 144},
        {"usace sand si", false, 2, true, 0.6, 50, 40, 9, 0.5 * m_per_in,
         hyperbola(0.5, 50 * 20.89, 18000) / 20.89},
        {"usace sand zero friction", true, 2, true, 12, 0, 30, 9, 0.5, 0},
        {"general clay zero friction", true, 1, false, 12, 0, 0, 6, 0.12, 0},
    };
    for (const TzCase& c : cases) {
        SettlementCase sc(c.english);
        sc.m.run_options.load_transfer_method = c.method;
        sc.m.pile_geometry.OD = c.od;
        // The makers read friction and friction angle from the node whose index they get and write
        // the curve into that same node, so both values must be set before the call.
        TzNode& node = sc.m.settlement.tz_node(3);
        node.peak_unit_friction = c.f;
        node.node_friction_angle = c.phi;
        if (c.sand) make_sand_tz_curve(sc.m, 3);
        else make_clay_tz_curve(sc.m, 3);
        EXPECT_EQ(node.tz_curve.tz_movement(1), 0.0) << c.name;
        EXPECT_EQ(node.tz_curve.tz_transfer(1), 0.0) << c.name;
        EXPECT_NEAR(node.tz_curve.tz_movement(c.point), c.z, 1e-6 * c.z) << c.name;
        // The added 1e-12 keeps the tolerance above zero for the zero-friction rows, where the
        // hyperbola would divide by tmax = 0 and the transfer must still come out as 0.
        EXPECT_NEAR(node.tz_curve.tz_transfer(c.point), c.t, 1e-5 * std::fabs(c.t) + 1e-12) << c.name;
    }
}

// The stiffness is flat up to 28, from 31 to 32, from 34 to 35 and above 38 degrees, with ramps of
// 1333.3 per degree between. At 33 degrees it is 10000 + 1333.3 = 11333.3. The angles 31, 34 and
// 38 still belong to their ramps, which is why 34 gives 12666.6 and 34.5 already 14000.
TEST(TzCurves, UsaceSandStiffnessByFrictionAngle) {
    struct Case { double phi, k; };
    for (const Case c : {Case{20, 6000}, Case{28, 6000}, Case{30, 8666.6}, Case{31, 9999.9}, Case{31.5, 10000},
                         Case{32, 10000}, Case{33, 11333.3}, Case{34, 12666.6}, Case{34.5, 14000},
                         Case{35, 14000}, Case{36, 15333.3}, Case{38, 17999.9}, Case{38.5, 18000}}) {
        // The tolerance has to stay below 0.1, or the ramp end 9999.9 could not be told from the
        // plateau 10000.
        EXPECT_NEAR(usace_sand_stiffness(c.phi), c.k, 1e-3) << c.phi;
    }
}

struct QwCase {
    const char* name;
    bool english;
    int method;
    int tip_soil;     // soil type of the points at and below the tip
    double phi;       // friction angle of the march nodes
    // Replaces the critical movement zc of the USACE sand and silt curve; 0 means none is given.
    // The general and the USACE clay curves are expected to ignore it.
    double override_value;
    int point;
    double movement, load;  // load as a multiple of the tip capacity
};

TEST(TipCurve, ShapesByMethodAndTipSoil) {
    const QwCase cases[] = {
        {"general", true, 1, 1, 30, 0, 5, 0.13, 0.5},
        {"general full at 0.1 OD", true, 1, 1, 30, 0, 8, 1.0, 1},
        {"general to 0.2 OD", true, 1, 1, 30, 0, 10, 2.0, 1},
        {"general ignores override", true, 3, 1, 30, 0.25, 10, 2.0, 1},
        {"usace sand 4 zc carries twice", true, 2, 1, 30, 0, 10, 2, 2},
        {"usace sand phi 35", true, 2, 1, 35, 0, 10, 2, std::pow(4.0, 0.333)},
        {"usace sand phi 40", true, 2, 1, 40, 0, 10, 2, std::pow(4.0, 0.25)},
        {"usace silt with override", true, 2, 3, 30, 0.25, 10, 2, std::sqrt(8.0)},
        {"usace clay half at 0.01 OD", true, 2, 2, 30, 0, 6, 0.1, 0.5},
        {"usace clay", true, 2, 2, 30, 0, 7, 0.2, 0.5 * std::sqrt(2.0)},
        {"usace clay full from 0.04 OD", true, 2, 2, 30, 0.25, 8, 0.5, 1},
        {"usace sand si", false, 2, 1, 30, 0, 10, 2 / 39.37, 2},
    };
    for (const QwCase& c : cases) {
        // OD 10 in (254 mm): zc = 0.5 in without override.
        SettlementCase sc(c.english, c.english ? 10 : 254, c.english ? 9 : 230, 10);
        sc.rows(1, [](double) { return 0.0; }, 100)
            .point(0, c.tip_soil, c.phi).point(20, c.tip_soil, c.phi);
        sc.m.run_options.load_transfer_method = c.method;
        // The fixture takes the SI diameter in mm, while the curve maker works with metres, so the
        // held value is set here.
        if (!c.english) sc.m.pile_geometry.OD = 0.254;
        sc.m.segment_arrays.segment_count = 10;
        sc.m.segment_arrays.tip_curve_override(10) = c.override_value;  // segment 11 reads the last
        SettlementRecords& s = sc.m.settlement;
        s.march_node_count = sc.m.capacity_rows.printed_row_count;
        // The sand exponent comes from the node before the last one, so the node count has to be
        // set first and the angle goes to that node.
        s.tz_node(s.march_node_count - 1).node_friction_angle = c.phi;
        make_tip_curve(sc.m);
        // The tip capacity of 100 given to the fixture is held times 1000 in English runs and
        // unchanged in SI runs.
        const double full = c.english ? 100000 : 100;
        EXPECT_EQ(s.qw_movement(1), 0.0);
        EXPECT_EQ(s.qw_load(1), 0.0);
        EXPECT_NEAR(s.qw_movement(c.point), c.movement, 1e-6 * c.movement) << c.name;
        EXPECT_NEAR(s.qw_load(c.point) / full, c.load, 1e-5) << c.name;
    }
}

// A pile given without a diameter (an H-pile) has no scale for the USACE tip
// curve: every point after the first carries the full load instead of infinity.
TEST(TipCurve, UsaceCurveWithoutADiameterStaysFinite) {
    // Both soil types are run because each has its own scale, 0.05 OD for sand and 0.04 OD for
    // clay, and both become zero here.
    for (int tip_soil : {1, 2}) {
        SettlementCase sc(true, 0, 0, 10);
        sc.rows(1, [](double) { return 0.0; }, -20).point(0, tip_soil, 30).point(20, tip_soil, 30);
        sc.m.run_options.load_transfer_method = 2;
        sc.m.settlement.march_node_count = sc.m.capacity_rows.printed_row_count;
        make_tip_curve(sc.m);
        // The capacity of -20 must keep its sign, giving -20000 at each of these points.
        for (int p = 2; p <= 10; ++p) EXPECT_EQ(sc.m.settlement.qw_load(p), -20000.0) << tip_soil << " " << p;
    }
}

// A tip at 10 ft sits exactly on the second point and takes its type, so the depth comparison
// includes equality. A tip at 15 ft takes the point at 20 ft, and one at 25 ft, below the last
// point, still gets type 1.
TEST(TipCurve, TipSoilTypeIsThatOfTheFirstPointAtOrBelowTheTip) {
    struct Case { double tl; int type; };
    for (const Case c : {Case{5, 2}, Case{10, 2}, Case{15, 1}, Case{25, 1}}) {
        SettlementCase sc(true, 12, 11, c.tl);
        sc.rows(1, [](double) { return 0.0; }, 1).point(0, 1, 30).point(10, 2, 0).point(20, 1, 30);
        make_tip_curve(sc.m);
        EXPECT_EQ(sc.m.settlement.tip_soil_type, c.type) << c.tl;
    }
}

TEST(SectionStiffness, OneSectionFromTheAreaInputsOrATable) {
    struct Case { const char* name; double tip_area, cross_section, ae; };
    // The area uses the float 0.7854f because EXPECT_DOUBLE_EQ accepts only a few units in the
    // last place, and the double 0.7854 differs by more.
    const double ring = sp(0.7854f) * (144 - 121) * 29000000;
    // A tip area is given in square feet, so 0.5 becomes 72 square inches. A cross-section area is
    // already in square inches and takes precedence when both are set.
    for (const Case c : {Case{"ring", 0, 0, ring}, Case{"tip area ft2", 0.5, 0, 72.0 * 29000000},
                         Case{"cross-section wins", 0.5, 20, 20.0 * 29000000}}) {
        SettlementCase sc(true, 12, 11, 10);
        sc.m.pile_geometry.PSL = 2;
        sc.m.pile_geometry.tip_area = c.tip_area;
        sc.m.pile_geometry.cross_section_area = c.cross_section;
        make_section_stiffness(sc.m);
        const SettlementRecords& s = sc.m.settlement;
        EXPECT_EQ(s.section_count, 1) << c.name;
        // Stick-up counts towards the length: (10 + 2) ft x 12 = 144 in.
        EXPECT_EQ(s.pile_length, 144.0);
        EXPECT_DOUBLE_EQ(axial_stiffness_at(s, 0), c.ae) << c.name;
        EXPECT_DOUBLE_EQ(axial_stiffness_at(s, 100), c.ae) << c.name;
    }
    SettlementCase sc(true, 12, 11, 10);
    PileGeometry& g = sc.m.pile_geometry;
    // Selects the area table in place of the single area inputs.
    g.area_option = 2;
    g.area_row_count = 2;
    g.area_table_distance(1) = 0;  g.area_table_area(1) = 10;
    g.area_table_distance(2) = 5;  g.area_table_area(2) = 30;
    make_section_stiffness(sc.m);
    EXPECT_EQ(sc.m.settlement.section_count, 2);
    // Table distances are in feet but lookups are in inches: row 2 lies at 60 in, so 30 in is
    // halfway between areas 10 and 30. Beyond the last row its area holds.
    EXPECT_DOUBLE_EQ(axial_stiffness_at(sc.m.settlement, 30), 20.0 * 29000000);
    EXPECT_DOUBLE_EQ(axial_stiffness_at(sc.m.settlement, 100), 30.0 * 29000000);
}

}  // namespace
}  // namespace kerop
