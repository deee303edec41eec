// The largest run the library accepts, written as its two input files: 500 soil
// segments, 490 capacity rows printed one by one, 80 soil points in clay, sand
// and silt with user unit values everywhere (so the general method runs), all
// nine tables, 1000 CPT points and 100 verification depths.
#pragma once
#include <string>

namespace kerop::bench {

std::string maximal_input_file();
std::string maximal_cpt_file();

}  // namespace kerop::bench
