// The tip step: averaged full tip, the coring pipe and its asterisk flag, the
// self weight in tension, and reads below the column.
#include <gtest/gtest.h>

#include <cmath>

#include "capacity/methods.hpp"
#include "support/pass1_ready.hpp"

using namespace kerop;
using kerop::testing::clay_layer;
using kerop::testing::FixtureLayer;
using kerop::testing::prefilled;
using kerop::testing::SoilFixture;

namespace {

constexpr double full_area_24in = sp(0.7853975f) * 24 * 24 / 144;
constexpr double ring_24_23in = sp(0.7853975f) * (24 * 24 - 23 * 23) / 144;

// The pre-fill, then API RP 2A and its tip step, as pass 2 runs them.
Model& api_tip(SoilFixture& f) {
    Model& m = prefilled(f);
    compute_api_side_friction(m);
    m.run_state.method_index = MethodIndex::api;
    compute_tip_column(m);
    return m;
}

int flag(const Model& m, int k, MethodIndex i = MethodIndex::api) { return m.method_result_columns.plug_flag(k, i); }

}  // namespace

TEST(TipStep, ClosedPileInSandTakesTheAveragedFullTip) {
    FixtureLayer sand;
    sand.thickness = 100;
    sand.soil.soil_type = kerop::sand;
    sand.soil.friction_angle = 30;
    sand.soil.earth_pressure = 1.0;
    sand.soil.unit_weight = 60;
    SoilFixture f = SoilFixture::layered(true, {sand});
    f.pile(24, 0, 50, 1).with([](Model& m) { m.pile_geometry.pile_end_condition = 1; });
    Model& m = api_tip(f);
    // Nq 20 filled at 30 degrees; the stress is linear over the window, so the
    // average is 20 x 3.0 ksf over the full 24-in section.
    EXPECT_NEAR(m.capacity_rows.tip_capacity(51), 20 * 3.0 * full_area_24in, 1e-6);
    EXPECT_NEAR(m.capacity_rows.tip_capacity(51), 188.5, 0.05);
    EXPECT_EQ(flag(m, 51), 1);
}

TEST(TipStep, OpenPipePlugCheckMarksTheShallowRows) {
    SoilFixture f = SoilFixture::layered(true, {clay_layer(100, 1.2)});
    f.pile(24, 23, 50, 1);
    Model& m = api_tip(f);
    const double full = 9 * 1.2 * full_area_24in;
    // Row 1: the coring pipe (annulus only) is below half the full tip, the
    // window holding only its lower half.
    EXPECT_NEAR(m.capacity_core_work.averaged_tip_force(1), full / 2, 1e-9);
    EXPECT_NEAR(m.capacity_rows.tip_capacity(1), 9 * 1.2 * ring_24_23in, 1e-9);
    EXPECT_EQ(flag(m, 1), 2);
    // Deep rows: the plug friction makes the coring pipe stronger.
    EXPECT_NEAR(m.capacity_rows.tip_capacity(51), full, 1e-9);
    EXPECT_EQ(flag(m, 51), 1);
}

TEST(TipStep, PlugConditionForcesTheChoice) {
    for (int plug : {1, 2}) {
        SoilFixture f = SoilFixture::layered(true, {clay_layer(100, 1.2)});
        f.pile(24, 23, 50, 1).with([plug](Model& m) { m.run_options.plug_condition = plug; });
        Model& m = api_tip(f);
        for (int k : {1, 26, 51}) {
            if (plug == 2) {
                // Unplugged: no plug friction, the annulus at the row depth, an asterisk on every row.
                EXPECT_NEAR(m.capacity_rows.tip_capacity(k), 9 * 1.2 * ring_24_23in, 1e-9) << k;
                EXPECT_EQ(flag(m, k), 2) << k;
            } else {
                EXPECT_DOUBLE_EQ(m.capacity_rows.tip_capacity(k), m.capacity_core_work.averaged_tip_force(k));
                EXPECT_EQ(flag(m, k), 1) << k;
            }
        }
    }
}

TEST(TipStep, SelfWeightInTension) {
    auto weight_at_30ft = [](double water_table, int end_condition) {
        auto f = std::make_unique<SoilFixture>(SoilFixture::layered(true, {clay_layer(100, 1.2)}));
        f->pile(12, end_condition == 1 ? 0 : 11, 30, 1).with([=](Model& m) {
            m.pile_geometry.pile_end_condition = end_condition;
            m.pile_geometry.cross_section_area = 10;
            m.run_options.loading_type = 1;
            m.soil_point_table.water_table_depth = water_table;
        });
        api_tip(*f);
        return f;
    };
    // Closed-ended steel pipe: 0.49 x 10/144 x 30 - 0.0624 x 0.785 x 20 = 0.0407 kip.
    EXPECT_NEAR(weight_at_30ft(10, 1)->model().capacity_rows.tip_capacity(31), 0.0407, 0.0001);
    const auto dry = weight_at_30ft(30, 1);
    EXPECT_NEAR(dry->model().capacity_rows.tip_capacity(31), 1.0208, 0.0001);
    EXPECT_NEAR(weight_at_30ft(99999, 1)->model().capacity_rows.tip_capacity(31), 1.0208, 0.0001);
    // An open pipe loses the buoyancy of its steel only.
    EXPECT_NEAR(weight_at_30ft(10, 0)->model().capacity_rows.tip_capacity(31),
                0.49 * 10 / 144 * 10 + (0.49 - 0.0624) * 10 / 144 * 20, 0.0001);
    // The flag stays as the compression values chose it.
    EXPECT_EQ(flag(weight_at_30ft(10, 0)->model(), 1), 2);
}

