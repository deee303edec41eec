// Unit end bearing: one case per method's sand rule, the clay rules, the caps
// and the finite limits, on segment arrays filled by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "capacity/methods.hpp"

using namespace kerop;

namespace {

// Segments of 1 ft / 1 m, stress 0.06 ksf (or 6 kPa) per unit depth.
std::unique_ptr<Model> column(bool english, int soil_type, int segments = 1) {
    // Fields not set below keep the defaults of a new Model. Several tests lean on that: no cone
    // resistance, and an inner diameter of 0, which the rules take as a closed tip.
    auto m = std::make_unique<Model>();
    m->run_options.unit_system = english ? 1 : 2;
    PileGeometry& p = m->pile_geometry;
    // Diameters are in inches or mm, lengths in feet or metres. Both systems give a length to
    // diameter ratio of 30, from 60 / 2 and 18 / 0.6.
    p.OD = english ? 24 : 600;
    p.TL = english ? 60 : 18;
    p.vertical_increment = 1;
    p.length_increment = 1;
    SegmentArrays& s = m->segment_arrays;
    s.segment_count = segments;
    const double gamma = english ? 0.06 : 6.0;
    // Segment i owns entries 2i - 1 for its top and 2i for its bottom. The bottom of one segment
    // and the top of the next hold the same stress: in English units both are 0.72 ksf at 12 ft,
    // in entries 24 and 25.
    for (int i = 1; i <= segments; ++i) {
        s.top_depth(i) = i - 1;
        s.bottom_depth(i) = i;
        s.soil_type(i) = soil_type;
        s.friction_angle(i) = 30;
        // Without a maximum from the input, the limits seen in the results are those of the method
        // itself.
        s.max_unit_bearing(i) = no_limit;
        s.effective_stress_profile(2 * i - 1) = gamma * (i - 1);
        s.effective_stress_profile(2 * i) = gamma * i;
        // The capped profile starts equal to the uncapped one. A test that changes the effective
        // profile alone, as FhwaSand does, leaves these entries at their old values.
        s.capped_effective_stress_profile(2 * i - 1) = gamma * (i - 1);
        s.capped_effective_stress_profile(2 * i) = gamma * i;
    }
    return m;
}

double top(const Model& m, int i) { return m.segment_end_arrays.unit_tip_resistance(2 * i - 1); }
double bottom(const Model& m, int i) { return m.segment_end_arrays.unit_tip_resistance(2 * i); }

// The calculation takes its method from the shared run state, so the index must be set first.
// Results overwrite the same array, which lets a test change one input, run again and read the new
// value.
void run(Model& m, MethodIndex method) {
    m.run_state.method_index = method;
    compute_unit_end_bearing(m);
}

}  // namespace

// A new column is built for each index, since a factor filled by one run would stay in the model
// and hide a method that fills none. The value 20 is expected even where the sand rule uses
// another factor, as USACE does with 23.
TEST(UnitEndBearing, FillsAMissingBearingFactorForEveryMethod) {
    for (int i = 1; i <= 9; ++i) {
        auto m = column(true, sand);
        run(*m, static_cast<MethodIndex>(i));
        EXPECT_EQ(m->segment_arrays.bearing_capacity_factor(1), 20.0) << i;
    }
}

TEST(UnitEndBearing, FhwaSand) {
    auto m = column(true, sand);
    m->segment_arrays.effective_stress_profile(1) = 0.5;
    m->segment_arrays.effective_stress_profile(2) = 1.0;
    run(*m, MethodIndex::fhwa);
    // TL 60 ft over 2 ft: ratio 30, alpha_t 0.52; N'q 30; limit 2 x 6.66 ksf.
    EXPECT_NEAR(top(*m, 1), 0.52 * 30 * 0.5, 1e-6);
    // The two stresses straddle the limit. The top gives 7.8 ksf and stays as computed, while the
    // bottom would give 15.6 and is cut to 13.32.
    EXPECT_NEAR(bottom(*m, 1), 2 * 6.66, 1e-5);
}

