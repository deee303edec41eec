// Columns the method loop keeps for itself beside the shared records: the
// ultimate capacities it forms and the once-per-run general-method flag.
#pragma once
#include "model/work_records.hpp"

namespace kerop {

struct MethodLoopColumns {
    RowColumn general_ultimate_capacity;
    RowColumn fhwa_ultimate_capacity;
    RowColumn usace_ultimate_capacity;
    RowColumn lambda_ultimate_capacity;
    RowColumn ultimate_capacity;  // the pass-2 method that ran last
    int general_method_done = 0;
};

}  // namespace kerop
