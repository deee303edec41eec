// The two segment rules of the FHWA method: Nordlund in sand, Tomlinson in
// clay and silt. compute_fhwa_side_friction runs them segment by segment and
// then builds its rows.
#pragma once
#include "capacity/soil_intervals.hpp"
#include "model/model.hpp"

namespace kerop {

// Adhesion case while none has been chosen (start of a call, after sand).
inline constexpr int no_adhesion_case = 10;

// Work values of one call's clay rule; a call starts from these.
struct TomlinsonWork {
    int adhesion_case = no_adhesion_case;
    double penetration_ratio = 0.0;  // R
    double layer_top = 0.0;          // t
    double layer_bottom = 0.0;       // b
    double embedment_sum = 0.0;      // S, summed clay layer thicknesses
};

// Displaced volume per unit length of segment i, in ft3/ft (SI included).
double nordlund_displaced_volume(const Model& m, long i);

// Sand rule at both ends of segment i: fhwa_unit_friction_top_bottom and
// plug column 1.
void nordlund_sand_segment(Model& m, long i);

// Clay rule at segment i, carrying the case and the embedment in work; the
// intervals are those of the model's soil table.
void tomlinson_clay_segment(Model& m, const SoilIntervals& intervals, long i, TomlinsonWork& work);

}  // namespace kerop
