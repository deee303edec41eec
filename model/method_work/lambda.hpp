// Columns the Revised Lambda method keeps for itself beside the shared records.
#pragma once
#include "model/work_records.hpp"

namespace kerop {

struct LambdaWork {
    SegmentColumn segment_strength;   // s(i): K p0 tan(phi) in sand, su otherwise; 0 above ZFL
    SegmentColumn stress_integral;    // B(i): mean stress x thickness
    SegmentColumn strength_integral;  // C(i): s(i) x thickness
    RowColumn row_friction_limit;     // lim(k)
};

}  // namespace kerop
