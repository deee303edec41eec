// Columns the FHWA method keeps for itself beside the shared records.
#pragma once
#include "model/work_records.hpp"

namespace kerop {

struct FhwaPrivate {};

}  // namespace kerop
