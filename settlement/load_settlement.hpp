// The load-settlement analysis between the banner and the result table.
#pragma once
#include "model/model.hpp"
#include "textio/run_files.hpp"

namespace kerop {

// Nodes, curves, stiffness and the march, with the layer-node t-z curves and
// the q-w curve printed on the way.
void solve_load_settlement(Model& m, textio::RunFiles& files);

}  // namespace kerop
