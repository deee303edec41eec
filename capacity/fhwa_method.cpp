// FHWA side friction: Nordlund in sand, Tomlinson in clay and silt at every
// segment end, then rows of its own: unit friction at each row depth, a
// perimeter that follows the taper, the row limit applied in place, the
// factored capacity and saved column 1.
#include <algorithm>
#include <cmath>

#include "capacity/fhwa_rules.hpp"
#include "capacity/methods.hpp"
#include "capacity/side_friction_frame.hpp"

namespace kerop {
namespace {

constexpr double depth_tolerance = sp(0.000001f);

void segment_pass(Model& m) {
    const SegmentArrays& s = m.segment_arrays;
    TomlinsonWork work;
    for (long i = 1; i <= s.segment_count; ++i) {
        if (s.soil_type(i) - 1 <= 0) {
            nordlund_sand_segment(m, i);
            work.adhesion_case = no_adhesion_case;
        } else {
            tomlinson_clay_segment(m, i, work);
        }
    }
}

// Perimeter of the increment ending at row k, in ft or m.
double row_perimeter(const Model& m, long k) {
    const PileGeometry& g = m.pile_geometry;
    const double D = g.OD / (m.capacity_english() ? 12.0 : 1000.0);
    const double pi = sp(3.14159f);
    if (g.taper_angle > 0) {
        return pi * (D - 2 * std::tan(g.taper_angle * sp(0.01745f)) * (m.capacity_rows.penetration(k) + g.PSL));
    }
    return pi * D;
}

void build_rows(Model& m) {
    const PileGeometry& g = m.pile_geometry;
    const RunOptions& o = m.run_options;
    const SegmentArrays& s = m.segment_arrays;
    CapacityRows& r = m.capacity_rows;
    RowColumn& f = r.fhwa_unit_side_friction;
    RowColumn& lim = m.fhwa_private.row_friction_limit;
    RowColumn& flim = m.fhwa_private.row_limit_force;
    const int n = capacity_row_count(m);

    SegmentCursor cursor{s};
    for (int k = 1; k <= n; ++k) {
        const double z = (k - 1) * g.vertical_increment;
        r.penetration(k) = z;
        f(k) = (z - g.ZFL <= -depth_tolerance)
                   ? 0.0
                   : segment_end_value_at(cursor, s, m.segment_end_arrays.fhwa_unit_friction_top_bottom, z);
        // The segment whose top lies at the row depth; past the column, the last.
        lim(k) = s.max_unit_friction(s.clamped_segment(k));
    }
    r.fhwa_side_force_increment(1) = 0.0;
    r.fhwa_cumulative_side_capacity(1) = 0.0;
    flim(1) = 0.0;
    if (n < 2) return;

    if (o.loading_type == 1) {
        for (int k = 1; k <= n; ++k) f(k) *= o.tension_reduction_factor;
    }

    auto& saved = m.method_result_columns.saved_capacity_curves;
    double factored = 0.0;
    for (int k = 2; k <= n; ++k) {
        const double perimeter = row_perimeter(m, k);
        double dq = (f(k - 1) + f(k)) / 2 * g.length_increment * perimeter;
        flim(k) = (lim(k - 1) + lim(k)) / 2 * g.length_increment * perimeter;
        // Limited in place: the next increment starts from the limited value
        // (row 1 is never limited).
        f(k) = std::min(lim(k), f(k));
        if (dq - flim(k) > depth_tolerance) dq = flim(k);
        r.fhwa_side_force_increment(k) = dq;
        r.fhwa_cumulative_side_capacity(k) = r.fhwa_cumulative_side_capacity(k - 1) + dq;
        factored += dq * s.lrfd_friction_factor(s.clamped_segment(k));
        r.factored_side_capacity(k) = factored;
        // Any other flag value leaves the saved column as it was.
        if (o.reduced_side_friction_flag == 0) saved(k, FlagOrder::fhwa) = r.fhwa_cumulative_side_capacity(k);
        if (o.reduced_side_friction_flag == 1) saved(k, FlagOrder::fhwa) = factored;
    }
    // The capacity printed and added to the tip is the factored one.
    for (int k = 2; k <= n; ++k) r.fhwa_cumulative_side_capacity(k) = r.factored_side_capacity(k);
}

}  // namespace

void compute_fhwa_side_friction(Model& m) {
    m.run_state.method_index = MethodIndex::fhwa;
    segment_pass(m);
    build_rows(m);
}

}  // namespace kerop
