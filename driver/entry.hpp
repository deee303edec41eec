// The exported entry and the run driver.
#pragma once
#include <kerop.h>

#include "model/model.hpp"
#include "textio/run_files.hpp"

namespace kerop {

// One complete analysis on the given records and files; writes 1 into
// run_status only at an orderly stop. Throws textio::IoFailure on an
// unhandled input or output failure.
void run_pile_analysis(Model& model, textio::RunFiles& files, int& run_status);

}  // namespace kerop
