// NGI side friction on hand-built segment columns: the worked examples, the
// clay bands and their plug column, the sand factors and the finite guards.
#include <gtest/gtest.h>

#include <cmath>

#include "capacity/methods.hpp"
#include "support/hand_column.hpp"

using namespace kerop;
using kerop::testing::HandColumn;
using kerop::testing::HandSegment;

namespace {

// The stress is the same at both ends, so the two ends of a segment should give equal friction.
// The defaults are SI values in kPa.
HandSegment sand_segment(double qc = 10000, double p0 = 100) {
    HandSegment s;
    s.soil_type = sand;
    s.cone_resistance = qc;
    s.p0_top = p0;
    s.p0_bottom = p0;
    return s;
}

// A negative sur reuses su as the remolded strength; a sur of 0 counts as a real strength of zero.
HandSegment clay_segment(double su, double p0, double pi, double sur = -1) {
    HandSegment c;
    c.soil_type = clay;
    c.su = su;
    c.su_remolded = sur < 0 ? su : sur;
    c.plasticity_index = pi;
    c.p0_top = p0;
    c.p0_bottom = p0;
    return c;
}

// Pile 914 mm (or 36 in) of TL 10 in two segments of 5: segment 2's top lies
// at half the pile length.
struct Ngi {
    HandColumn c;
    // The friction is computed once, here, after the loading and pile type are set, so a later
    // change to the model does not reach f or plug. Ends 1 and 2 are the first segment's top and
    // bottom, ends 3 and 4 the second's. An ide of 0 stands for a closed tip.
    explicit Ngi(const HandSegment& s, double ide = 864, bool english = false, int loading = 2, int pile_type = 1)
        : c(english, english ? 36 : 914, ide, 10, 5) {
        c.add(s).add(s);
        c.model().run_options.loading_type = loading;
        c.model().pile_geometry.pile_type = pile_type;
        compute_ngi_side_friction(c.model());
    }
    double f(long e) { return c.model().segment_end_arrays.unit_friction_top_bottom(e); }
    double plug(long e) { return c.model().method_result_columns.plug_unit_friction(e, MethodIndex::ngi); }
};

}  // namespace

TEST(NgiSand, SiWorkedExampleOpenAndClosedTip) {
    Ngi open(sand_segment(), 864);
    EXPECT_NEAR(open.f(3), 42.82, 0.005);
    EXPECT_DOUBLE_EQ(open.f(3), open.f(4));  // same stress at both ends
    Ngi closed(sand_segment(), 0);
    EXPECT_NEAR(closed.f(3), 68.52, 0.005);
    // The closed tip multiplies the open pipe's friction by 1.6: 42.82 becomes 68.52.
    EXPECT_NEAR(closed.f(3) / open.f(3), sp(1.6f), 1e-12);
}

TEST(NgiSand, LoadAndMaterialFactors) {
    // Dividing by this reference cancels depth, stress and density, leaving the factors alone. The
    // reference itself contains the 1.3 of loading type 2, so loading type 1 shows up as 1 / 1.3.
    const double steel = Ngi(sand_segment()).f(3);
    struct Case {
        int loading, pile_type;
        double factor;
    } cases[] = {{1, 1, 1 / sp(1.3f)}, {2, 2, sp(1.2f)}, {2, 3, sp(1.2f)}, {2, 4, 1.0}, {1, 2, sp(1.2f) / sp(1.3f)}};
    for (const Case& k : cases) {
        Ngi n(sand_segment(), 864, false, k.loading, k.pile_type);
        EXPECT_NEAR(n.f(3) / steel, k.factor, 1e-12) << k.loading << " " << k.pile_type;
        // In sand the plug column repeats the outer friction, factors included.
        EXPECT_DOUBLE_EQ(n.plug(3), n.f(3));
    }
}

// Sand friction scales with the depth of the segment's top over the pile length. The first segment
// starts at depth 0, so its bottom end carries none either, and row 2, which reads that end, is
// zero too.
TEST(NgiSand, SurfaceSegmentCarriesNoFriction) {
    Ngi n(sand_segment());
    EXPECT_EQ(n.f(1), 0.0);
    EXPECT_EQ(n.f(2), 0.0);
    EXPECT_EQ(n.c.model().capacity_rows.unit_side_friction(2), 0.0);
}

