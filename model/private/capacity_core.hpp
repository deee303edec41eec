// Columns the side-friction\ frame,\ end\ bearing\ and\ tip\ step keeps for itself beside the shared records.
#pragma once
#include "model/work_records.hpp"

namespace kerop {

struct CapacityCorePrivate {};

}  // namespace kerop