TEST(TipStep, GeneralMethodInTensionCarriesTheSelfWeight) {
    SoilFixture f = SoilFixture::layered(true, {clay_layer(100, 1.2)});
    f.pile(12, 11, 30, 1).with([](Model& m) { m.run_options.loading_type = 1; });
    Model& m = f.build();
    m.run_state.method_index = MethodIndex::general;
    compute_tip_column(m);
    EXPECT_DOUBLE_EQ(m.capacity_rows.general_tip_capacity(31), m.capacity_rows.tip_capacity(31));
    EXPECT_GT(m.capacity_rows.tip_capacity(31), 0.0);
    EXPECT_EQ(flag(m, 1, MethodIndex::general), 2);
}

TEST(TipStep, ShallowWaterTableIsRaisedTo0Point1) {
    SoilFixture f = SoilFixture::layered(true, {clay_layer(100, 1.2)});
    f.pile(24, 23, 20, 1).with([](Model& m) { m.soil_point_table.water_table_depth = 0.5; });
    Model& m = api_tip(f);
    EXPECT_DOUBLE_EQ(m.soil_point_table.water_table_depth, sp(0.1f));
}

TEST(TipStep, WindowBelowTheColumnReadsTheLastSegment) {
    // Column and pile both end at 50 ft: the window reaches 3 ft below.
    SoilFixture f = SoilFixture::layered(true, {clay_layer(50, 1.2)});
    f.pile(24, 0, 50, 1).with([](Model& m) { m.pile_geometry.pile_end_condition = 1; });
    Model& m = api_tip(f);
    ASSERT_EQ(m.segment_arrays.segment_count, 50);
    EXPECT_NEAR(m.capacity_rows.tip_capacity(51), 9 * 1.2 * full_area_24in, 1e-9);
}

TEST(TipStep, ConeAtTheBottomEndOfTheLastSegmentReadsThatSegment) {
    SoilFixture f = SoilFixture::layered(true, {clay_layer(50, 1.2)});
    f.pile(24, 23, 50, 1);
    Model& m = f.build();
    SegmentArrays& s = m.segment_arrays;
    for (int i = 1; i <= s.segment_count; ++i) s.cone_resistance(i) = 1000.0 * i;  // psf
    m.run_state.method_index = MethodIndex::ngi;
    compute_tip_column(m);
    const SegmentEndArrays& e = m.segment_end_arrays;
    // The bottom end of segment i takes segment i + 1; of the last, the last.
    EXPECT_NEAR(e.annulus_tip_force(20), 11.0 * ring_24_23in, 1e-9);
    EXPECT_NEAR(e.annulus_tip_force(100), 50.0 * ring_24_23in, 1e-9);
}

TEST(TipStep, ZeroDiameterGivesFiniteRows) {
    SoilFixture f = SoilFixture::layered(true, {clay_layer(100, 1.2)});
    f.pile(24, 23, 30, 1);
    Model& m = f.build();
    m.pile_geometry.OD = 0;
    for (int i = 1; i <= 9; ++i) {
        m.run_state.method_index = static_cast<MethodIndex>(i);
        compute_tip_column(m);
        for (int k = 1; k <= 31; ++k) ASSERT_TRUE(std::isfinite(m.capacity_rows.tip_capacity(k))) << i << " " << k;
    }
}

TEST(TipStep, IcpFullTipIsNeverBelowTheAnnulus) {
    SoilFixture f = SoilFixture::layered(true, {clay_layer(100, 1.2)});
    f.pile(24, 23, 30, 1).with([](Model& m) { m.run_options.clay_drainage_condition = 1; });
    Model& m = f.build();
    for (int i = 1; i <= m.segment_arrays.segment_count; ++i) m.segment_arrays.cone_resistance(i) = 40000;
    m.pile_geometry.tip_area = 5.0;  // the annulus then uses the larger user area
    m.run_state.method_index = MethodIndex::icp_mtd;
    compute_tip_column(m);
    for (int j = 1; j <= 60; ++j)
        EXPECT_GE(m.segment_end_arrays.full_tip_force(j), m.segment_end_arrays.annulus_tip_force(j)) << j;
}
