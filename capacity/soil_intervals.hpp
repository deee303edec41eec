// The soil-point interval that holds a depth, asked once per clay segment:
// made once over the soil table, so that a pass over the segments stays linear.
#pragma once
#include "model/model.hpp"
#include "model/ordered_search.hpp"

namespace kerop {

class SoilIntervals {
public:
    // The table must outlive the lookup and stay unchanged while it is used.
    explicit SoilIntervals(const SoilPointTable& table);

    // The interval (j, j + 1) with depth(j) < z <= depth(j + 1), the first
    // such one; when none holds z, the one of least gap to z, the first of
    // equal gaps. 0 with fewer than two soil points.
    int holding(double z) const;

private:
    double depth(int i) const { return table_.soil_point_depth(i); }
    int scan(double z) const;

    const SoilPointTable& table_;
    TopDownSearch search_;
};

}  // namespace kerop
