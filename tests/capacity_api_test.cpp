// API RP 2A side friction through the row frame, on columns built by the soil
// fixture. Hand values: perimeter pi x 2 ft, one row per foot.
#include <gtest/gtest.h>

#include <cmath>

#include "capacity/methods.hpp"
#include "capacity/side_friction_frame.hpp"
#include "support/pass1_ready.hpp"

using namespace kerop;
using kerop::testing::clay_layer;
using kerop::testing::closed_end;
using kerop::testing::FixtureLayer;
using kerop::testing::FixturePoint;
using kerop::testing::prefilled;
using kerop::testing::sand_point;
using kerop::testing::SoilFixture;

namespace {

constexpr double perimeter_24in = sp(3.14159f) * 24 / 12;

// Clay whose strength is a quarter of the effective stress (60 pcf).
SoilFixture quarter_sigma_clay() {
    FixturePoint top;
    top.soil_type = clay;
    top.unit_weight = 60;
    FixturePoint bottom = top;
    bottom.depth = 100;
    bottom.su = 0.25 * 0.06 * 100;
    return SoilFixture::points(true, {top, bottom}, 100);
}

// Sand with K = 1 and a limit on its unit friction (0 = none).
FixtureLayer sand_layer(double thickness, double phi, double max_friction = 0.0) {
    FixtureLayer layer{thickness, sand_point(0, phi)};
    layer.soil.earth_pressure = 1.0;
    layer.soil.max_friction = max_friction;
    return layer;
}

}  // namespace

TEST(ApiSideFriction, ClayAtQuarterOfEffectiveStress) {
    SoilFixture f = quarter_sigma_clay();
    f.pile(24, 0, 50, 1).with(closed_end);
    Model& m = prefilled(f);
    compute_api_side_friction(m);
    // psi just below 0.25 caps alpha at 1, so f = su at mid-segment: rows carry
    // 0.015 (k - 1.5) ksf, row 1 0.0075; the trapezoids sum to 18.3825 ksf-ft.
    const CapacityRows& r = m.capacity_rows;
    EXPECT_NEAR(r.unit_side_friction(1), 0.0075, 1e-9);
    EXPECT_NEAR(r.unit_side_friction(51), 0.7425, 1e-9);
    EXPECT_NEAR(r.cumulative_side_capacity(51), 18.3825 * perimeter_24in, 1e-6);
    EXPECT_NEAR(r.cumulative_side_capacity(51), 115.5, 0.05);
    EXPECT_DOUBLE_EQ(r.penetration(51), 50.0);
    EXPECT_DOUBLE_EQ(r.limited_unit_side_friction(51), r.unit_side_friction(51));
    EXPECT_DOUBLE_EQ(m.method_result_columns.saved_capacity_curves(51, FlagOrder::api),
                     r.cumulative_side_capacity(51));
    // The plug column carries alpha times the remolded strength (0 here).
    EXPECT_EQ(m.method_result_columns.plug_unit_friction(10, MethodIndex::api), 0.0);
}

TEST(ApiSideFriction, SandPhi30K1) {
    SoilFixture f = SoilFixture::layered(true, {sand_layer(100, 30)});
    f.pile(24, 0, 50, 1).with(closed_end);
    Model& m = prefilled(f);
    compute_api_side_friction(m);
    // f = tan(25 deg) x 0.06 z, below the 1.7 ksf cap down to 50 ft.
    const double kt = std::tan(25 / sp(57.2958f));
    EXPECT_NEAR(m.capacity_rows.cumulative_side_capacity(51), kt * 0.06 * 50 * 50 / 2 * perimeter_24in, 1e-6);
    EXPECT_NEAR(m.capacity_rows.cumulative_side_capacity(51), 219.7, 0.05);
    EXPECT_DOUBLE_EQ(m.method_result_columns.plug_unit_friction(100, MethodIndex::api),
                     m.segment_end_arrays.unit_friction_top_bottom(100));
}

