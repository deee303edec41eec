/*
 * Gives the CPT side rules their common inputs and one place to store results. Sand resistance
 * depends on the other helpers here: the length to the segment top when the profile is read, the
 * side pressure when only a blow count is left.
 */
#include "capacity/cpt_side_rules.hpp"

#include "capacity/cpt_profile.hpp"

namespace kerop {

double side_atmospheric_pressure(const Model& m) { return m.capacity_english() ? sp(2.0885546f) : 100.0; }

double segment_top_length(const Model& m, long i) {
    // Comes from the index, not from the segment's stored depths: segment 5 with an increment of
    // 0.5 gives 2.0.
    return static_cast<double>(i - 1) * m.pile_geometry.length_increment;
}

double length_to_diameter_factor(const Model& m) { return m.capacity_english() ? 12.0 : 1000.0; }

double sand_cone_resistance(const Model& m, long i) {
    const SegmentArrays& s = m.segment_arrays;
    const long row = s.row(i);
    const double unit = m.capacity_english() ? 1000.0 : 1.0;  // psf to ksf
    const double own = s.cone_resistance(row);
    if (own >= sp(0.00001f)) return own / unit;
    // The profile is read at a length along the pile, as the methods give it.
    if (m.cpt_profile.cpt_point_count > 0) return interp_cpt_profile(m.cpt_profile, segment_top_length(m, i)) / unit;
    // A count of 20 gives about 117 ksf here.
    return sp(2.8f) * side_atmospheric_pressure(m) * s.blow_count_or_stress_ratio(row);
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
