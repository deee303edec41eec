// Finishing touches for tests of single pass-1 methods on a SoilFixture column.
#pragma once
#include <functional>

#include "support/soil_fixture.hpp"

namespace kerop::testing {

// Builds the column and fills the segment thicknesses, which the tip pre-fill
// of each pass leaves for the methods.
inline Model& build_for_method(SoilFixture& f) {
    Model& m = f.build();
    SegmentArrays& s = m.segment_arrays;
    for (int j = 1; j <= s.segment_count; ++j) s.thickness(j) = s.bottom_depth(j) - s.top_depth(j);
    return m;
}

inline void for_each_segment(Model& m, const std::function<void(SegmentArrays&, int)>& change) {
    for (int j = 1; j <= m.segment_arrays.segment_count; ++j) change(m.segment_arrays, j);
}

inline void closed_end(Model& m) { m.pile_geometry.pile_end_condition = 1; }

// Builds the column and runs the pre-fill of a pass: the tip step for methods
// 1 to 3, which leaves the plug flags of method 1 and the segment thicknesses.
Model& prefilled(SoilFixture& f);

}  // namespace kerop::testing
