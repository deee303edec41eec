#include "capacity/row_segment.hpp"

#include "model/constants.hpp"

namespace kerop {

RowSegment locate_row_segment(const SegmentArrays& seg, double z) {
    const double eps = sp(0.000001f);
    if (z - seg.thickness(1) <= eps || seg.segment_count <= 1) return {1, z};
    double bottom = seg.thickness(1);
    long j = 2;
    for (; j <= seg.segment_count; ++j) {
        bottom += seg.thickness(j);
        if (z - bottom <= eps) break;
    }
    if (j > seg.segment_count) j = seg.segment_count;
    return {j, z - bottom + seg.thickness(j)};
}

int capacity_row_count(const PileGeometry& pile) {
    const int n = static_cast<int>(pile.TL / pile.length_increment + sp(0.000001f)) + 1;
    // The driver refuses a longer pile before any method runs; this only keeps
    // a direct call inside the arrays.
    return n > max_capacity_rows ? max_capacity_rows : n;
}

double pile_perimeter(const PileGeometry& pile, bool english) {
    return sp(3.14159f) * (english ? pile.OD / 12 : pile.OD / 1000);
}

}  // namespace kerop
