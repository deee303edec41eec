// FUGRO and UWA side friction on hand-built segment columns: the worked
// examples, the compression and tension forms, the clay rule's record and the
// finite guards.
#include <gtest/gtest.h>

#include <cmath>

#include "capacity/methods.hpp"
#include "support/hand_column.hpp"

using namespace kerop;
using kerop::testing::HandColumn;
using kerop::testing::HandSegment;
using kerop::testing::example_sand;

namespace {

using Method = void (*)(Model&, textio::RecordSink&);
constexpr int compression = 2;
constexpr int tension = 1;


// SI pipe 914 mm, two 10 m segments, TL 10 m + above_tip: segment 2's top lies
// above_tip metres above the pile tip. Returns the column after the method.
HandColumn run(Method method, double above_tip, int loading, const HandSegment& s = example_sand(),
               double ide = 864) {
    HandColumn c(false, 914, ide, 10 + above_tip, 10);
    c.add(s).add(s);
    c.model().run_options.loading_type = loading;
    method(c.model(), c.files().report);
    return c;
}

// Friction at the top (end 1) or bottom (end 2) of segment 2.
double segment2(HandColumn& c, int end) { return c.model().segment_end_arrays.unit_friction_top_bottom(2 + end); }

}  // namespace

TEST(FugroSand, SiWorkedExamples) {
    struct Case {
        double above_tip;
        int loading;
        double top, bottom;
    } cases[] = {{10, compression, 18.16, 18.25}, {10, tension, 12.61, 12.79}, {0.3, compression, 115.58, 116.13}};
    for (const Case& k : cases) {
        HandColumn c = run(compute_fugro_side_friction, k.above_tip, k.loading);
        EXPECT_NEAR(segment2(c, 1), k.top, 0.005) << k.above_tip << " " << k.loading;
        EXPECT_NEAR(segment2(c, 2), k.bottom, 0.005) << k.above_tip << " " << k.loading;
    }
}

TEST(FugroSand, CompressionFormsMeetAtFourAndFallLinearlyBelow) {
    // R* = 149.08 mm: h/R* = 4 at h = 596.3 mm.
    const double rstar = 914.0 / 2 * std::sqrt(1 - std::pow(864.0 / 914, 2));
    const double at_four = 4 * rstar / 1000;
    HandColumn above = run(compute_fugro_side_friction, at_four * (1 + 1e-9), compression);
    HandColumn at = run(compute_fugro_side_friction, at_four, compression);
    HandColumn half = run(compute_fugro_side_friction, at_four / 2, compression);
    EXPECT_NEAR(segment2(above, 1), segment2(at, 1), 1e-6);
    EXPECT_NEAR(segment2(half, 1), segment2(at, 1) / 2, 1e-9);
}

TEST(FugroSand, AtTheTipCompressionVanishesAndTensionKeepsFourToTheMinus085) {
    HandColumn c = run(compute_fugro_side_friction, 0, compression);
    HandColumn t = run(compute_fugro_side_friction, 0, tension);
    EXPECT_LT(segment2(c, 1), 1e-5);  // h floored at 0.00001 mm
    const double expected = sp(0.045f) * 10000 * std::pow(1.0, sp(0.15f)) * std::pow(4.0, sp(-0.85f));
    EXPECT_NEAR(segment2(t, 1), expected, 1e-9);
}

TEST(FugroSand, InnerDiameterAtOrAboveOutsideGivesZeroFriction) {
    for (double ide : {914.0, 950.0}) {
        for (int loading : {compression, tension}) {
            HandColumn c = run(compute_fugro_side_friction, 10, loading, example_sand(), ide);
            EXPECT_EQ(segment2(c, 1), 0.0) << ide;
            EXPECT_EQ(segment2(c, 2), 0.0) << ide;
        }
    }
}

TEST(UwaSand, SiWorkedExampleCompressionAndTension) {
    HandColumn c = run(compute_uwa_side_friction, 10, compression);
    EXPECT_NEAR(segment2(c, 1), 35.26, 0.005);
    EXPECT_NEAR(segment2(c, 2), 35.36, 0.005);
    HandColumn t = run(compute_uwa_side_friction, 10, tension);
    EXPECT_NEAR(segment2(t, 1), 26.44, 0.005);
    EXPECT_NEAR(segment2(t, 2), 26.52, 0.005);
}

TEST(UwaSand, ClosedSectionHasAreaRatioOneAndTheTipZoneTakesTwoDiameters) {
    // Closed, within two diameters of the tip: s = 0.03 qc 2^-0.5.
    HandSegment s = example_sand();
    s.p0_top = 0;  // q1 floored at 1.0E-7 inside the root
    HandColumn c = run(compute_uwa_side_friction, 0.5, compression, s, 0);
    const double q1 = 100 / std::sqrt(sp(1.0E-7f));
    const double g = 185 * 10000 * std::pow(q1, -0.75);
    const double expected = (sp(0.03f) * 10000 * std::pow(2.0, -0.5) + g * sp(0.08f) / 914) *
                            std::tan(30 / sp(57.2958f));
    EXPECT_NEAR(segment2(c, 1), expected, 1e-9);
}

TEST(UwaSand, OutsideTheDomainTheFrictionStaysFinite) {
    HandSegment no_qc = example_sand();
    no_qc.cone_resistance = 0;  // no profile, no blow count: qc = 0
    HandColumn zero = run(compute_uwa_side_friction, 10, compression, no_qc);
    EXPECT_EQ(segment2(zero, 1), 0.0);
    EXPECT_EQ(segment2(zero, 2), 0.0);
    // IDe above OD: no radial stress, the dilation term remains.
    HandColumn wide = run(compute_uwa_side_friction, 10, compression, example_sand(), 950);
    EXPECT_TRUE(std::isfinite(segment2(wide, 1)));
    EXPECT_GT(segment2(wide, 1), 0.0);
    EXPECT_LT(segment2(wide, 1), 35.26);
}

TEST(FugroAndUwa, ClayRuleRecordAndColumns) {
    struct Case {
        Method method;
        MethodIndex plug;
        FlagOrder saved;
    } cases[] = {{compute_fugro_side_friction, MethodIndex::fugro, FlagOrder::fugro},
                 {compute_uwa_side_friction, MethodIndex::uwa, FlagOrder::uwa}};
    for (const Case& k : cases) {
        HandSegment clay;
        clay.soil_type = silt;  // silt takes the clay rule too
        clay.su = 40;
        clay.su_remolded = 20;
        clay.blow_count_or_ysr = 2;
        clay.plasticity_index = -1;
        clay.p0_top = 50;
        clay.p0_bottom = 60;
        HandColumn c = run(k.method, 10, compression, clay);
        EXPECT_EQ(c.report(), " ERROR - NO DATA FOUND FOR PLASTIC INDEX.\r\n"
                              " ERROR - NO DATA FOUND FOR PLASTIC INDEX.\r\n");
        const Model& m = c.model();
        for (long e = 1; e <= 4; ++e) {
            EXPECT_DOUBLE_EQ(m.method_result_columns.plug_unit_friction(e, k.plug),
                             m.segment_end_arrays.unit_friction_top_bottom(e));
        }
        // The same rule as ICP/MTD: the 34-degree value of the worked segment.
        HandColumn icp = run(compute_icp_side_friction, 10, compression, clay);
        EXPECT_DOUBLE_EQ(segment2(c, 1), segment2(icp, 1));
        EXPECT_DOUBLE_EQ(m.method_result_columns.saved_capacity_curves(3, k.saved),
                         m.capacity_rows.cumulative_side_capacity(3));
    }
}