TEST(NgiSand, LowConeResistanceTakesTheDensityFloor) {
    // qc below 22 sqrt(pa p0) = 2200 kPa: Dr' = 0.20001 (SI), 0.200001 (English).
    Ngi si(sand_segment(1000));
    // With p0 equal to pa the stress term is 1 and drops out. The 0.5 is the depth ratio of
    // segment 2 and the 1.3 belongs to loading type 2, giving about 2.72 kPa.
    const double si_expected = 100 * sp(2.1f) * std::pow(sp(0.20001f) - sp(0.1f), sp(1.7f)) * 0.5 * sp(1.3f);
    EXPECT_NEAR(si.f(3), si_expected, 1e-9);
    // English, no cone resistance at all (qc = 0, ln of zero).
    Ngi english(sand_segment(0, 2), 35, true);
    const double pa = sp(2.0885546f);
    // Here p0 is 2 ksf against a pa of 2.0886, so the fourth root of their ratio, about 0.99, has
    // to stay in.
    const double en_expected = pa * sp(2.1f) * std::pow(sp(0.200001f) - sp(0.1f), sp(1.7f)) *
                               std::pow(2 / pa, 0.25) * 0.5 * sp(1.3f);
    EXPECT_NEAR(english.f(3), en_expected, 1e-12);
}

TEST(NgiSand, ZeroStressAtBothEndsGivesZeroFriction) {
    Ngi n(sand_segment(10000, 0));
    EXPECT_EQ(n.f(3), 0.0);
    EXPECT_EQ(n.f(4), 0.0);
}

TEST(NgiSand, EnglishFloorsTheTopStressAfterwards) {
    Ngi n(sand_segment(200000, 0), 35, true);
    EXPECT_DOUBLE_EQ(n.c.model().segment_arrays.effective_stress_profile(3), sp(1.0E-8f));
    // The order matters: the fourth root of 1e-8 / 2.0886 is still about 0.008, so flooring first
    // would leave a friction above zero.
    EXPECT_EQ(n.f(3), 0.0);  // computed with the stress before the floor
}

TEST(NgiClay, SiWorkedExample) {
    Ngi n(clay_segment(50, 100, 30));
    // psi = 50 / 100 = 0.5 lies in the middle band: a = 0.786, alpha = 0.786 + 0.25 x (0.616 -
    // 0.786) / 0.75 = 0.729, and 0.729 x 50 = 36.46.
    EXPECT_NEAR(n.f(1), 36.46, 0.005);
    EXPECT_DOUBLE_EQ(n.f(1), n.f(2));
}

TEST(NgiClay, BandEdgesAndLowPlasticity) {
    // psi = 1.0 belongs to the middle band with alpha 0.5.
    EXPECT_NEAR(Ngi(clay_segment(100, 100, 30)).f(1), 50.0, 1e-9);
    // psi = 0.25: alpha = a = 0.32 (PI'' - 10)^0.3, above g.
    const double a30 = sp(0.32f) * std::pow(20.0, sp(0.3f));
    // The bands meet here: 0.32 x 25 equals 0.08 x 100, so the lower band would give the same
    // 19.65 kPa.
    EXPECT_NEAR(Ngi(clay_segment(25, 100, 30)).f(1), a30 * 25, 1e-9);
    // PI <= 12 in the middle band: PI'' = 12.000001, a about 0.394.
    const double a12 = sp(0.32f) * std::pow(sp(12.000001f) - 10, sp(0.3f));
    EXPECT_NEAR(a12, 0.394, 0.0005);
    EXPECT_NEAR(Ngi(clay_segment(25, 100, 5)).f(1), a12 * 25, 1e-9);
    // psi < 0.25 does not depend on su.
    EXPECT_DOUBLE_EQ(Ngi(clay_segment(10, 100, 30)).f(1), Ngi(clay_segment(20, 100, 30)).f(1));
    // Only p0 and PI enter below 0.25, so su 10 and su 20 both give 19.65 kPa.
    EXPECT_NEAR(Ngi(clay_segment(10, 100, 30)).f(1), sp(0.08f) * 100 * std::pow(20.0, sp(0.3f)), 1e-9);
}

