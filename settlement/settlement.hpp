// Entry points of the load-settlement analysis, called at the end of pass 2.
#pragma once
#include "model/model.hpp"
#include "textio/run_files.hpp"

namespace kerop {

void run_load_settlement(Model& m, textio::RunFiles& files);
void make_verification_tz_curves(Model& m, textio::RunFiles& files);

}  // namespace kerop
