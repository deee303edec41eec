// Columns the FHWA method keeps for itself beside the shared records.
#pragma once
#include "model/work_records.hpp"

namespace kerop {

struct FhwaWork {
    // Alpha of the latest Tomlinson lookup; the clay rule reads it right after
    // each lookup.
    double tomlinson_adhesion_factor = 0.0;
    RowColumn row_friction_limit;  // lim(k): max_unit_friction at the row index
    RowColumn row_limit_force;     // Flim(k): the mean limit over the increment ending at row k
};

}  // namespace kerop
