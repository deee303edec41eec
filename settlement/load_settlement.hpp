// The load-settlement analysis between the banner and the result table.
#pragma once
#include "model/model.hpp"
#include "textio/run_files.hpp"

namespace kerop {

// SI runs: OD and ID from mm to m, in place. Every later step of the run, the
// verification curves included, reads them in metres; English runs keep inches.
void convert_diameters_to_metres(Model& m);

// Nodes, curves, stiffness and the march, with the layer-node t-z curves and
// the q-w curve printed on the way.
void solve_load_settlement(Model& m, textio::RunFiles& files);

}  // namespace kerop
