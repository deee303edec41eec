// The head of every report: banner, where the files are, and when the run was made.
#include "driver/report_header.hpp"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "driver/stages.hpp"

namespace kerop {
namespace {

// Writes the banner to the console and the report, then the split file names and the date block to
// the report alone. write_report_header sets the order: the report is opened before its first
// record, and the clock fills m.run_date before write_date_block reads it. The clock is this one
// pointer, shared by all runs in the process and held without a lock; while it is null,
// read_local_clock is used.
ClockReader clock_reader = nullptr;

// Counted on the absolute, normalised path. A longer one is not cut: split_file_name returns blank
// parts for it.
constexpr std::size_t max_path_length = 260;

// Cut to the field width; the part is shown without its trailing blanks.
std::string cut(const std::string& text, std::size_t width) {
    // Cutting comes first, so blanks that end up last because of the cut are trimmed as well.
    return textio::trim_right(text.size() > width ? text.substr(0, width) : text);
}

}  // namespace

void set_clock_reader(ClockReader reader) { clock_reader = reader; }

void read_local_clock(RunDate& date) {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const long ms = static_cast<long>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    const int offset_minutes = static_cast<int>(local.tm_gmtoff / 60);
    auto& v = date.run_date_values;
    v(1) = local.tm_year + 1900;
    v(2) = local.tm_mon + 1;
    v(3) = local.tm_mday;
    v(4) = offset_minutes;
    v(5) = local.tm_hour;
    v(6) = local.tm_min;
    v(7) = local.tm_sec;
    v(8) = static_cast<int>(ms);
}

FileNameParts split_file_name(const std::string& file_name) {
    namespace fs = std::filesystem;
    const std::string trimmed = textio::trim_right(file_name);
    if (trimmed.empty()) return {};
    std::error_code error;
    // Normalising works on the text alone and follows no links: "/a/../b" becomes "/b". The
    // error_code overload reports failure without throwing.
    const fs::path absolute = fs::absolute(fs::path(trimmed), error).lexically_normal();
    // All or nothing: on failure no part is filled. A name ending in "/" has no file name and also
    // gives blanks.
    if (error || absolute.native().size() > max_path_length || !absolute.has_filename()) return {};
    FileNameParts parts;
    std::string directory = absolute.parent_path().native();
    // The parent of "/x" is "/" and already ends in the separator; the parent of "/a/x" is "/a"
    // and needs one.
    if (directory.empty() || directory.back() != '/') directory += '/';
    parts.directory = cut(directory, 256);
    parts.name = cut(absolute.stem().native(), 256);
    // The width includes the point, so ".input" is shown as ".inpu".
    parts.extension = cut(absolute.extension().native(), 5);
    return parts;
}

void write_banner(textio::RecordSink& sink, const std::string& version_label) {
    sink.write(R"((5X, 73("="), /, /, 20X, "  KEROP for Windows, Version ", A12, /, /,)"
               R"( 20X, "   A Program for Analyzing the Axial Capacity ", /,)"
               R"( 20X, "   and Short-term Settlement of Driven Piles ", /,)"
               R"( 20X, "             under Axial Loading. ", /, /, 5X, 73("="), /, /))",
               version_label);
}

void write_date_block(textio::RecordSink& sink, const RunDate& date) {
    static const char* const month_literals[] = {
        "Date:  January ", "Date:  February ", "Date:  March ",     "Date:  April ",
        "Date:  May ",     "Date:  June ",     "Date:  July ",      "Date:  August ",
        "Date:  September ", "Date:  October ", "Date:  November ", "Date:  December "};
    sink.write(R"((5X, 73("-"), /, 26X, "Time and Date of Analysis", /, 5X, 73("-"), /))");
    const auto& v = date.run_date_values;
    const int month = v(2);
    // Guards the array index below. The frame is already written by then, so a month outside 1 to
    // 12 leaves it without a date line.
    if (month < 1 || month > 12) return;
    sink.write(R"((15X, A, I2.2, ", ", I4, 5X, "Time:  ", I2.2, ":", I2.2, ":", I2.2))",
               month_literals[month - 1], v(3), v(1), v(5), v(6), v(7));
}

void write_report_header(Model& m, textio::RunFiles& files) {
    write_banner(files.console, files.version_label);
    files.report.open(textio::trim_right(files.output_file_name));
    textio::OutputFile& report = files.report;
    write_banner(report, files.version_label);

    const FileNameParts input = split_file_name(files.input_file_name);
    // Only the input file's directory is printed; the report and plot files show name and
    // extension.
    report.write(R"((5X, "Path to file locations      : ", A, A))", input.drive, input.directory);
    report.write(R"((5X, "Name of input data file     : ", A, A))", input.name, input.extension);
    const FileNameParts output = split_file_name(files.output_file_name);
    report.write(R"((5X, "Name of output file         : ", A, A))", output.name, output.extension);
    const FileNameParts plot = split_file_name(files.plot_file_name);
    report.write(R"((5X, "Name of plot output file    : ", A, A))", plot.name, plot.extension);
    report.write_free({});

    (clock_reader ? clock_reader : read_local_clock)(m.run_date);
    write_date_block(report, m.run_date);
}

}  // namespace kerop
