#include "capacity/side_friction_frame.hpp"

#include <algorithm>

namespace kerop {

double segment_end_value_at(SegmentCursor& cursor, const SegmentArrays& s, const SegmentEndColumn& ends, double z) {
    cursor.locate(z);
    const long j = cursor.segment();
    const double t = cursor.height();
    const double top = ends(s.clamped_end(2 * j - 1));
    const double bottom = ends(s.clamped_end(2 * j));
    if (t <= 0.0) return top;
    return top + (bottom - top) * (z - cursor.above()) / t;
}

int capacity_row_count(const Model& m) {
    return std::min(count_penetration_rows(m.pile_geometry.TL, m.pile_geometry.length_increment), max_capacity_rows);
}

double side_friction_perimeter(const Model& m) {
    const double pi = sp(3.14159f);
    return m.english() ? pi * m.pile_geometry.OD / 12 : pi * m.pile_geometry.OD / 1000;
}

void run_side_friction_frame(Model& m, const SideFrictionFrameSettings& settings) {
    const PileGeometry& p = m.pile_geometry;
    const RunOptions& o = m.run_options;
    SegmentArrays& s = m.segment_arrays;
    CapacityRows& r = m.capacity_rows;
    const int n = capacity_row_count(m);
    const double perimeter = side_friction_perimeter(m);

    const SegmentEndColumn& ends = m.segment_end_arrays.unit_friction_top_bottom;
    fill_row_friction(m, n, r.unit_side_friction,
                      [&](SegmentCursor& cursor, double z) { return segment_end_value_at(cursor, s, ends, z); });

    // The limit of a row is that of the segment whose top lies at the row depth.
    auto limit = [&](int k) { return settings.limit_rows ? s.max_unit_friction(s.clamped_segment(k)) : 0.0; };

    if (settings.tension_scaling && o.tension()) {
        for (int k = 1; k <= n; ++k) r.unit_side_friction(k) *= o.tension_reduction_factor;
    }

    r.side_force_increment(1) = 0.0;
    r.cumulative_side_capacity(1) = 0.0;
    r.limited_unit_side_friction(1) =
        settings.limit_rows ? std::min(r.unit_side_friction(1), limit(1)) : r.unit_side_friction(1);
    if (n == 1) return;

    double factored = 0.0;
    for (int k = 2; k <= n; ++k) {
        const double f0 = r.unit_side_friction(k - 1);
        const double f1 = r.unit_side_friction(k);
        const double dq = (f0 + f1) / 2 * p.length_increment * perimeter;
        if (settings.limit_rows) {
            // The limit acts on the increment through the mean of the two rows'
            // limits; the limited friction is reported row by row.
            const double flim = (limit(k - 1) + limit(k)) / 2 * p.length_increment * perimeter;
            r.side_force_increment(k) = (dq - flim > side_friction_tolerance) ? flim : dq;
            r.limited_unit_side_friction(k) = std::min(f1, limit(k));
        } else {
            r.side_force_increment(k) = dq;
            r.limited_unit_side_friction(k) = f1;
        }
        r.cumulative_side_capacity(k) = r.cumulative_side_capacity(k - 1) + r.side_force_increment(k);
        factored += r.side_force_increment(k) * s.lrfd_friction_factor(s.clamped_segment(k));
        r.factored_side_capacity(k) = factored;
    }

    save_curve_and_factor(m, n, r.cumulative_side_capacity, settings.saved_column);
}

void save_curve_and_factor(Model& m, int n, RowColumn& cumulative, FlagOrder saved_column) {
    const int flag = m.run_options.reduced_side_friction_flag;
    const RowColumn& factored = m.capacity_rows.factored_side_capacity;
    auto& saved = m.method_result_columns.saved_capacity_curves;
    for (int k = 2; k <= n; ++k) {
        if (flag == 0) saved(k, saved_column) = cumulative(k);
        if (flag == 1) saved(k, saved_column) = factored(k);
        cumulative(k) = factored(k);
    }
}

}  // namespace kerop
