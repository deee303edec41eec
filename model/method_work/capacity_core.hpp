// Work rows of the tip step, kept beside the shared records.
#pragma once
#include "model/work_records.hpp"

namespace kerop {

struct CapacityCoreWork {
    RowColumn plug_tip_force;            // coring tip: annulus plus plug friction over the enhanced end
    RowColumn averaged_tip_force;        // full-area tip averaged over the 3 OD window
};

}  // namespace kerop
