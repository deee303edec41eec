// Pieces of the report head that tests reach directly.
#pragma once
#include <string>

#include "model/input_records.hpp"
#include "textio/run_files.hpp"

namespace kerop {

// Reads the instant of the run into run_date; tests set a fixed one.
using ClockReader = void (*)(RunDate&);
// nullptr restores the local clock.
void set_clock_reader(ClockReader reader);
void read_local_clock(RunDate& date);

// A file name as the file-name block shows it. All parts are blank when the
// absolute path cannot be formed.
struct FileNameParts {
    std::string drive;      // 3
    std::string directory;  // 256, begins and ends with the separator
    std::string name;       // 256, without the extension
    std::string extension;  // 5, with its leading point
};
FileNameParts split_file_name(const std::string& file_name);

void write_banner(textio::RecordSink& sink, const std::string& version_label);
// The dashed "Time and Date of Analysis" frame and, for a month 1 to 12, the date line.
void write_date_block(textio::RecordSink& sink, const RunDate& date);

}  // namespace kerop
