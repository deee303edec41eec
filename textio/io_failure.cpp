/*
 * Builds the message of a failure from its kind, unit, file and detail, and keeps those parts as
 * fields beside the text.
 */
#include "textio/io_failure.hpp"

namespace kerop::textio {

const char* describe(IoError kind) {
    switch (kind) {
    case IoError::end_of_file: return "end of file";
    case IoError::bad_value: return "bad value during read";
    case IoError::open_failed: return "cannot open file";
    case IoError::write_failed: return "cannot write record";
    case IoError::count_limit: return "count beyond the size of its record";
    case IoError::console_read: return "cannot read console answer";
    }
    // Reached only by a value that is not one of the enumerators.
    return "input/output error";
}

namespace {
std::string message(IoError kind, int unit, const std::string& file, const std::string& detail) {
    std::string text = std::string("kerop: ") + describe(kind) + " on unit " + std::to_string(unit) +
                       ", file " + file;
    // An empty detail leaves off the colon too.
    if (!detail.empty()) text += ": " + detail;
    return text;
}
}  // namespace

// The base is initialised first, so the message is built before file_ and detail_ are moved from.
IoFailure::IoFailure(IoError kind_, int unit_, std::string file_, std::string detail_)
    : std::runtime_error(message(kind_, unit_, file_, detail_)),
      kind(kind_), unit(unit_), file(std::move(file_)), detail(std::move(detail_)) {}

}  // namespace kerop::textio
