// Reading files and splitting texts into lines, for every test that compares
// what the library wrote.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace kerop::testing {

// The whole content of a file, byte for byte; empty when it cannot be read.
std::string read_file(const std::filesystem::path& path);

// The lines of a text: split at LF, a CR before it dropped; a last line
// without LF still counts.
std::vector<std::string> lines_of(const std::string& text);

// The records of a text the library wrote: the same lines, where every record
// must end in CR LF (a failure of the test otherwise).
std::vector<std::string> records_of(const std::string& text);

}  // namespace kerop::testing
