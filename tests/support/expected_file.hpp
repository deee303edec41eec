// Expected files under tests/data, read one way whatever they were written
// for: lines may end in LF or CR LF, and a file whose lines all end in "|"
// (so that trailing blanks stay visible) has that mark taken off each line.
// Inline, since the folder of the files is known to each test program.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/text_files.hpp"

namespace kerop::testing {

inline std::vector<std::string> expected_lines(const std::string& name) {
    const std::string text = read_file(std::string(KEROP_SOURCE_DIR) + "/tests/data/" + name);
    EXPECT_FALSE(text.empty()) << name;
    std::vector<std::string> lines = lines_of(text);
    const bool marked = !lines.empty() && !lines.front().empty() && lines.front().back() == '|';
    for (std::string& line : lines) {
        const bool ends_in_mark = !line.empty() && line.back() == '|';
        EXPECT_EQ(ends_in_mark, marked) << name << ": " << line;
        if (marked && ends_in_mark) line.pop_back();
    }
    return lines;
}

// Compares the records of a written report or plot data file with an expected
// file, line by line; the actual text is left in the build folder when they differ.
inline void expect_file(const std::string& name, const std::string& actual) {
    const std::vector<std::string> want = expected_lines(name), got = records_of(actual);
    if (want != got) std::ofstream(std::string(KEROP_BINARY_DIR) + "/" + name + ".actual", std::ios::binary) << actual;
    ASSERT_EQ(got.size(), want.size()) << name;
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << name << " line " << i + 1;
}

}  // namespace kerop::testing
