#include "capacity/cpt_side_rules.hpp"

#include "capacity/cpt_profile.hpp"

namespace kerop {

double side_atmospheric_pressure(const Model& m) { return m.english() ? sp(2.0885546f) : 100.0; }

double segment_top_length(const Model& m, long i) {
    // Comes from the index, not from the segment's stored depths: segment 5 with an increment of
    // 0.5 gives 2.0.
    return static_cast<double>(i - 1) * m.pile_geometry.length_increment;
}

double length_to_diameter_factor(const Model& m) { return m.english() ? 12.0 : 1000.0; }

double sand_cone_resistance(const Model& m, long i) {
    // The profile is read at a length along the pile, as the methods give it.
    return segment_cone_resistance(m, i, segment_top_length(m, i), side_atmospheric_pressure(m));
}

void store_end_friction(Model& m, long i, const EndFriction& friction, const EndFriction& plug,
                        MethodIndex method) {
    SegmentEndColumn& f = m.segment_end_arrays.unit_friction_top_bottom;
    auto& column = m.method_result_columns.plug_unit_friction;
    // Segment i owns entries 2i - 1 (top) and 2i (bottom), so segment 3 fills 5 and 6.
    f(2 * i - 1) = friction.top;
    f(2 * i) = friction.bottom;
    column(2 * i - 1, method) = plug.top;
    column(2 * i, method) = plug.bottom;
}

}  // namespace kerop
