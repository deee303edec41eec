// Counts the real values that were not finite when a field was rendered (the
// field then shows asterisks): a probe for tests and the fuzz target.
#pragma once
#include <cstddef>

namespace kerop::textio {
std::size_t nonfinite_fields_rendered();
}
