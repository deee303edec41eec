// Columns the method\ loop\ (ultimate\ capacities,\ general-method\ flag) keeps for itself beside the shared records.
#pragma once
#include "model/work_records.hpp"

namespace kerop {

struct MethodLoopColumns {};

}  // namespace kerop
