// Records of the load-settlement analysis (English values in pounds, inches and
// psi; SI in kN, m and kPa).
#pragma once
#include "model/fixed_array.hpp"

namespace kerop {

struct SettlementRecords {};

}  // namespace kerop
