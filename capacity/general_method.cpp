// General method: side and tip capacity straight from the unit skin friction
// and unit end bearing the user gives; no limits, no averaging, no plug check.
#include "capacity/methods.hpp"
#include "capacity/row_segment.hpp"
#include "capacity/side_friction_frame.hpp"

namespace kerop {
namespace {

// Tip area in ft2 (English) or m2 (SI).
double general_tip_area(const Model& m, bool english) {
    const auto& pile = m.pile_geometry;
    if (pile.tip_area > sp(0.0001f)) return pile.tip_area;
    const double to_area = english ? 144.0 : 1000000.0;
    if (m.run_options.plug() == PlugCondition::unplugged) {
        const double ide = pile.enhanced_end_inner_diameter;
        return sp(0.7853975f) * (pile.OD * pile.OD - ide * ide) / to_area;
    }
    const double d = english ? pile.OD / 12 : pile.OD / 1000;
    return sp(0.7853975f) * d * d;
}

}  // namespace

void compute_general_method_capacity(Model& m) {
    const bool english = m.english();
    const auto& seg = m.segment_arrays;
    const auto& pile = m.pile_geometry;
    auto& rows = m.capacity_rows;
    const int n = capacity_row_count(m);
    const double perimeter = side_friction_perimeter(m);
    const double area = general_tip_area(m, english);

    for (long k = 1; k <= n; ++k) rows.penetration(k) = static_cast<double>(k - 1) * pile.vertical_increment;
    rows.general_tip_capacity(1) = seg.user_unit_end_bearing(1) * area;
    rows.general_side_capacity(1) = 0.0;
    SegmentCursor cursor{seg};
    // Each increment takes the unit value of the segment it spans, factored.
    for (long k = 2; k <= n; ++k) {
        const long j = locate_row_segment(cursor, rows.penetration(k)).j;
        rows.general_side_capacity(k) = rows.general_side_capacity(k - 1) +
                                        seg.lrfd_friction_factor(seg.clamped_segment(k)) * seg.user_unit_skin_friction(seg.clamped_segment(j)) *
                                            perimeter * pile.length_increment;
        rows.general_tip_capacity(k) = seg.user_unit_end_bearing(seg.clamped_segment(j)) * area;
    }
}

}  // namespace kerop
