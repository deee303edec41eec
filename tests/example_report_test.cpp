// The bundled examples run through the exported entry: the report from its first
// line down to the "* COMPUTATION RESULT *" heading, against a head written out
// by hand from the example inputs; the results that follow and the plot data
// file, against regression files kept from a reviewed run.
#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "driver/entry.hpp"
#include "driver_test_support.hpp"
#include "support/expected_file.hpp"

namespace kerop {
namespace {

namespace fs = std::filesystem;
using driver_test::lines_of;
using driver_test::read_file;
using driver_test::write_file;

const fs::path source = fs::path(KEROP_SOURCE_DIR);

struct Example {
    const char* stem;  // examples/<stem>.dat and <stem>_cpt.dat; the report is <stem>.out
    const char* expected;
    const char* results;    // report lines after the head
    const char* plot_data;  // the whole plot data file
};
void PrintTo(const Example& example, std::ostream* out) { *out << example.stem; }

const Example examples[] = {
    {"pipe_english", "example_english_head.expected", "example_english_results.regression",
     "example_english_plot.regression"},
    {"pipe_si", "example_si_head.expected", "example_si_results.regression", "example_si_plot.regression"},
};

// "<path>" and "<date>" stand for the two lines that depend on the machine and
// the clock.
std::vector<std::string> expected_head(const char* name) {
    std::vector<std::string> lines = testing::expected_lines(name);
    for (std::string& line : lines)
        if (line == "<path>") line = "     Path to file locations      : " + fs::current_path().string() + "/";
    return lines;
}

const std::regex date_line(R"( {15}Date:  [A-Z][a-z]+ \d\d, \d{4} {5}Time:  \d\d:\d\d:\d\d)");

class ExampleReport : public driver_test::ScratchDirectory, public ::testing::WithParamInterface<Example> {};

void run_example(const std::string& stem) {
    fs::copy(source / "examples" / (stem + ".dat"), stem + ".dat");
    fs::copy(source / "examples" / (stem + "_cpt.dat"), stem + "_cpt.dat");
    write_file("names.dat", "1.0         \r\n\r\n\r\n\r\n" + stem + ".dat\r\n" + stem + ".out\r\n" + stem +
                                ".plt\r\n" + stem + "_cpt.dat\r\n");
    ASSERT_EQ(ZIVURE(4), 0);
}

TEST_P(ExampleReport, HeadMatchesTheHandWrittenReport) {
    const std::string stem = GetParam().stem;
    run_example(stem);

    const std::vector<std::string> expected = expected_head(GetParam().expected);
    const std::vector<std::string> report = lines_of(read_file(stem + ".out"));
    ASSERT_GE(report.size(), expected.size()) << "the report ends early";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] == "<date>") {
            EXPECT_TRUE(std::regex_match(report[i], date_line)) << "line " << i + 1 << ": [" << report[i] << "]";
            continue;
        }
        ASSERT_EQ(report[i], expected[i]) << "first difference at line " << i + 1 << "\n  report:   [" << report[i]
                                          << "]\n  expected: [" << expected[i] << "]";
    }
}

// Everything after the head: capacity tables, load-settlement section and
// verification curves, and the plot data file, as a reviewed run left them.
TEST_P(ExampleReport, ResultsAndPlotDataAreUnchanged) {
    const std::string stem = GetParam().stem;
    run_example(stem);
    const std::size_t head = expected_head(GetParam().expected).size();
    const std::vector<std::string> report = lines_of(read_file(stem + ".out"));
    ASSERT_GE(report.size(), head);
    std::string results;
    for (std::size_t i = head; i < report.size(); ++i) results += report[i] + "\r\n";
    testing::expect_file(GetParam().results, results);
    testing::expect_file(GetParam().plot_data, read_file(stem + ".plt"));
}

INSTANTIATE_TEST_SUITE_P(BundledExamples, ExampleReport, ::testing::ValuesIn(examples),
                         [](const auto& info) { return std::string(info.param.stem); });

}  // namespace
}  // namespace kerop
