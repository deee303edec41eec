// Columns the soil column keeps for itself beside the shared records.
#pragma once
#include "model/work_records.hpp"

namespace kerop {

struct SoilColumnWork {
    // Segment count of the run, from segment_setup to each pass.
    int pending_segment_count = 0;
    // Critical depth by pile diameters, carried segment to segment and pass to pass.
    double carried_critical_depth = 0.0;
};

}  // namespace kerop
