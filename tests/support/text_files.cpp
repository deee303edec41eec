#include "support/text_files.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kerop::testing {

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {

std::vector<std::string> split(const std::string& text, bool records) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        const bool terminated = end != std::string::npos;
        if (!terminated) end = text.size();
        std::string line = text.substr(start, end - start);
        const bool cr = !line.empty() && line.back() == '\r';
        if (cr) line.pop_back();
        if (records && !(terminated && cr)) ADD_FAILURE() << "record " << lines.size() + 1 << " does not end in CR LF";
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

}  // namespace

std::vector<std::string> lines_of(const std::string& text) { return split(text, false); }

std::vector<std::string> records_of(const std::string& text) { return split(text, true); }

}  // namespace kerop::testing
