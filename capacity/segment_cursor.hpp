// The walk from a depth down the segment column to the segment that holds it.
// Segment bottoms are summed from the heights; a depth on a boundary belongs to
// the upper segment; below the column the index keeps counting over segments
// that repeat the last one, so read its values through the clamped readers of
// SegmentArrays. The cursor moves on from where the last depth left it, so a
// run of rows costs one walk down the column instead of one per row.
#pragma once
#include <limits>

#include "model/model.hpp"

namespace kerop {

class SegmentCursor {
public:
    // Where a segment's height comes from: the thickness column (written by
    // the tip step) or its bottom depth less its top depth.
    enum class Height { thickness, top_to_bottom };

    explicit SegmentCursor(const SegmentArrays& s, Height height = Height::thickness) : s_(s), height_(height) {}

    // The segment holding depth d, found as a walk from the top would find it:
    // a depth above the previous one starts again from the top.
    void locate(double d) {
        if (!(d >= depth_)) restart();
        depth_ = d;
        advance_to(d, [](long, double) {});
    }

    // Moves down only, reporting each segment passed over as on_pass(j, height),
    // for walkers that sum over the segments they pass.
    template <class OnPass>
    void advance_to(double d, OnPass on_pass) {
        // The bound only guards against a column of zero thickness.
        const long last_search = 2L * max_segments + 2L * s_.segment_count + 1;
        while (segment_ < last_search) {
            const double t = height_of(segment_);
            if (d - (above_ + t) <= tolerance || t <= 0.0) break;
            on_pass(segment_, t);
            above_ += t;
            ++segment_;
        }
    }
    void advance_to(double d) {
        advance_to(d, [](long, double) {});
    }

    // Index of the segment found; past the column it keeps counting.
    long segment() const { return segment_; }
    // Depth of the top of that segment: the heights above it, summed from the top.
    double above() const { return above_; }
    double height() const { return height_of(segment_); }

private:
    static constexpr double tolerance = sp(0.000001f);

    const SegmentArrays& s_;
    Height height_;
    long segment_ = 1;
    double above_ = 0.0;
    double depth_ = -std::numeric_limits<double>::infinity();

    void restart() {
        segment_ = 1;
        above_ = 0.0;
    }
    double height_of(long j) const {
        const long r = s_.clamped_segment(j);
        return height_ == Height::thickness ? s_.thickness(r) : s_.bottom_depth(r) - s_.top_depth(r);
    }
};

}  // namespace kerop
