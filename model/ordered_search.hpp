// The search of a table for the first entry at or below a depth, with the
// answer of a scan from the top: a bisection when the entries are in ascending
// order, checked once, and the scan itself for a table out of order.
#pragma once
#include <cmath>

namespace kerop {

class TopDownSearch {
public:
    // Entries first .. last; depth_at(i) is the depth of entry i.
    template <class DepthAt>
    TopDownSearch(int first, int last, DepthAt depth_at) : first_(first), last_(last) {
        for (int i = first; i <= last && ascending_; ++i)
            ascending_ = !std::isnan(depth_at(i)) && (i == first || depth_at(i - 1) <= depth_at(i));
    }

    // The first entry i with depth <= depth_at(i); last + 1 when there is none,
    // as for a NaN depth. depth_at must be the one the search was made with.
    template <class DepthAt>
    int first_at_or_below(double depth, DepthAt depth_at) const {
        if (std::isnan(depth)) return last_ + 1;
        if (!ascending_) {
            for (int i = first_; i <= last_; ++i)
                if (depth <= depth_at(i)) return i;
            return last_ + 1;
        }
        int lo = first_, hi = last_ + 1;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (depth_at(mid) < depth) lo = mid + 1;
            else hi = mid;
        }
        return lo;
    }

    // Entries in ascending order with no NaN: the bisection is in use.
    bool ascending() const { return ascending_; }

private:
    int first_, last_;
    bool ascending_ = true;
};

}  // namespace kerop
