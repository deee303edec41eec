// Columns a design method keeps for itself beside the shared records. Each method
// owns its struct; they live in the Model so that every call starts from zero.
#pragma once
#include "model/work_records.hpp"

namespace kerop {

struct FhwaPrivate {};
struct UsacePrivate {};
struct LambdaPrivate {};
struct CptMethodsPrivate {};
struct CapacityCorePrivate {};

}  // namespace kerop
