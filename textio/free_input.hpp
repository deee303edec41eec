// Free-format (list-directed) reading and fixed-width text reading over the lines
// of one input file.
#pragma once
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

namespace kerop::textio {

// A variable of one free-format read statement.
class Target {
public:
    Target(int& v) : integer_(&v) {}
    Target(double& v) : real_(&v) {}
    int* integer_ = nullptr;
    double* real_ = nullptr;
};

class LineReader {
public:
    LineReader(int unit, std::string file, std::vector<std::string> lines);
    // One read statement: starts on a new line, takes as many lines as its
    // values need, skips the rest of its last line. Null values, r*v, r* and
    // a slash leave variables unchanged as the runtime does.
    void read_free(std::initializer_list<Target> targets);
    void read_free(std::vector<Target>& targets);
    // Aw: the first w characters of the next line, padded with blanks to
    // variable_length (>= w).
    std::string read_text(int w, int variable_length);
    bool at_end() const { return next_line_ >= lines_.size(); }
    // The next line whole, not consumed; nullptr at the end of the file.
    const std::string* peek_line() const { return at_end() ? nullptr : &lines_[next_line_]; }
    int unit() const { return unit_; }
    const std::string& file() const { return file_; }
    // A real value beyond this magnitude is not in range (default: the range
    // of a double, as the runtime reads).
    void limit_reals(double magnitude) { real_limit_ = magnitude; }

private:
    int unit_;
    std::string file_;
    std::vector<std::string> lines_;
    std::size_t next_line_ = 0;
    double real_limit_ = std::numeric_limits<double>::max();
};

// Splits file content into lines; a CR before the LF is not part of the line.
std::vector<std::string> split_lines(const std::string& content);

}  // namespace kerop::textio