TEST(UnitEndBearing, UsaceHoldsTheStressOfTheFirstSegmentBelowTheCriticalDepth) {
    auto m = column(true, sand, 20);
    m->pile_geometry.OD = 12;  // Dc10 = 11 ft
    run(*m, MethodIndex::usace);
    // This is the USACE chart value, not the 20 filled into the bearing factor column.
    const double nu = 23;      // phi 30
    EXPECT_NEAR(bottom(*m, 12), nu * 0.72, 1e-9);  // top at 11 ft: not below
    EXPECT_NEAR(top(*m, 13), nu * 0.72, 1e-9);     // first below: its own values
    EXPECT_NEAR(bottom(*m, 13), nu * 0.78, 1e-9);
    // Segment 13 keeps its own stresses, and its bottom value, 0.06 x 13 = 0.78 ksf, is then held
    // for the segments below. Uncapped, segment 20 would have 1.14 at its top and 1.20 at its
    // bottom.
    EXPECT_NEAR(top(*m, 20), nu * 0.78, 1e-9);
    EXPECT_NEAR(bottom(*m, 20), nu * 0.78, 1e-9);
}

TEST(UnitEndBearing, UsaceOptionOneWithoutCriticalDepthCapsNothing) {
    auto m = column(true, sand, 20);
    m->run_options.critical_depth_option = 1;
    m->run_options.critical_depth = 0.0;
    run(*m, MethodIndex::usace);
    // The full stress at 20 ft, 0.06 x 20 = 1.2 ksf, shows that a depth of zero under option 1
    // means no cap, not a cap at the surface.
    EXPECT_NEAR(bottom(*m, 20), 23 * 1.2, 1e-9);
    // A given depth caps from there.
    m->run_options.critical_depth_option = 2;
    // The comparison is strict here too: segment 6 starts at 5 ft and does not count as below.
    // Segment 7 is the first, and its bottom stress, 0.06 x 7 = 0.42 ksf, is held.
    m->run_options.critical_depth = 5.0;
    run(*m, MethodIndex::usace);
    EXPECT_NEAR(bottom(*m, 20), 23 * 0.42, 1e-9);
}

TEST(UnitEndBearing, LambdaAndApiSandUseTheDefaultLimit) {
    for (MethodIndex method : {MethodIndex::lambda, MethodIndex::api}) {
        // A hundred segments are needed to reach the limit: 20 x 3 = 60 ksf at 50 ft is under it,
        // and 120 ksf at 100 ft is over.
        auto m = column(true, sand, 100);
        run(*m, method);
        EXPECT_NEAR(bottom(*m, 50), 20 * 3.0, 1e-9);
        EXPECT_EQ(bottom(*m, 100), 100.0);  // 20 x 6 ksf, limited to 100 ksf at 30 degrees
    }
    // In SI the uncapped value would be 20 x 600 = 12000 kPa. The limit comes from the SI list, so
    // it is exactly 4800 and not 100 ksf converted.
    auto si = column(false, sand, 100);
    run(*si, MethodIndex::api);
    EXPECT_EQ(bottom(*si, 100), 4800.0);
}

TEST(UnitEndBearing, NgiSand) {
    auto m = column(true, sand);
    m->segment_arrays.cone_resistance(1) = 200000;  // psf
    // Stress equal to the reference pressure makes the density term easy to trace: 0.4 ln(200 /
    // (22 x 2.1168)) = 0.583. The closed tip then gives 0.8 x 200 / (1 + 0.583 squared) = 119.418
    // ksf.
    m->segment_arrays.effective_stress_profile(2) = sp(2.1168f);
    run(*m, MethodIndex::ngi);
    EXPECT_EQ(top(*m, 1), 0.0);  // no stress at the surface
    EXPECT_NEAR(bottom(*m, 1), 119.418, 0.001);
    // An inner diameter turns the tip into an open one, with the same density but a different
    // rule: 0.7 x 200 / (1 + 3 x 0.583 squared) = 69.325 ksf.
    m->pile_geometry.enhanced_end_inner_diameter = 23;
    run(*m, MethodIndex::ngi);
    EXPECT_NEAR(bottom(*m, 1), 69.325, 0.001);
}