TEST(ApiSideFriction, UniformClayLimitAndLrfdFactor) {
    auto build = [](double max_friction, double lrfd, int reduced_flag) {
        auto f = std::make_unique<SoilFixture>(SoilFixture::layered(true, {clay_layer(100, 1.2, max_friction)}));
        f->pile(24, 0, 50, 1).with([=](Model& m) {
            closed_end(m);
            m.run_options.reduced_side_friction_flag = reduced_flag;
            for (int i = 1; i <= m.soil_point_table.soil_point_count; ++i)
                m.soil_point_table.soil_table(i, col_lrfd_friction_factor) = lrfd;
        });
        prefilled(*f);
        compute_api_side_friction(f->model());
        return f;
    };
    const auto free = build(0, 1, 0);
    const CapacityRows& u = free->model().capacity_rows;
    // alpha = 0.5 psi^-0.25 down to 20 ft, 0.5 psi^-0.5 below: 209.07 kip at 50 ft.
    EXPECT_NEAR(u.cumulative_side_capacity(51), 209.066, 0.001);

    const auto limited = build(0.5, 1, 0);
    const CapacityRows& l = limited->model().capacity_rows;
    double expected = 0.0;
    for (int k = 2; k <= 51; ++k) {
        const double cap = 0.5 * perimeter_24in;
        EXPECT_NEAR(l.side_force_increment(k), std::min(u.side_force_increment(k), cap), 1e-6) << k;
        EXPECT_DOUBLE_EQ(l.limited_unit_side_friction(k), std::min(u.unit_side_friction(k), 0.5)) << k;
        expected += l.side_force_increment(k);
    }
    EXPECT_NEAR(l.cumulative_side_capacity(51), expected, 1e-9);

    // LRFD 0.5: the table shows the factored capacity; the flag picks the saved curve.
    const auto unfactored_saved = build(0, 0.5, 0);
    const Model& a = unfactored_saved->model();
    EXPECT_NEAR(a.capacity_rows.cumulative_side_capacity(51), 209.066 / 2, 0.001);
    EXPECT_NEAR(a.method_result_columns.saved_capacity_curves(51, FlagOrder::api), 209.066, 0.001);
    const auto factored_saved = build(0, 0.5, 1);
    EXPECT_NEAR(factored_saved->model().method_result_columns.saved_capacity_curves(51, FlagOrder::api),
                209.066 / 2, 0.001);
    const auto kept = build(0, 0.5, 2);
    EXPECT_EQ(kept->model().method_result_columns.saved_capacity_curves(51, FlagOrder::api), 0.0);
    EXPECT_NEAR(kept->model().capacity_rows.cumulative_side_capacity(51), 209.066 / 2, 0.001);
}

TEST(ApiSideFriction, ZeroFrictionLength) {
    SoilFixture f = SoilFixture::layered(true, {clay_layer(100, 1.2)});
    f.pile(24, 0, 50, 1).with([](Model& m) { m.pile_geometry.ZFL = 10; });
    Model& m = prefilled(f);
    compute_api_side_friction(m);
    const CapacityRows& r = m.capacity_rows;
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(r.unit_side_friction(k), 0.0) << k;
    // The row at ZFL carries friction; the increment ending there holds half of it.
    EXPECT_GT(r.unit_side_friction(11), 0.0);
    EXPECT_NEAR(r.side_force_increment(11), r.unit_side_friction(11) / 2 * perimeter_24in, 1e-12);

    SoilFixture deep = SoilFixture::layered(true, {clay_layer(100, 1.2)});
    deep.pile(24, 0, 50, 1).with([](Model& m) { m.pile_geometry.ZFL = 60; });
    Model& d = prefilled(deep);
    compute_api_side_friction(d);
    EXPECT_EQ(d.capacity_rows.cumulative_side_capacity(51), 0.0);
}

TEST(ApiSideFriction, PileShorterThanOneIncrement) {
    SoilFixture f = SoilFixture::layered(true, {clay_layer(100, 1.2)});
    f.pile(24, 0, 0.5, 1);
    Model& m = prefilled(f);
    m.method_result_columns.saved_capacity_curves(2, FlagOrder::api) = 7.0;
    compute_api_side_friction(m);
    EXPECT_EQ(capacity_row_count(m), 1);
    EXPECT_EQ(m.capacity_rows.cumulative_side_capacity(1), 0.0);
    EXPECT_EQ(m.capacity_rows.side_force_increment(1), 0.0);
    EXPECT_EQ(m.method_result_columns.saved_capacity_curves(2, FlagOrder::api), 7.0);
}

