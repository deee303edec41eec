// Helpers shared by the methods that build their capacity rows themselves
// (USACE, Revised Lambda, general method).
#pragma once
#include "capacity/segment_cursor.hpp"
#include "model/model.hpp"

namespace kerop {

// The segment holding a row depth and how far the depth lies into it.
struct RowSegment {
    long j = 1;
    double depth_into = 0.0;
};

// The segment the cursor (over the thicknesses) finds for row depth z; past
// the column j keeps counting, so read its values through clamped_segment(j) and clamped_end(e).
RowSegment locate_row_segment(SegmentCursor& cursor, double z);

}  // namespace kerop
