// Columns the soil\ column keeps for itself beside the shared records.
#pragma once
#include "model/work_records.hpp"

namespace kerop {

struct SoilColumnPrivate {};

}  // namespace kerop
