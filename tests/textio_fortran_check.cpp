// Cross-check of the text-record engine against the Fortran runtime: the same
// table of layouts and values, and the same list-directed reads, rendered by
// gfortran (tests/fortran/format_table.f90) and by the library, byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <sstream>

#include "textio/free_input.hpp"
#include "textio/layout.hpp"

using namespace kerop::textio;

namespace {

// The check finds its three input files (format_cases.txt, read_plan.txt and read_data.txt) under
// this directory, and the same paths go to both sides.
const std::string data_dir = KEROP_FORTRAN_DIR;

// Binary mode leaves line ends untouched, so split_lines alone decides what a line is. A file that
// cannot be opened gives an empty list, not an error.
std::vector<std::string> lines_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return split_lines(s.str());
}

// Applied to the case and plan files only. Lines of read_data.txt are not filtered, because blank
// lines there are part of what the reads must handle.
bool skipped(const std::string& line) { return line.empty() || line[0] == '#'; }

// The text between the first and the last bar; what follows the last bar.
std::pair<std::string, std::string> barred(const std::string& line) {
    // Searching from both ends lets the text itself hold bars: "|a|b| 1.5 3" gives "a|b" and " 1.5
    // 3".
    const auto p = line.find('|');
    const auto q = line.rfind('|');
    return {line.substr(p + 1, q - p - 1), line.substr(q + 1)};
}

[[maybe_unused]] std::vector<std::string> library_output() {
    std::vector<std::string> out;
    const auto cases = lines_of(data_dir + "/format_cases.txt");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string& head = cases[i];
        if (skipped(head)) continue;
        const char kind = head[0];
        const int n = std::stoi(head.substr(2, 2));
        const std::string layout = head.substr(5);
        std::vector<Item> items;
        std::deque<std::string> texts;  // the text items refer to these
        if (kind == 'R' || kind == 'I') {
            LineReader r(0, "cases", {cases[++i]});
            std::vector<double> reals(static_cast<std::size_t>(n));
            std::vector<int> ints(static_cast<std::size_t>(n));
            std::vector<Target> targets;
            for (int k = 0; k < n; ++k) {
                if (kind == 'R') targets.emplace_back(reals[static_cast<std::size_t>(k)]);
                else targets.emplace_back(ints[static_cast<std::size_t>(k)]);
            }
            r.read_free(targets);
            for (int k = 0; k < n; ++k) {
                if (kind == 'R') items.emplace_back(reals[static_cast<std::size_t>(k)]);
                else items.emplace_back(ints[static_cast<std::size_t>(k)]);
            }
        } else if (kind == 'A') {
            for (int k = 0; k < n; ++k) items.emplace_back(texts.emplace_back(barred(cases[++i]).first));
        } else if (kind == 'M') {
            for (int k = 0; k < n; ++k) {
                const auto [text, rest] = barred(cases[++i]);
                double x = 0;
                int j = 0;
                LineReader r(0, "cases", {rest});
                r.read_free({x, j});
                items.emplace_back(texts.emplace_back(text));
                items.emplace_back(x);
                items.emplace_back(j);
            }
        }
        for (auto& record : format_records(layout, items)) out.push_back(record);
    }

    const auto plan = lines_of(data_dir + "/read_plan.txt");
    // One reader serves the whole plan, so each read starts where the one before it stopped and a
    // wrong line count shows up in later reads too.
    LineReader data(11, "read_data.txt", lines_of(data_dir + "/read_data.txt"));
    for (const std::string& line : plan) {
        if (skipped(line)) continue;
        const int n = std::stoi(line.substr(2, 2));
        // The preset makes null values visible: a variable the read leaves alone is printed as
        // -999.
        std::vector<int> ints(static_cast<std::size_t>(n), -999);
        std::vector<double> reals(static_cast<std::size_t>(n), -999.0);
        std::vector<Target> targets;
        for (int k = 0; k < n; ++k) {
            if (line[0] == 'I') targets.emplace_back(ints[static_cast<std::size_t>(k)]);
            else targets.emplace_back(reals[static_cast<std::size_t>(k)]);
        }
        data.read_free(targets);
        for (int k = 0; k < n; ++k) {
            if (line[0] == 'I') {
                out.push_back("I" + format_integer(ints[static_cast<std::size_t>(k)], 12));
            } else {
                // Reals are compared by their bits, so a difference in the last place or in the
                // sign of zero is seen; 1.0 becomes R3FF0000000000000.
                std::uint64_t bits;
                std::memcpy(&bits, &reals[static_cast<std::size_t>(k)], sizeof bits);
                char hex[24];
                std::snprintf(hex, sizeof hex, "R%016llX", static_cast<unsigned long long>(bits));
                out.push_back(hex);
            }
        }
    }
    return out;
}

TEST(FortranCrossCheck, FixedLayoutsAndListDirectedReadsMatchTheRuntime) {
#ifndef KEROP_FORTRAN_TABLE
    GTEST_SKIP() << "gfortran not found; cross-check not built";
#else
    // The program and its arguments are quoted so that a blank in a path does not split it.
    const std::string command = std::string("\"") + KEROP_FORTRAN_TABLE + "\" \"" + data_dir +
                                "/format_cases.txt\" \"" + data_dir + "/read_plan.txt\" \"" +
                                data_dir + "/read_data.txt\"";
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string text;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) text.append(buf, n);
    // The pipe is drained before pclose waits for the program. A nonzero status ends the test and
    // shows the output so far.
    ASSERT_EQ(pclose(pipe), 0) << text;
    const auto expected = split_lines(text);
    const auto got = library_output();
    // Without a minimum, two empty outputs would count as a match.
    ASSERT_GT(expected.size(), 40u);
    for (std::size_t i = 0; i < std::max(expected.size(), got.size()); ++i) {
        const std::string e = i < expected.size() ? expected[i] : "<none>";
        const std::string g = i < got.size() ? got[i] : "<none>";
        EXPECT_EQ(g, e) << "line " << i + 1;
    }
#endif
}

}  // namespace