// Zero cone resistance would put a zero into the logarithm, and zero stress would put one into its
// divisor. Both must end as a bearing of 0, not as NaN or infinity.
TEST(UnitEndBearing, NgiWithoutConeResistanceOrStressIsFinite) {
    auto m = column(true, sand);  // qc 0 from no data, p0 0 at the top
    run(*m, MethodIndex::ngi);
    EXPECT_EQ(top(*m, 1), 0.0);
    EXPECT_EQ(bottom(*m, 1), 0.0);
}

TEST(UnitEndBearing, IcpSandDiameterFloor) {
    auto m = column(false, sand);
    m->segment_arrays.cone_resistance(1) = 10000;  // kPa
    m->pile_geometry.OD = 1000;
    run(*m, MethodIndex::icp_mtd);
    EXPECT_NEAR(top(*m, 1), 3000, 1e-3);  // 0.278 qc raised to 0.3 qc
    // Just inside the floor: 1 - 0.5 log10(900 / 36) = 0.30103, so the computed value stands. At
    // 1000 mm the same expression falls to 0.278.
    m->pile_geometry.OD = 900;
    run(*m, MethodIndex::icp_mtd);
    EXPECT_NEAR(bottom(*m, 1), 3010.3, 0.01);
    m->pile_geometry.enhanced_end_inner_diameter = 800;
    // With an open section and this plug condition the whole cone resistance is expected, with no
    // reduction for diameter.
    m->run_options.plug_condition = 2;
    run(*m, MethodIndex::icp_mtd);
    EXPECT_EQ(bottom(*m, 1), 10000.0);
}

TEST(UnitEndBearing, FugroAndUwaSand) {
    auto m = column(false, sand);
    m->segment_arrays.cone_resistance(1) = 10000;
    run(*m, MethodIndex::fugro);
    EXPECT_NEAR(top(*m, 1), sp(8.5f) * 100 * 10, 1e-9);  // closed tip: 8.5 pa sqrt(qc / pa)
    run(*m, MethodIndex::uwa);
    EXPECT_NEAR(top(*m, 1), 0.6 * 10000, 1e-3);  // closed tip: Ars 1
}

TEST(UnitEndBearing, InnerDiameterAboveOdOrZeroOdStaysFinite) {
    for (MethodIndex method : {MethodIndex::icp_mtd, MethodIndex::fugro, MethodIndex::uwa, MethodIndex::fhwa}) {
        auto m = column(false, sand);
        m->segment_arrays.cone_resistance(1) = 10000;
        // The area ratio 1 - (700 / 600) squared is negative, and a fractional power of it would
        // be NaN.
        m->pile_geometry.enhanced_end_inner_diameter = 700;  // above OD 600
        run(*m, method);
        EXPECT_TRUE(std::isfinite(top(*m, 1))) << number(method);
        // With both diameters at 0, a ratio of the two would be zero over zero, and length over
        // diameter would divide by zero as well.
        m->pile_geometry.OD = 0;
        m->pile_geometry.enhanced_end_inner_diameter = 0;
        run(*m, method);
        EXPECT_TRUE(std::isfinite(top(*m, 1))) << number(method);
    }
    auto f = column(false, sand);
    f->segment_arrays.cone_resistance(1) = 10000;
    f->pile_geometry.enhanced_end_inner_diameter = 700;
    run(*f, MethodIndex::fugro);
    EXPECT_EQ(top(*f, 1), 0.0);  // the value at IDe = OD
}

