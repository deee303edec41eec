// Scratch directories and small input files for the run-driver tests.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/text_files.hpp"

namespace kerop::driver_test {

inline void write_file(const std::filesystem::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

using testing::lines_of;
using testing::read_file;

// Runs each test in a fresh directory of its own as the working directory.
class ScratchDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "kerop_driver_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    std::filesystem::path dir_;

private:
    std::filesystem::path previous_;
};

// A small valid input data file, one field per record group so a test changes
// only the group it is about.
struct InputText {
    std::string titles = "TEST PILE\nTESTER\nJOB 1\n";
    std::string control = "1 5 2 0";
    std::string section = "0 0 24 23 29000000 60 5";
    std::string enhanced = "0 0 0";
    std::string options = "0 1 1 0 4 1 0";
    std::string flags = "1 1 1 1 1 1 1 1 1";
    std::string profile = "70 0";
    std::vector<std::string> soil = {"0 2 0 115 0 0", "0 0 1000 500 2 30 0 600 9000 1 1 0",
                                     "70 1 1 62.6 32 0", "0 0 0 25 7 0 0 1200 80000 1 1 0"};
    std::string verification = "0";
    std::string loading = "0 1.0";
    std::string plug = "0 0 0";
    std::string area = "0 0";
    std::string critical = "0 0";

    std::string text() const {
        std::string t = titles;
        for (const std::string* group : {&control, &section, &enhanced, &options, &flags, &profile}) t += *group + "\n";
        for (const std::string& record : soil) t += record + "\n";
        for (const std::string* group : {&verification, &loading, &plug, &area, &critical}) t += *group + "\n";
        return t;
    }
};

// names.dat as a host writes it: version label, three unused records, four names.
inline std::string names_file(const std::string& input, const std::string& report, const std::string& plot,
                              const std::string& cpt) {
    return "TEST 1.0    \r\n\r\n\r\n\r\n" + input + "\r\n" + report + "\r\n" + plot + "\r\n" + cpt + "\r\n";
}

// The report's date line changes from run to run.
inline std::string without_date_line(const std::string& report) {
    std::string kept;
    for (const std::string& line : lines_of(report))
        if (line.rfind("               Date:  ", 0) != 0) kept += line + "\n";
    return kept;
}

}  // namespace kerop::driver_test
