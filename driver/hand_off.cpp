// names.dat: the version label, three records the analysis passes over, then the
// names of the input data file, the report, the plot data file and the CPT data
// file. A name record that is not text starts the console dialogue instead.
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <filesystem>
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

// The four name records of names.dat, in their order.
struct NameRecord {
    int record;        // line of names.dat
    int unit;          // file number the name is opened on
    const char* what;  // the file it names
};
constexpr std::array<NameRecord, 4> name_records{{{5, textio::input_unit, "input data file"},
                                                  {6, textio::report_unit, "report"},
                                                  {7, textio::plot_unit, "plot data file"},
                                                  {8, textio::cpt_unit, "CPT data file"}}};

bool same_existing_file(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Two spellings of one path (./out.txt and out.txt) before the file exists.
bool same_path(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    std::error_code ea, eb;
    const fs::path pa = fs::weakly_canonical(fs::absolute(a, ea), ea);
    const fs::path pb = fs::weakly_canonical(fs::absolute(b, eb), eb);
    return !ea && !eb && pa == pb;
}

// Every file name of names.dat must name a file of its own: an output written
// over another one loses it. Checked before any output file is opened, so a
// refused names.dat creates and changes nothing.
void check_file_names(const std::array<std::string, 4>& names) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty())
            throw textio::IoFailure(textio::IoError::open_failed, name_records[i].unit, "",
                                    "the name of the " + std::string(name_records[i].what) + " in record " +
                                        std::to_string(name_records[i].record) + " of names.dat is empty");
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            const std::string& a = names[i];
            const std::string& b = names[j];
            if (a != b && !same_existing_file(a, b) && !same_path(a, b)) continue;
            throw textio::IoFailure(
                textio::IoError::shared_file, textio::names_unit, "names.dat",
                "records " + std::to_string(name_records[i].record) + " (" + name_records[i].what + ") and " +
                    std::to_string(name_records[j].record) + " (" + name_records[j].what + ") name one file: " + b);
        }
    }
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
    check_file_names({textio::trim_right(files.input_file_name), textio::trim_right(files.output_file_name),
                      textio::trim_right(files.plot_file_name), textio::trim_right(files.cpt_file_name)});
}

}  // namespace kerop
