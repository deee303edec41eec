// FHWA side friction: Nordlund in sand, Tomlinson in clay and silt at every
// segment end, then rows of its own: unit friction at each row depth, a
// perimeter that follows the taper, the row limit applied in place, the
// factored capacity and saved column 1.
#include <cmath>

#include "capacity/fhwa_rules.hpp"
#include "capacity/methods.hpp"
#include "capacity/side_friction_frame.hpp"
#include "capacity/soil_intervals.hpp"

namespace kerop {
namespace {

void segment_pass(Model& m) {
    const SegmentArrays& s = m.segment_arrays;
    TomlinsonWork work;
    const SoilIntervals intervals{m.soil_point_table};
    for (long i = 1; i <= s.segment_count; ++i) {
        if (s.soil_type(i) - 1 <= 0) {
            nordlund_sand_segment(m, i);
            work.adhesion_case = no_adhesion_case;
        } else {
            tomlinson_clay_segment(m, intervals, i, work);
        }
    }
}

// Perimeter of the increment ending at row k, in ft or m.
double row_perimeter(const Model& m, long k) {
    const PileGeometry& g = m.pile_geometry;
    const double D = g.OD / (m.english() ? 12.0 : 1000.0);
    const double pi = sp(3.14159f);
    if (g.taper_angle > 0) {
        return pi * (D - 2 * std::tan(g.taper_angle * radians_per_degree) * (m.capacity_rows.penetration(k) + g.PSL));
    }
    return pi * D;
}

void build_rows(Model& m) {
    const SegmentArrays& s = m.segment_arrays;
    CapacityRows& r = m.capacity_rows;
    const int n = capacity_row_count(m);
    const SegmentEndColumn& ends = m.segment_end_arrays.fhwa_unit_friction_top_bottom;
    fill_row_friction(m, n, r.fhwa_unit_side_friction,
                      [&](SegmentCursor& cursor, double z) { return segment_end_value_at(cursor, s, ends, z); });
    run_in_place_limited_rows(m, n,
                              {r.fhwa_unit_side_friction, r.fhwa_side_force_increment, r.fhwa_cumulative_side_capacity,
                               m.fhwa_work.row_friction_limit, m.fhwa_work.row_limit_force, FlagOrder::fhwa},
                              [&](long k) { return row_perimeter(m, k); });
}

}  // namespace

void compute_fhwa_side_friction(Model& m) {
    m.run_state.method_index = MethodIndex::fhwa;
    segment_pass(m);
    build_rows(m);
}

}  // namespace kerop