TEST(ApiSideFriction, SandMaximum9999TakesTheDefaultLimit) {
    SoilFixture f = SoilFixture::layered(true, {sand_layer(20, 30, 9999), clay_layer(80, 1.2, 9999)});
    f.pile(24, 0, 50, 1);
    Model& m = prefilled(f);
    compute_api_side_friction(m);
    const SegmentArrays& s = m.segment_arrays;
    EXPECT_NEAR(s.max_unit_friction(5), 1.7, 1e-6);
    EXPECT_EQ(s.max_unit_friction(30), 9999.0);  // clay keeps it, as a limit
    EXPECT_DOUBLE_EQ(m.capacity_rows.limited_unit_side_friction(5),
                     std::min(m.capacity_rows.unit_side_friction(5), s.max_unit_friction(5)));

    // SI: 83.1 kPa at 30 degrees, its own list rather than 47.8 x 1.7.
    SoilFixture si = SoilFixture::layered(false, {sand_layer(30, 30, 9999)});
    si.pile(600, 0, 15, 0.5).with([](Model& m) {
        for (int i = 1; i <= m.soil_point_table.soil_point_count; ++i)
            m.soil_point_table.soil_table(i, col_effective_unit_weight) = 9.0;
    });
    Model& msi = prefilled(si);
    compute_api_side_friction(msi);
    EXPECT_NEAR(msi.segment_arrays.max_unit_friction(10), 83.1, 1e-5);
    // Beyond the last capacity row the value stays.
    EXPECT_EQ(msi.segment_arrays.max_unit_friction(40), 9999.0);
}

TEST(ApiSideFriction, RowLimitBelowTheColumnReadsTheLastSegment) {
    // The pile reaches the bottom of the column: the last row's limit comes
    // from the last segment, not from an unfilled element.
    SoilFixture f = SoilFixture::layered(true, {clay_layer(50, 1.2, 0.5)});
    f.pile(24, 0, 50, 1);
    Model& m = prefilled(f);
    ASSERT_EQ(m.segment_arrays.segment_count, 50);
    compute_api_side_friction(m);
    EXPECT_DOUBLE_EQ(m.capacity_rows.limited_unit_side_friction(51), 0.5);
    EXPECT_NEAR(m.capacity_rows.side_force_increment(51), 0.5 * perimeter_24in, 1e-9);
}

TEST(ApiSideFriction, TensionScalesTheRows) {
    auto run = [](int loading, double factor) {
        auto f = std::make_unique<SoilFixture>(SoilFixture::layered(true, {sand_layer(100, 30)}));
        f->pile(24, 0, 50, 1).with([=](Model& m) {
            m.run_options.loading_type = loading;
            m.run_options.tension_reduction_factor = factor;
        });
        prefilled(*f);
        compute_api_side_friction(f->model());
        return f;
    };
    const auto compression = run(2, 0.7);
    const auto tension = run(1, 0.7);
    const auto tension_default = run(1, 1.0);
    const double c = compression->model().capacity_rows.unit_side_friction(30);
    EXPECT_NEAR(tension->model().capacity_rows.unit_side_friction(30), 0.7 * c, 1e-12);
    EXPECT_EQ(tension_default->model().capacity_rows.unit_side_friction(30), c);
}

TEST(ApiSideFriction, SandBelowFiveDegreesGivesNegativeFriction) {
    // Kept as the method gives it: the caps do not raise a negative friction.
    SoilFixture f = SoilFixture::layered(true, {sand_layer(100, 3)});
    f.pile(24, 0, 20, 1);
    Model& m = prefilled(f);
    compute_api_side_friction(m);
    EXPECT_LT(m.capacity_rows.unit_side_friction(10), 0.0);
    EXPECT_LT(m.capacity_rows.cumulative_side_capacity(21), 0.0);
}

TEST(ApiSideFriction, ClayWithoutStrengthOrStressStaysFinite) {
    SoilFixture f = SoilFixture::layered(true, {clay_layer(100, 0.0)});
    f.pile(24, 0, 20, 1);
    Model& m = prefilled(f);
    m.segment_arrays.effective_stress_profile(2) = 0.0;
    compute_api_side_friction(m);
    EXPECT_EQ(m.capacity_rows.cumulative_side_capacity(21), 0.0);
    EXPECT_DOUBLE_EQ(m.segment_arrays.effective_stress_profile(2), sp(1.0E-10f));
}
