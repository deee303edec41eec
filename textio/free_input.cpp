// Free-format (list-directed) reading: values separated by blanks, tabs, commas
// or line ends; null values, r*v, r* and a slash as the Fortran runtime reads them.
#include "textio/free_input.hpp"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "textio/io_failure.hpp"

namespace kerop::textio {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_integer_form(const std::string& v) {
    std::size_t i = (!v.empty() && (v[0] == '+' || v[0] == '-')) ? 1 : 0;
    if (i >= v.size()) return false;
    for (; i < v.size(); ++i)
        if (!is_digit(v[i])) return false;
    return true;
}

// Optional sign, digits with an optional period, optional E or D exponent.
bool is_real_form(const std::string& v) {
    std::size_t i = (!v.empty() && (v[0] == '+' || v[0] == '-')) ? 1 : 0;
    bool digits = false;
    while (i < v.size() && is_digit(v[i])) { ++i; digits = true; }
    if (i < v.size() && v[i] == '.') {
        ++i;
        while (i < v.size() && is_digit(v[i])) { ++i; digits = true; }
    }
    if (!digits) return false;
    if (i == v.size()) return true;
    const char e = v[i];
    if (e != 'e' && e != 'E' && e != 'd' && e != 'D') return false;
    ++i;
    if (i < v.size() && (v[i] == '+' || v[i] == '-')) ++i;
    if (i >= v.size()) return false;
    for (; i < v.size(); ++i)
        if (!is_digit(v[i])) return false;
    return true;
}

}  // namespace

LineReader::LineReader(int unit, std::string file, std::vector<std::string> lines)
    : unit_(unit), file_(std::move(file)), lines_(std::move(lines)) {}

void LineReader::read_free(std::initializer_list<Target> targets) {
    std::vector<Target> list(targets);
    read_free(list);
}

void LineReader::read_free(std::vector<Target>& targets) {
    auto end_of_file = [&] {
        return IoFailure(IoError::end_of_file, unit_, file_,
                         "a read needed a value past line " + std::to_string(lines_.size()));
    };
    if (next_line_ >= lines_.size()) throw end_of_file();
    std::size_t line = next_line_;
    std::size_t col = 0;
    std::size_t target = 0;
    bool after_value = false;  // a value not yet closed by a comma
    bool started = false;      // a value or a comma seen in this statement

    auto bad_value = [&](const std::string& value, const char* wanted) {
        return IoFailure(IoError::bad_value, unit_, file_,
                         "line " + std::to_string(line + 1) + ": \"" + value + "\" is not " + wanted);
    };
    auto store = [&](const std::string& value) {
        Target& t = targets[target];
        if (t.integer_) {
            if (!is_integer_form(value)) throw bad_value(value, "an integer");
            errno = 0;
            const long v = std::strtol(value.c_str(), nullptr, 10);
            if (errno == ERANGE || v < INT_MIN || v > INT_MAX) throw bad_value(value, "an integer in range");
            *t.integer_ = static_cast<int>(v);
        } else {
            if (!is_real_form(value)) throw bad_value(value, "a real number");
            std::string c = value;
            for (char& ch : c)
                if (ch == 'd' || ch == 'D') ch = 'e';
            const double v = std::strtod(c.c_str(), nullptr);
            if (!std::isfinite(v) || std::fabs(v) > real_limit_) throw bad_value(value, "a real number in range");
            *t.real_ = v;
        }
    };

    while (target < targets.size()) {
        const std::string& text = lines_[line];
        while (col < text.size() && is_blank(text[col])) ++col;
        if (col >= text.size()) {
            // The line end separates values like a blank. A comma that opens a
            // later line of the statement closes that separator (the runtime
            // counts a leading comma as null only on the first line read).
            if (++line >= lines_.size()) throw end_of_file();
            col = 0;
            if (!started) after_value = true;
            continue;
        }
        const char c = text[col];
        started = true;
        if (c == ',') {
            ++col;
            if (after_value) after_value = false;
            else ++target;  // null value: the variable keeps its value
            continue;
        }
        if (c == '/') break;
        std::size_t end = col;
        while (end < text.size() && !is_blank(text[end]) && text[end] != ',' && text[end] != '/') ++end;
        std::string token = text.substr(col, end - col);
        col = end;
        std::size_t copies = 1;
        const std::size_t star = token.find('*');
        if (star != std::string::npos && star > 0 && is_integer_form(token.substr(0, star)) &&
            is_digit(token[0])) {
            const long r = std::strtol(token.substr(0, star).c_str(), nullptr, 10);
            if (r <= 0) throw bad_value(token, "a repeat count");
            copies = static_cast<std::size_t>(r);
            token = token.substr(star + 1);
        }
        for (std::size_t k = 0; k < copies && target < targets.size(); ++k, ++target)
            if (!token.empty()) store(token);
        after_value = true;
    }
    // The rest of the last line is skipped; the next read starts on a new line.
    next_line_ = line + 1;
}

std::string LineReader::read_text(int w, int variable_length) {
    if (next_line_ >= lines_.size())
        throw IoFailure(IoError::end_of_file, unit_, file_,
                        "a read needed line " + std::to_string(lines_.size() + 1));
    std::string field = lines_[next_line_++].substr(0, static_cast<std::size_t>(w));
    const std::size_t length = static_cast<std::size_t>(std::max(w, variable_length));
    field.resize(length, ' ');
    return field;
}

std::vector<std::string> split_lines(const std::string& content) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

}  // namespace kerop::textio
