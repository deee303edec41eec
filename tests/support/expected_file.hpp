// Comparing a written report or plot data file with an expected file under
// tests/data, line by line; the actual text is left in the build folder when
// they differ.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "textio/free_input.hpp"

namespace kerop::testing {

inline std::string read_whole_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void expect_file(const std::string& name, const std::string& actual) {
    const std::string expected = read_whole_file(std::string(KEROP_SOURCE_DIR) + "/tests/data/" + name);
    const std::vector<std::string> want = textio::split_lines(expected), got = textio::split_lines(actual);
    if (want != got) std::ofstream(std::string(KEROP_BINARY_DIR) + "/" + name + ".actual", std::ios::binary) << actual;
    ASSERT_EQ(got.size(), want.size()) << name;
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << name << " line " << i + 1;
}

}  // namespace kerop::testing
