// TEMPORARY: stands in for the input echo until its branch is merged; delete then.
#include "driver/stages.hpp"

namespace kerop {
void write_input_echo(Model&, textio::RunFiles&) {}
}  // namespace kerop