TEST(UnitEndBearing, GeneralMethodLeavesSandAndTakesNineSuInClay) {
    auto m = column(true, sand, 2);
    m->segment_arrays.soil_type(2) = clay;
    m->segment_arrays.undisturbed_shear_strength(2) = 1.2;
    // The value is planted before the run so that an untouched entry can be told from one computed
    // as zero.
    m->segment_end_arrays.unit_tip_resistance(1) = 42;
    run(*m, MethodIndex::general);
    EXPECT_EQ(top(*m, 1), 42.0);
    EXPECT_NEAR(top(*m, 2), 10.8, 1e-12);
}

namespace {

// An inner diameter of 0 stands for a closed section. The expected factor of 0 is a marker for the
// fallback, not a bearing of zero.
struct ClayCase {
    int drainage;
    int plug;
    double inner_diameter;
    double expected_factor;  // on qc, or 0 for 9 su
};

}  // namespace

TEST(UnitEndBearing, IcpClayTip) {
    const ClayCase cases[] = {
        {1, 0, 0, sp(1.3f)},  {0, 0, 0, sp(0.8f)},
        // A closed section with plug_condition 1 is halved too; kept so.
        {1, 1, 0, sp(0.65f)}, {0, 1, 0, sp(0.4f)},  {1, 1, 500, sp(0.65f)},
        {1, 2, 500, sp(1.6f)}, {0, 2, 500, 1.0},     {1, 0, 500, 0},
        {0, 0, 500, 0},        {2, 1, 0, 0},
    };
    // The three methods must agree on each case, so a change to the clay rule for one of them
    // alone fails here.
    for (MethodIndex method : {MethodIndex::icp_mtd, MethodIndex::fugro, MethodIndex::uwa}) {
        for (const ClayCase& c : cases) {
            auto m = column(false, clay);
            m->segment_arrays.cone_resistance(1) = 1000;
            m->segment_arrays.undisturbed_shear_strength(1) = 50;
            m->run_options.clay_drainage_condition = c.drainage;
            m->run_options.plug_condition = c.plug;
            m->pile_geometry.enhanced_end_inner_diameter = c.inner_diameter;
            run(*m, method);
            // With a cone resistance of 1000 kPa a factor of 1.3 gives 1300, while the fallback is
            // 9 x 50 = 450. The fallback applies to an open section with plug condition 0 and to
            // drainage condition 2.
            const double expected = c.expected_factor > 0 ? c.expected_factor * 1000 : 450;
            EXPECT_NEAR(top(*m, 1), expected, 1e-9)
                << number(method) << " drainage " << c.drainage << " plug " << c.plug << " IDe " << c.inner_diameter;
        }
    }
    // NGI clay needs no cone resistance, so none is set.
    auto ngi = column(false, clay);
    ngi->segment_arrays.undisturbed_shear_strength(1) = 50;
    run(*ngi, MethodIndex::ngi);
    EXPECT_EQ(bottom(*ngi, 1), 450.0);
}

TEST(UnitEndBearing, SmallMaximumActsOnlyOutsideCapA) {
    auto cap = [](MethodIndex method, int soil_type) {
        auto m = column(false, soil_type);
        m->segment_arrays.max_unit_bearing(1) = 0.0005;
        m->segment_arrays.cone_resistance(1) = 10000;
        m->segment_arrays.undisturbed_shear_strength(1) = 50;
        // The stress at the top of the first segment is 0 by default, which would make the
        // stress-based rules return 0 and leave nothing for the maximum to act on.
        m->segment_arrays.effective_stress_profile(1) = 10;
        run(*m, method);
        return top(*m, 1);
    };
    // The uncapped results are far above 1, so this bound is enough to show that the tiny maximum
    // was passed over. The last line has NGI again, in clay, where the maximum does act: the
    // exception belongs to the sand rule, not to the method as a whole.
    EXPECT_GT(cap(MethodIndex::ngi, sand), 1.0);
    EXPECT_GT(cap(MethodIndex::usace, sand), 1.0);
    EXPECT_EQ(cap(MethodIndex::api, sand), 0.0005);
    EXPECT_EQ(cap(MethodIndex::fhwa, sand), 0.0005);
    EXPECT_EQ(cap(MethodIndex::ngi, clay), 0.0005);
}
