#include <string>

#include "driver/stages.hpp"
#include "textio/io_failure.hpp"

namespace kerop {

namespace {

struct HandoverSources {
    double side, tip, friction;
};

HandoverSources sources_of(const Model& m, FlagOrder method, long k) {
    const CapacityRows& r = m.capacity_rows;
    const MethodResultColumns& c = m.method_result_columns;
    const double friction = c.saved_unit_friction_curves(k, method);
    switch (method) {
        case FlagOrder::fhwa: return {c.saved_capacity_curves(k, method), r.fhwa_tip_capacity(k), friction};
        case FlagOrder::usace: return {c.saved_capacity_curves(k, method), r.usace_tip_capacity(k), friction};
        case FlagOrder::lambda: return {c.saved_capacity_curves(k, method), r.lambda_tip_capacity(k), friction};
        case FlagOrder::general:
            return {c.general_saved_side_capacity(k), c.general_saved_tip_capacity(k), friction};
        default:  // API and the CPT methods: the loop keeps their tip in the general column
            return {c.saved_capacity_curves(k, method), r.general_tip_capacity(k), friction};
    }
}

}  // namespace

void load_settlement_handover(Model& m) {
    CapacityRows& rows = m.capacity_rows;
    const int n = rows.penetration_count;
    const int method = m.run_options.load_transfer_method;
    if (n <= 0 || method < 1 || method > 9) return;
    if (n > max_capacity_rows)
        throw textio::InternalError("penetration rows " + std::to_string(n) + " exceed the limit of " +
                                    std::to_string(max_capacity_rows));
    const FlagOrder flag = static_cast<FlagOrder>(method);
    for (long k = 1; k <= n; ++k) {
        const HandoverSources src = sources_of(m, flag, k);
        const double factor = m.segment_arrays.lrfd_bearing_factor(m.segment_arrays.row(k));
        rows.cumulative_side_capacity(k) = src.side;
        // A zero factor has nothing to undo: the row hands over no tip.
        rows.tip_capacity(k) = factor != 0.0 ? src.tip / factor : 0.0;
        rows.limited_unit_side_friction(k) = src.friction;
    }
}

}  // namespace kerop
