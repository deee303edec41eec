// The annotated example of docs/input-format.md is a real input: stripped of its
// annotations and run, it gives the report (date line aside) and the plot data
// file of the bundled English example it describes.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "driver/entry.hpp"
#include "driver_test_support.hpp"

namespace kerop {
namespace {

namespace fs = std::filesystem;
using driver_test::lines_of;
using driver_test::read_file;
using driver_test::write_file;

const fs::path source = fs::path(KEROP_SOURCE_DIR);

// The lines of the page's "kerop-input" block, each cut before its "|".
std::string example_input_from_page() {
    std::string input;
    bool inside = false;
    for (const std::string& line : lines_of(read_file(source / "docs" / "input-format.md"))) {
        if (!inside) {
            inside = line == "```kerop-input";
            continue;
        }
        if (line == "```") break;
        std::string data = line.substr(0, line.find('|'));
        data.erase(data.find_last_not_of(' ') + 1);
        input += data + "\n";
    }
    return input;
}

struct RunOutput {
    std::vector<std::string> report;
    std::string plot;
};

// Runs the input under the example's own file names, so that the file-name
// lines of the two reports agree.
RunOutput run(const std::string& input) {
    write_file("pipe_english.dat", input);
    write_file("names.dat",
               "1.0         \r\n\r\n\r\n\r\npipe_english.dat\r\npipe_english.out\r\npipe_english.plt\r\n"
               "pipe_english_cpt.dat\r\n");
    EXPECT_EQ(ZIVURE(4), 0);
    RunOutput out{lines_of(read_file("pipe_english.out")), read_file("pipe_english.plt")};
    const std::regex date_line(R"( {15}Date:  .*)");
    for (std::string& line : out.report)
        if (std::regex_match(line, date_line)) line = "<date>";
    return out;
}

class DocsInputExample : public driver_test::ScratchDirectory {};

TEST_F(DocsInputExample, RunsLikeTheBundledExample) {
    fs::copy(source / "examples" / "pipe_english_cpt.dat", "pipe_english_cpt.dat");
    const std::string from_page = example_input_from_page();
    ASSERT_FALSE(from_page.empty()) << "no kerop-input block in docs/input-format.md";

    const RunOutput documented = run(from_page);
    const RunOutput bundled = run(read_file(source / "examples" / "pipe_english.dat"));
    ASSERT_FALSE(bundled.report.empty());
    EXPECT_EQ(documented.report, bundled.report);
    EXPECT_EQ(documented.plot, bundled.plot);
}

}  // namespace
}  // namespace kerop
