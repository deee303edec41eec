// Counts read from a file must fit the fixed records they size; a count that
// does not is refused as an unhandled input failure naming file, field and limit.
#pragma once
#include <string>

#include "textio/free_input.hpp"
#include "textio/io_failure.hpp"

namespace kerop {

inline void refuse_count_outside(const textio::LineReader& in, const char* field, int value, int low, int high) {
    if (value >= low && value <= high) return;
    throw textio::IoFailure(textio::IoError::count_limit, in.unit(), in.file(),
                            std::string(field) + " = " + std::to_string(value) + " is outside " +
                                std::to_string(low) + " to " + std::to_string(high));
}

}  // namespace kerop
