// Helpers shared by the methods that build their capacity rows themselves
// (USACE, Revised Lambda, general method).
#pragma once
#include "model/input_records.hpp"
#include "model/work_records.hpp"

namespace kerop {

// The segment holding a row depth and how far the depth lies into it.
struct RowSegment {
    long j = 1;
    double depth_into = 0.0;
};

// Segment bottoms are summed from the thicknesses; a depth on a boundary belongs
// to the upper segment. A depth below the column takes the last segment,
// continued downwards.
RowSegment locate_row_segment(const SegmentArrays& seg, double z);

// trunc(TL / length_increment + 0.000001) + 1, never more than the row arrays hold.
int capacity_row_count(const PileGeometry& pile);

// Perimeter of the pile in ft (English) or m (SI).
double pile_perimeter(const PileGeometry& pile, bool english);

}  // namespace kerop
