// ICP clay rule and ICP/MTD side friction on hand-built segment columns: the
// worked examples of the rules, the plasticity-index record and the finite
// guards outside the formulas' domains.
#include <gtest/gtest.h>

#include <cmath>

#include "capacity/cpt_side_rules.hpp"
#include "capacity/icp_clay_rule.hpp"
#include "capacity/methods.hpp"
#include "support/hand_column.hpp"

using namespace kerop;
using kerop::testing::HandSegment;
using kerop::testing::example_sand;
using kerop::testing::HandColumn;

namespace {

constexpr const char* pi_record = " ERROR - NO DATA FOUND FOR PLASTIC INDEX.\r\n";

HandSegment example_clay(double ysr) {
    HandSegment c;
    c.soil_type = clay;
    c.su = 40;
    c.su_remolded = 20;
    c.blow_count_or_ysr = ysr;
    c.plasticity_index = 20;
    c.p0_top = 50;
    c.p0_bottom = 60;
    return c;
}


// SI pipe 914 x 864 mm, 10 m long in 10 m rows: segment 1 lies 10 m above the
// tip, segment 2 at the tip.
HandColumn example_column(const HandSegment& first, const HandSegment& second) {
    HandColumn c(false, 914, 864, 10, 10);
    c.add(first).add(second);
    return c;
}

double friction(const Model& m, long e) { return m.segment_end_arrays.unit_friction_top_bottom(e); }

}  // namespace

TEST(IcpDeltaFromPi, TablePointsBetweenAndBeyond) {
    struct Case {
        double pi, delta;
    } cases[] = {{-3, 34.0}, {0, 34.0}, {2.5, 33.0}, {20, 24.5}, {47.5, 14.949999809265137}, {80, 8.5}, {100, 8.5}};
    for (const Case& c : cases) EXPECT_NEAR(interp_delta_from_pi(c.pi), c.delta, 1e-12) << "PI " << c.pi;
}

TEST(IcpClayRule, SiWorkedExampleAboveAndAtTheTip) {
    HandColumn c = example_column(example_clay(2), example_clay(1));
    compute_icp_side_friction(c.model(), c.files().report);
    const Model& m = c.model();
    EXPECT_NEAR(friction(m, 1), 19.05, 0.005);
    EXPECT_NEAR(friction(m, 2), 22.87, 0.005);
    EXPECT_NEAR(friction(m, 3), 21.79, 0.005);
    EXPECT_NEAR(friction(m, 4), 26.15, 0.005);
    EXPECT_EQ(c.report(), "");
}

TEST(IcpClayRule, TensionGivesTheCompressionValues) {
    HandColumn c = example_column(example_clay(2), example_clay(1));
    c.model().run_options.loading_type = 1;
    c.model().run_options.tension_reduction_factor = 0.5;
    compute_icp_side_friction(c.model(), c.files().report);
    EXPECT_NEAR(friction(c.model(), 1), 19.05, 0.005);
    EXPECT_NEAR(friction(c.model(), 4), 26.15, 0.005);
    // Rows are not scaled either: row 2 is the bottom of segment 1.
    EXPECT_DOUBLE_EQ(c.model().capacity_rows.unit_side_friction(2), friction(c.model(), 2));
}

TEST(IcpClayRule, EqualStrengthsDropTheLogTerm) {
    HandSegment clay = example_clay(2);
    clay.su_remolded = clay.su;
    HandColumn c = example_column(clay, clay);
    compute_icp_side_friction(c.model(), c.files().report);
    // At the tip h/R* = 8: f = 0.8 x 2 x 2^0.42 x 8^-0.2 x p0 x tan(24.5).
    const double k = 2 * std::pow(2.0, sp(0.42f)) * std::pow(8.0, sp(-0.2f));
    EXPECT_NEAR(friction(c.model(), 4), sp(0.8f) * k * 60 * std::tan(24.5 / sp(57.2958f)), 1e-9);
}

