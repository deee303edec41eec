// Columns the NGI,\ ICP/MTD,\ FUGRO\ and\ UWA keeps for itself beside the shared records.
#pragma once
#include "model/work_records.hpp"

namespace kerop {

struct CptMethodsPrivate {};

}  // namespace kerop
