#include "capacity/row_segment.hpp"

#include <algorithm>

#include "capacity/side_friction_frame.hpp"

namespace kerop {

RowSegment locate_row_segment(const SegmentArrays& seg, double z) {
    const double eps = sp(0.000001f);
    double above = 0.0;  // bottom of segment j - 1
    long j = 1;
    // The bound only guards against a column of zero thickness.
    const long last_search = 2L * max_segments + 2L * seg.segment_count + 1;
    while (j < last_search) {
        const double t = seg.thickness(seg.row(j));
        if (z - (above + t) <= eps || t <= 0.0) break;
        above += t;
        ++j;
    }
    if (j == 1) return {1, z};
    const double t = seg.thickness(seg.row(j));
    return {j, z - (above + t) + t};
}

int bounded_row_count(const Model& m) {
    // The driver refuses a longer pile before any method runs; this only keeps
    // a direct call inside the arrays.
    return std::min(side_friction_row_count(m), max_capacity_rows);
}

}  // namespace kerop
