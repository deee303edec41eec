// The exported entry and the run driver.
#pragma once
#include <functional>

#include "model/model.hpp"
#include "textio/run_files.hpp"

extern "C" int ZIVURE(int call_mode);

namespace kerop {

// One complete analysis on the given records and files; writes 1 into
// run_status only at an orderly stop. Throws textio::IoFailure on an
// unhandled input or output failure.
void run_pile_analysis(Model& model, textio::RunFiles& files, int& run_status);

// The error boundary of the exported entry around one call: returns the
// call's status; anything it throws ends the process with a diagnostic on the
// console, the files closed and the exit code of the failure's kind
// (textio::internal_error_exit_code for anything but textio::IoFailure).
int run_behind_error_boundary(textio::RunFiles& files, const std::function<int()>& call);

}  // namespace kerop