TEST(IcpClayRule, MissingPlasticityIndexWritesOneRecordPerSegmentAndTakes34Degrees) {
    HandSegment missing = example_clay(2);
    missing.plasticity_index = -3;
    HandSegment zero = example_clay(2);
    zero.plasticity_index = 0;
    HandColumn c = example_column(missing, missing);
    HandColumn z = example_column(zero, zero);
    compute_icp_side_friction(c.model(), c.files().report);
    compute_icp_side_friction(z.model(), z.files().report);
    EXPECT_EQ(c.report(), std::string(pi_record) + pi_record);
    EXPECT_EQ(z.report(), "");
    EXPECT_DOUBLE_EQ(friction(c.model(), 1), friction(z.model(), 1));
    EXPECT_DOUBLE_EQ(friction(c.model(), 4), friction(z.model(), 4));
}

// Outside the formula's domain the rule stores a finite value: zero friction
// where the limit is unbounded or undefined.
TEST(IcpClayRule, GuardsOutsideTheDomain) {
    struct Case {
        const char* what;
        double su, sur, ysr, ide;
        double top_above_tip, top_at_tip;  // expected end-1 friction of segment 1 and segment 2
    };
    const double at_tip_no_log = sp(0.8f) * 2 * std::pow(2.0, sp(0.42f)) * std::pow(8.0, sp(-0.2f)) * 50 *
                                 std::tan(24.5 / sp(57.2958f));
    const Case cases[] = {
        {"remolded strength 0", 40, 0, 2, 864, 0, 0},
        {"undisturbed strength 0", 0, 20, 2, 864, 0, 0},
        {"both strengths 0", 0, 0, 2, 864, 0, 0},
        {"negative yield stress ratio", 40, 20, -1, 864, 0, 0},
        {"IDe equal to OD", 40, 40, 2, 914, 0, at_tip_no_log},
        {"IDe above OD", 40, 40, 2, 950, 0, at_tip_no_log},
    };
    for (const Case& k : cases) {
        HandSegment clay = example_clay(k.ysr);
        clay.su = k.su;
        clay.su_remolded = k.sur;
        HandColumn c(false, 914, k.ide, 10, 10);
        c.add(clay).add(clay);
        compute_icp_side_friction(c.model(), c.files().report);
        EXPECT_NEAR(friction(c.model(), 1), k.top_above_tip, 1e-9) << k.what;
        EXPECT_NEAR(friction(c.model(), 3), k.top_at_tip, 1e-9) << k.what;
        for (int k2 = 1; k2 <= 2; ++k2) EXPECT_TRUE(std::isfinite(c.model().capacity_rows.cumulative_side_capacity(k2)));
    }
}

TEST(IcpSand, SiWorkedExampleCompressionAndTension) {
    HandColumn c = example_column(example_sand(), example_sand());
    compute_icp_side_friction(c.model(), c.files().report);
    EXPECT_NEAR(friction(c.model(), 1), 37.80, 0.005);
    EXPECT_NEAR(friction(c.model(), 2), 38.22, 0.005);

    HandColumn t = example_column(example_sand(), example_sand());
    t.model().run_options.loading_type = 1;
    compute_icp_side_friction(t.model(), t.files().report);
    EXPECT_NEAR(friction(t.model(), 1), 27.92, 0.005);
    EXPECT_NEAR(friction(t.model(), 2), 28.23, 0.005);
}

TEST(IcpSand, OpenSectionFactorInTensionOnlyAboveTheThreshold) {
    // IDe 0.000005 mm counts as closed (k = 1), 0.00002 mm as open (k = 0.9);
    // R* is the same to many digits.
    auto tension = [](double ide) {
        HandColumn c(false, 914, ide, 10, 10);
        c.add(example_sand()).add(example_sand());
        c.model().run_options.loading_type = 1;
        compute_icp_side_friction(c.model(), c.files().report);
        return friction(c.model(), 2);
    };
    EXPECT_NEAR(tension(0.00002) / tension(0.000005), sp(0.9f), 1e-9);
}

