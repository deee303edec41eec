// Columns the NGI, ICP/MTD, FUGRO and UWA methods keep for themselves beside
// the shared records. They keep none: every value they compute lands in the
// shared segment-end arrays, plug columns and capacity rows.
#pragma once
#include "model/work_records.hpp"

namespace kerop {

struct CptMethodsPrivate {};

}  // namespace kerop
