// Columns the USACE method keeps for itself beside the shared records.
#pragma once
#include "model/work_records.hpp"

namespace kerop {

struct UsaceWork {
    RowColumn row_friction_limit;  // lim(k): maximum unit friction at the row
    RowColumn row_limit_force;     // Flim(k): limit force of the increment ending at row k
};

}  // namespace kerop