// A high cone resistance under a low stress takes the denominator of G past
// zero; it then holds its value at zero normalised resistance, 0.0203.
TEST(IcpSand, ShearModulusDenominatorAtOrBelowZeroTakesItsValueAtZero) {
    struct Case {
        double qc, p0_bottom;
    } cases[] = {{200000, 1}, {50000, 0}};  // eta 2000, and eta unbounded
    for (const Case& k : cases) {
        HandSegment sand = example_sand();
        sand.cone_resistance = k.qc;
        sand.p0_top = 0;
        sand.p0_bottom = k.p0_bottom;
        HandColumn c(false, 914, 864, 10, 10);
        c.add(sand).add(sand);
        compute_icp_side_friction(c.model(), c.files().report);
        const double dilation = 2 * (k.qc / sp(0.0203f)) * sp(0.02f) / (914.0 / 2);
        const double tan_delta = std::tan(30 / sp(57.2958f));
        // The top stress is 0, so the top carries the dilation term alone.
        EXPECT_NEAR(friction(c.model(), 1), dilation * tan_delta, 1e-9) << k.qc;
        EXPECT_TRUE(std::isfinite(friction(c.model(), 2)));
        EXPECT_GT(friction(c.model(), 2), friction(c.model(), 1) - 1e-9);
    }
}

TEST(SandConeResistance, OwnValueThenProfileThenBlowCount) {
    struct Case {
        bool english;
        double own;
        bool profile;
        double blow_count;
        double expected;
    } cases[] = {
        {true, 200000, false, 0, 200},                    // psf to ksf
        {true, 0, false, 10, 58.47952838489789},          // 2.8 pa N, already ksf
        {false, 0, false, 10, 2799.999952316284},         // kPa
        {false, 0.000005, true, 10, 5000},                // below the threshold: the profile at z(5) = 4 m
        {true, 0, true, 10, 5},                           // profile psf to ksf
    };
    for (const Case& k : cases) {
        HandColumn c(k.english, 24, 23, 3, 1);
        HandSegment sand = example_sand();
        sand.cone_resistance = k.own;
        sand.blow_count_or_ysr = k.blow_count;
        for (int i = 0; i < 5; ++i) c.add(sand);
        Model& m = c.model();
        if (k.profile) {
            m.cpt_profile.cpt_point_count = 2;
            m.cpt_profile.cpt_depth(1) = 0;
            m.cpt_profile.cpt_cone_resistance(1) = 1000;
            m.cpt_profile.cpt_depth(2) = 100;
            m.cpt_profile.cpt_cone_resistance(2) = 101000;
        }
        // Segment 5 lies below the last row (4 rows for TL 3): a stale
        // penetration must not be read.
        for (int r = 1; r <= 10; ++r) m.capacity_rows.penetration(r) = 77;
        EXPECT_NEAR(sand_cone_resistance(m, 5), k.expected, 1e-9) << k.english << " " << k.own;
    }
}

TEST(IcpMethod, RowsSavedColumnAndPlugColumn) {
    HandColumn c = example_column(example_clay(2), example_sand());
    Model& m = c.model();
    compute_icp_side_friction(m, c.files().report);
    const CapacityRows& r = m.capacity_rows;
    // Rows: 0 m takes the top of segment 1, 10 m the bottom of segment 1; no limit.
    EXPECT_DOUBLE_EQ(r.unit_side_friction(1), friction(m, 1));
    EXPECT_DOUBLE_EQ(r.unit_side_friction(2), friction(m, 2));
    EXPECT_DOUBLE_EQ(r.limited_unit_side_friction(2), r.unit_side_friction(2));
    const double perimeter = sp(3.14159f) * 914 / 1000;
    EXPECT_NEAR(r.cumulative_side_capacity(2), (friction(m, 1) + friction(m, 2)) / 2 * 10 * perimeter, 1e-9);
    EXPECT_DOUBLE_EQ(m.method_result_columns.saved_capacity_curves(2, FlagOrder::icp_mtd), r.cumulative_side_capacity(2));
    for (long e = 1; e <= 4; ++e) {
        EXPECT_DOUBLE_EQ(m.method_result_columns.plug_unit_friction(e, MethodIndex::icp_mtd), friction(m, e));
    }
}
