// The hand-over of the load-transfer method's rows to the load-settlement step.
#include <gtest/gtest.h>

#include <memory>

#include "driver/stages.hpp"

namespace kerop {
namespace {

constexpr int rows = 4;

// Every source column holds values that name it: side 100 m + k, friction
// m + k / 100, tips 10 x source + k.
std::unique_ptr<Model> filled_model(double bearing_factor) {
    auto m = std::make_unique<Model>();
    m->capacity_rows.penetration_count = rows;
    m->segment_arrays.segment_count = rows - 1;  // the last row reads the last segment
    for (long k = 1; k <= rows; ++k) {
        for (int f = 1; f <= 9; ++f) {
            m->method_result_columns.saved_capacity_curves(k, static_cast<FlagOrder>(f)) = 100 * f + k;
            m->method_result_columns.saved_unit_friction_curves(k, static_cast<FlagOrder>(f)) = f + k / 100.0;
        }
        m->method_result_columns.general_saved_side_capacity(k) = 1000 + k;
        m->capacity_rows.fhwa_tip_capacity(k) = 10 + k;
        m->capacity_rows.usace_tip_capacity(k) = 20 + k;
        m->capacity_rows.lambda_tip_capacity(k) = 30 + k;
        m->method_result_columns.handover_tip_capacity(k) = 40 + k;
        m->method_result_columns.general_saved_tip_capacity(k) = 50 + k;
        m->capacity_rows.cumulative_side_capacity(k) = -1;
        m->capacity_rows.tip_capacity(k) = -2;
        m->capacity_rows.limited_unit_side_friction(k) = -3;
    }
    for (long j = 1; j <= rows - 1; ++j) m->segment_arrays.lrfd_bearing_factor(j) = bearing_factor;
    return m;
}

// Methods 1 to 4 each have their own tip column, method 5 takes the saved general side and tip
// columns, and 6 to 9 share the general tip. Friction comes from the method's own column in all
// nine cases.
TEST(Handover, EachLoadTransferMethodCopiesItsSources) {
    struct Case { int method; double side_base, tip_base; };
    for (const Case c : {Case{1, 100, 10}, Case{2, 200, 20}, Case{3, 300, 30}, Case{4, 400, 40},
                         Case{5, 1000, 50}, Case{6, 600, 40}, Case{7, 700, 40}, Case{8, 800, 40},
                         Case{9, 900, 40}}) {
        // Factor 1.0 checks the plain copy, 0.8 the division. For method 2, row 3, the tip becomes
        // 23 / 0.8 = 28.75.
        for (double factor : {1.0, 0.8}) {
            auto m = filled_model(factor);
            m->run_options.load_transfer_method = c.method;
            load_settlement_handover(*m);
            for (long k = 1; k <= rows; ++k) {
                // Side capacity is handed over as stored; the bearing factor applies to the tip
                // alone.
                EXPECT_EQ(m->capacity_rows.cumulative_side_capacity(k), c.side_base + k) << c.method;
                // 0.8 undone: the tip before factoring, 1.25 times the printed one
                EXPECT_DOUBLE_EQ(m->capacity_rows.tip_capacity(k), (c.tip_base + k) / factor) << c.method;
                EXPECT_EQ(m->capacity_rows.limited_unit_side_friction(k), c.method + k / 100.0) << c.method;
            }
        }
    }
}

TEST(Handover, AMethodOutsideOneToNineCopiesNothing) {
    // 0 and 10 are the nearest numbers outside the range on either side.
    for (int method : {0, 10, -1}) {
        auto m = filled_model(0.8);
        m->run_options.load_transfer_method = method;
        load_settlement_handover(*m);
        EXPECT_EQ(m->capacity_rows.cumulative_side_capacity(2), -1);
        EXPECT_EQ(m->capacity_rows.tip_capacity(2), -2);
        EXPECT_EQ(m->capacity_rows.limited_unit_side_friction(2), -3);
    }
}

TEST(Handover, AZeroBearingFactorHandsOverNoTip) {
    auto m = filled_model(0.8);
    // Only segment 2 loses its factor, after the fill has set them all. Row 2 must give 0 instead
    // of dividing by zero, while row 1 still gets 11 / 0.8 = 13.75.
    m->segment_arrays.lrfd_bearing_factor(2) = 0;
    m->run_options.load_transfer_method = 1;
    load_settlement_handover(*m);
    EXPECT_EQ(m->capacity_rows.tip_capacity(2), 0.0);
    EXPECT_DOUBLE_EQ(m->capacity_rows.tip_capacity(1), 11 / 0.8);
}

}  // namespace
}  // namespace kerop
