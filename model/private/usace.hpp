// Columns the USACE method keeps for itself beside the shared records.
#pragma once
#include "model/work_records.hpp"

namespace kerop {

struct UsacePrivate {};

}  // namespace kerop
