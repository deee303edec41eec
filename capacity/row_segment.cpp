#include "capacity/row_segment.hpp"

namespace kerop {

RowSegment locate_row_segment(SegmentCursor& cursor, double z) {
    cursor.locate(z);
    const long j = cursor.segment();
    if (j == 1) return {1, z};
    const double t = cursor.height();
    return {j, z - (cursor.above() + t) + t};
}

}  // namespace kerop
