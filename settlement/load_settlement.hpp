// The load-settlement analysis between the banner and the result table.
#pragma once
#include "model/model.hpp"
#include "textio/run_files.hpp"

namespace kerop {

// Nodes, curves, stiffness and the march; print_layer_curves 1 prints the
// layer-node t-z curves.
void solve_load_settlement(Model& m, textio::RunFiles& files, const int& print_layer_curves);

}  // namespace kerop
