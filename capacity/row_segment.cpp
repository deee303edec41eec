#include "capacity/row_segment.hpp"

#include <algorithm>

#include "capacity/side_friction_frame.hpp"

namespace kerop {

RowSegment locate_row_segment(SegmentCursor& cursor, double z) {
    cursor.locate(z);
    const long j = cursor.segment();
    if (j == 1) return {1, z};
    const double t = cursor.height();
    return {j, z - (cursor.above() + t) + t};
}

int bounded_row_count(const Model& m) {
    // The driver refuses a longer pile before any method runs; this only keeps
    // a direct call inside the arrays.
    return std::min(side_friction_row_count(m), max_capacity_rows);
}

}  // namespace kerop
