// Which records a pile's shape brings, shared by the working inputs and the echo.
#pragma once
#include "model/constants.hpp"
#include "model/input_records.hpp"

namespace kerop {

// Circular piles whose records carry the internal diameter and the end condition.
inline bool has_internal_diameter(const PileGeometry& p) {
    return p.type() == PileType::steel_pipe || (p.type() == PileType::precast_concrete && p.pile_perimeter == 0.0);
}

inline bool noncircular(const PileGeometry& p) {
    return p.type() == PileType::h_pile || (p.type() == PileType::precast_concrete && p.pile_perimeter > 0.0);
}

// The outside diameter as the input gives it; the reader replaces OD only
// when a perimeter is given.
inline double od_as_read(const PileGeometry& p) {
    return p.pile_perimeter > sp(1.0E-10f) ? p.OD_input : p.OD;
}

}  // namespace kerop
