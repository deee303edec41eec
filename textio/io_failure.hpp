// The one failure type of the library: an input or output failure that the run
// does not handle. Only the exported entry turns it into a diagnostic and an exit.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace kerop::textio {

// The value is the process exit code the entry uses for that kind.
enum class IoError : int {
    end_of_file = 2,      // a read needed a line or value past the end of the file
    bad_value = 3,        // a value that is not a number of its variable's type
    open_failed = 4,      // the file could not be opened or created
    write_failed = 5,     // a record could not be written
    count_limit = 6,      // a count beyond the fixed size of its record
    console_read = 7,     // the console answer could not be read
    shared_file = 8,      // two names of names.dat refer to one file
};

// Exit code of a run ended by an internal error (see InternalError).
inline constexpr int internal_error_exit_code = 9;

const char* describe(IoError kind);

class IoFailure : public std::runtime_error {
public:
    IoFailure(IoError kind, int unit, std::string file, std::string detail);
    IoError kind;
    int unit;          // file number of the run (console 0, names.dat 2, ...)
    std::string file;  // file name as opened
    std::string detail;
    int exit_code() const { return static_cast<int>(kind); }
};

// A broken invariant of the library itself (a count its own checks should
// have stopped, a malformed layout): no input or output failure, so it names
// no file. The entry reports it as an internal error.
class InternalError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Text as a diagnostic shows it: control characters written as escapes
// (\r, \n, \t, \xHH) so that a terminal prints the whole message.
std::string escape_control_characters(std::string_view text);

}  // namespace kerop::textio