TEST(NgiClay, PlugColumnInEveryBand) {
    // g is a lower bound set by p0 and PI alone, about 15.6 kPa here. The band is picked with the
    // undisturbed su, then alpha multiplies the remolded strength: su 50 and sur 40 give 0.729 x
    // 40 = 29.2, above g. With su 10 and sur 8, a x 8 = 6.3 falls below g, so g holds.
    const double g = sp(0.06f) * 100 * std::pow(30.0 - 12, sp(0.33f));
    const double a = sp(0.32f) * std::pow(30.0 - 10, sp(0.3f));
    struct Case {
        double su, sur, plug;
    } cases[] = {
        {50, 40, std::max(g, (a + 0.25 * (0.5 * std::pow(0.5, sp(-0.3f)) - a) / 0.75) * 40)},  // middle band
        {200, 150, std::max(g, 0.5 * std::pow(2.0, sp(-0.3f)) * 150)},                       // psi above 1
        {10, 1, g},                                                                          // psi below 0.25
        {10, 8, std::max(g, a * 8)},
    };
    for (const Case& k : cases) {
        Ngi n(clay_segment(k.su, 100, 30, k.sur));
        EXPECT_NEAR(n.plug(1), k.plug, 1e-9) << k.su << " " << k.sur;
        EXPECT_DOUBLE_EQ(n.plug(2), n.plug(1));
    }
}

TEST(NgiClay, TipFactorOnlyInEnglishRuns) {
    // English, open tip: 0.8 + 0.2 psi^0.5 times the closed tip's friction.
    Ngi open(clay_segment(1.0, 2.0, 30), 35, true);
    Ngi closed(clay_segment(1.0, 2.0, 30), 0, true);
    // psi = 1 / 2, so the open tip keeps 0.8 + 0.2 x 0.707 = 0.941 of the closed tip's friction.
    EXPECT_NEAR(open.f(1) / closed.f(1), sp(0.8f) + sp(0.2f) * std::sqrt(0.5), 1e-12);
    // SI: no tip factor in clay.
    EXPECT_DOUBLE_EQ(Ngi(clay_segment(50, 100, 30), 864).f(1), Ngi(clay_segment(50, 100, 30), 0).f(1));
}

TEST(NgiClay, TensionLeavesClayUnchangedAndStressIsFloored) {
    EXPECT_DOUBLE_EQ(Ngi(clay_segment(50, 100, 30), 864, false, 1).f(1), Ngi(clay_segment(50, 100, 30)).f(1));
    Ngi zero(clay_segment(50, 0, 30));
    // psi divides su by this stress, so the floor turns a division by zero into a huge but finite
    // ratio.
    EXPECT_DOUBLE_EQ(zero.c.model().segment_arrays.effective_stress_profile(4), sp(1.0E-10f));
    EXPECT_TRUE(std::isfinite(zero.f(3)));
}

TEST(NgiMethod, RowsSavedColumnWithoutTensionScaling) {
    HandColumn c(false, 914, 864, 10, 5);
    c.add(clay_segment(50, 100, 30)).add(sand_segment());
    Model& m = c.model();
    m.run_options.loading_type = 1;
    m.run_options.tension_reduction_factor = 0.5;
    compute_ngi_side_friction(m);
    const CapacityRows& r = m.capacity_rows;
    const auto& f = m.segment_end_arrays.unit_friction_top_bottom;
    EXPECT_DOUBLE_EQ(r.unit_side_friction(2), f(2));
    EXPECT_DOUBLE_EQ(r.unit_side_friction(3), f(4));
    const double perimeter = sp(3.14159f) * 914 / 1000;
    // A row takes the bottom end of the segment above it, and a segment's side averages its two
    // rows. Segment 2 therefore averages f(2) and f(4), not its own top end f(3). With 36.46 in
    // the clay and 42.82 / 1.3 = 32.94 in the sand, the sum is about 1022 kN; the reduction factor
    // of 0.5 would halve it.
    const double side = ((f(1) + f(2)) / 2 + (f(2) + f(4)) / 2) * 5 * perimeter;
    EXPECT_NEAR(r.cumulative_side_capacity(3), side, 1e-9);
    EXPECT_DOUBLE_EQ(m.method_result_columns.saved_capacity_curves(3, FlagOrder::ngi), side);
}
