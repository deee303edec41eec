// names.dat: the version label, three records the analysis passes over, then the
// names of the input data file, the report, the plot data file and the CPT data
// file. A name record that is not text starts the console dialogue instead.
#include <algorithm>
#include <string>

#include "driver/stages.hpp"
#include "textio/io_failure.hpp"

namespace kerop {
namespace {

constexpr int name_length = 255;

// A record counts as text unless it holds a NUL or another control character
// (tab excepted); that is the read error the dialogue recovers from.
bool is_text(const std::string& record) {
    return std::none_of(record.begin(), record.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u < 0x20 && c != '\t') || u == 0x7F;
    });
}

void file_name_dialogue(textio::RunFiles& files) {
    textio::Console& console = files.console;
    console.write(R"((/, /, 7X, "ENTER A FILE NAME FOR YOUR INPUT FILE.", /, " ENTER >"))");
    files.input_file_name = console.read_text(name_length, name_length);
    console.write(R"((/, /, 7X, "ENTER A FILE NAME FOR YOUR OUTPUT FILE.", /, " ENTER >"))");
    files.output_file_name = console.read_text(name_length, name_length);
    console.write(R"((/, /, 7X, "ENTER A FILE NAME FOR YOUR GRAPHIC DATA FILE.", /, " ENTER >"))");
    files.plot_file_name = console.read_text(name_length, name_length);
    // The CPT data file name keeps the value it had.
}

}  // namespace

void read_hand_off_file(textio::RunFiles& files) {
    // A names.dat left open by an earlier dialogue is read again from its start.
    if (files.names.is_open()) files.names.close();
    files.names.open("names.dat");
    textio::LineReader& reader = files.names.reader();

    const std::string label = reader.read_text(12, 12);
    if (!is_text(label))
        throw textio::IoFailure(textio::IoError::bad_value, textio::names_unit, "names.dat",
                                "record 1 (version label) is not text");
    files.version_label = label;
    for (int record = 2; record <= 4; ++record) reader.read_text(1, 1);

    std::string* const names[] = {&files.input_file_name, &files.output_file_name,
                                  &files.plot_file_name, &files.cpt_file_name};
    for (std::string* name : names) {
        // The whole record is tested, also beyond the columns the name takes.
        const std::string* line = reader.peek_line();
        if (line != nullptr && !is_text(*line)) {
            // names.dat stays open; the remaining name records are not read.
            file_name_dialogue(files);
            return;
        }
        *name = reader.read_text(name_length, name_length);
    }
    files.names.close();
}

}  // namespace kerop
