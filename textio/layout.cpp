// Layout parsing and rendering. A layout is parsed once into a small tree of
// codes and cached by its text; rendering walks the tree with the item list.
#include "textio/layout.hpp"
#include "textio/render_probe.hpp"

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace kerop::textio {
namespace {

// One node of the parsed layout. The kind decides which fields count: X keeps its column count in
// width and leaves repeat at 1, a literal uses text, and only a group has children.
struct Code {
    enum class Kind { integer, fixed, exponent, text, skip, literal, slash, group };
    Kind kind = Kind::literal;
    int repeat = 1;
    int width = -1;  // -1: A without width
    int digits = 0;  // d of F and E, m of I (-1: none)
    std::string text;
    std::vector<Code> children;
};

struct Layout {
    std::vector<Code> codes;
    // Where rendering resumes when items are left over; -1 means from the start of the layout.
    int last_group = -1;  // index of the last group directly inside the outer parentheses
    // Counts data codes at any depth. Without one, leftover items could never be used up.
    bool has_data = false;
};

// A bad layout is an error in the calling program, so it throws logic_error and not IoFailure.
[[noreturn]] void bad_layout(std::string_view layout, const std::string& why) {
    throw std::logic_error("malformed layout \"" + std::string(layout) + "\": " + why);
}

// Recursive descent over the text with one shared position. Each list is parsed up to an exclusive
// end, which is the index of its closing parenthesis, and the caller steps over that parenthesis.
// A parser is good for one call of parse.
class Parser {
public:
    explicit Parser(std::string_view text) : s_(text) {}

    Layout parse() {
        Layout out;
        skip_blanks();
        // Trailing blanks are cut off first, or the closing parenthesis would not be found at the
        // very end.
        std::size_t end = s_.size();
        while (end > 0 && (s_[end - 1] == ' ' || s_[end - 1] == '\t')) --end;
        // Outer parentheses are optional; they are present when the first
        // parenthesis closes at the very end.
        if (pos_ < end && s_[pos_] == '(' && matching(pos_) == end - 1) {
            ++pos_;
            out.codes = parse_list(end - 1);
            pos_ = end;
        } else {
            // A layout such as "(I3), (I3)" comes here: its first parenthesis closes at index 3,
            // so both parts stay groups and the second is the one rendering returns to.
            out.codes = parse_list(end);
        }
        // Later groups overwrite earlier ones, and groups nested inside others are not looked at.
        // "(I3, 2(I3), I3)" gives index 1.
        for (std::size_t i = 0; i < out.codes.size(); ++i)
            if (out.codes[i].kind == Code::Kind::group) out.last_group = static_cast<int>(i);
        out.has_data = contains_data(out.codes);
        return out;
    }

private:
    std::string_view s_;
    std::size_t pos_ = 0;

    static bool contains_data(const std::vector<Code>& codes) {
        for (const Code& c : codes) {
            switch (c.kind) {
            case Code::Kind::integer: case Code::Kind::fixed:
            case Code::Kind::exponent: case Code::Kind::text: return true;
            case Code::Kind::group: if (contains_data(c.children)) return true; break;
            default: break;
            }
        }
        return false;
    }

    // Parentheses inside quotes are passed over: in "(')', I3)" the one at index 2 is text and the
    // result is 8. A doubled quote does not end the literal. Returns npos when the parenthesis is
    // never closed.
    std::size_t matching(std::size_t open) const {
        int depth = 0;
        for (std::size_t i = open; i < s_.size(); ++i) {
            const char c = s_[i];
            if (c == '"' || c == '\'') {
                for (++i; i < s_.size(); ++i) {
                    if (s_[i] == c) {
                        if (i + 1 < s_.size() && s_[i + 1] == c) ++i;
                        else break;
                    }
                }
            } else if (c == '(') {
                ++depth;
            } else if (c == ')') {
                if (--depth == 0) return i;
            }
        }
        return std::string_view::npos;
    }

    void skip_blanks() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t')) ++pos_;
    }

    // Returns -1 when there are no digits, so that callers can tell a missing number from a
    // written 0.
    int number() {
        int v = 0;
        bool any = false;
        while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') {
            v = v * 10 + (s_[pos_] - '0');
            // Checked after each digit, so v stays far below the point where int would overflow.
            if (v > 100000) bad_layout(s_, "count too large");
            ++pos_;
            any = true;
        }
        return any ? v : -1;
    }

    // Commas are skipped wherever they stand between codes, so they are optional and may be
    // repeated. Stops at end without consuming the character there.
    std::vector<Code> parse_list(std::size_t end) {
        std::vector<Code> codes;
        while (true) {
            skip_blanks();
            if (pos_ >= end) break;
            if (s_[pos_] == ',') { ++pos_; continue; }
            codes.push_back(parse_code(end));
        }
        return codes;
    }

    Code parse_code(std::size_t end) {
        Code c;
        // The count comes before the code and is -1 when absent. Each branch below turns that into
        // 1, while a written 0 is refused.
        const int count = number();
        skip_blanks();
        if (pos_ >= end) bad_layout(s_, "count without a code");
        const char ch = s_[pos_];
        if (count == 0) bad_layout(s_, "zero count");
        if (ch == '"' || ch == '\'') {
            c.kind = Code::Kind::literal;
            c.repeat = count > 0 ? count : 1;
            ++pos_;
            // Two quotes in a row stand for one, so 'it''s' yields it's. The other quote character
            // is ordinary text, and blanks are kept.
            while (true) {
                if (pos_ >= end) bad_layout(s_, "unterminated literal");
                if (s_[pos_] == ch) {
                    if (pos_ + 1 < end && s_[pos_ + 1] == ch) { c.text += ch; pos_ += 2; continue; }
                    ++pos_;
                    break;
                }
                c.text += s_[pos_++];
            }
            return c;
        }
        if (ch == '(') {
            // The group must close before the end of the list that holds it.
            const std::size_t close = matching(pos_);
            if (close == std::string_view::npos || close >= end) bad_layout(s_, "unbalanced parentheses");
            ++pos_;
            c.kind = Code::Kind::group;
            c.repeat = count > 0 ? count : 1;
            c.children = parse_list(close);
            // parse_list stops on the closing parenthesis, so the position is moved past it here.
            pos_ = close + 1;
            return c;
        }
        if (ch == '/') {
            ++pos_;
            c.kind = Code::Kind::slash;
            c.repeat = count > 0 ? count : 1;
            return c;
        }
        const char up = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
        ++pos_;
        if (up == 'X') {
            c.kind = Code::Kind::skip;
            // For X the number in front is a distance, not a repetition: 10X is one step of ten
            // columns, and X alone is one.
            c.width = count > 0 ? count : 1;
            return c;
        }
        c.repeat = count > 0 ? count : 1;
        switch (up) {
        case 'I': c.kind = Code::Kind::integer; break;
        case 'F': c.kind = Code::Kind::fixed; break;
        case 'E': c.kind = Code::Kind::exponent; break;
        case 'A': c.kind = Code::Kind::text; break;
        default: bad_layout(s_, std::string("unknown code ") + ch);
        }
        c.width = number();
        // Replaces the default 0 so that a missing period differs from ".0": F5.0 is valid, F5 is
        // not. For I, -1 means no zero filling.
        c.digits = -1;
        if (pos_ < end && s_[pos_] == '.') {
            ++pos_;
            c.digits = number();
            if (c.digits < 0) bad_layout(s_, "missing digits after the period");
        }
        // Only A may go without a width; it then keeps -1 and writes its text whole.
        if (c.kind != Code::Kind::text && c.width <= 0) bad_layout(s_, "missing field width");
        if (c.kind == Code::Kind::text && c.digits >= 0) bad_layout(s_, "A takes no digits");
        if ((c.kind == Code::Kind::fixed || c.kind == Code::Kind::exponent) && c.digits < 0)
            bad_layout(s_, "F and E need digits");
        // The exponent form is printed with one digit fewer after the point, so it needs at least
        // one.
        if (c.kind == Code::Kind::exponent && c.digits < 1) bad_layout(s_, "E needs at least one digit");
        return c;
    }
};

// Parses each distinct layout text once and shares the result. The tree is const, so callers can
// read it at the same time after the lock is released. Entries are not removed, so the cache grows
// with the number of different texts.
std::shared_ptr<const Layout> parsed(std::string_view text) {
    static std::mutex guard;
    static std::map<std::string, std::shared_ptr<const Layout>, std::less<>> cache;
    std::lock_guard lock(guard);
    // std::less<> allows the lookup by string_view without building a string first.
    auto it = cache.find(text);
    if (it != cache.end()) return it->second;
    // A malformed layout throws here, before anything is stored, so it is parsed and refused again
    // on the next call.
    auto layout = std::make_shared<const Layout>(Parser(text).parse());
    cache.emplace(std::string(text), layout);
    return layout;
}

// The record being built: columns passed over by X stay blank unless written later.
class Renderer {
public:
    // Holds views only; the layout text and the items must outlive run.
    Renderer(std::string_view layout, std::span<const Item> items) : layout_(layout), items_(items) {}

    // Walks the code list, then again from the last group while items remain, with a new record
    // each time. "(I3)" with three items gives three records. A pass that uses the last item still
    // finishes its list, so closing literals and slashes take effect.
    std::vector<std::string> run(const Layout& l) {
        std::size_t start = 0;
        while (true) {
            // Remembered to notice a pass that takes nothing. With "(I3, 2('x'))" and two items,
            // the first pass takes one, the second starts at the group and takes none, and the
            // layout is rejected instead of looping.
            const std::size_t before = next_;
            if (!run_list(l.codes, start)) break;
            if (next_ >= items_.size()) break;
            // Reversion into a part without data codes would never end.
            if (!l.has_data || (start > 0 && next_ == before))
                bad_layout(layout_, "items left but no data code to take them");
            end_record();
            // The group is run again with its repeat count, not just its contents.
            start = l.last_group >= 0 ? static_cast<std::size_t>(l.last_group) : 0;
        }
        // Closes the record in progress, so even a layout without codes gives one record, and a
        // final slash is followed by an empty one.
        end_record();
        return std::move(records_);
    }

private:
    std::string_view layout_;
    std::span<const Item> items_;
    std::size_t next_ = 0;
    std::string record_;
    // Next column to write. After an X it lies beyond the end of record_, which is padded only
    // when something is written.
    std::size_t column_ = 0;
    std::vector<std::string> records_;

    void end_record() {
        records_.push_back(std::move(record_));
        // A moved-from string has no guaranteed content, so it is cleared explicitly.
        record_.clear();
        column_ = 0;
    }

    void put(const std::string& field) {
        // Padding waits until a field is written, so a trailing X adds no blanks. For "(A, 3X, A)"
        // with "ab" and "cd", the column is 5 and the record grows from 2 to 5 before "cd" is
        // added.
        if (record_.size() < column_) record_.resize(column_, ' ');
        // No code moves the column backwards, so the record ends exactly at column_ here and the
        // replacement appends.
        record_.replace(column_, std::min(field.size(), record_.size() - column_), field);
        column_ += field.size();
    }

    // False when the items ran out at a data code: the statement ends there.
    bool run_list(const std::vector<Code>& codes, std::size_t start = 0) {
        // Only the outer list can begin at a later code; groups start at their first.
        for (std::size_t i = start; i < codes.size(); ++i)
            if (!run_code(codes[i])) return false;
        return true;
    }

    // A false result passes up through the enclosing groups to run, which closes the record and
    // ends the statement.
    bool run_code(const Code& c) {
        switch (c.kind) {
        case Code::Kind::literal:
            for (int k = 0; k < c.repeat; ++k) put(c.text);
            return true;
        case Code::Kind::skip:
            column_ += static_cast<std::size_t>(c.width);
            return true;
        case Code::Kind::slash:
            // Each slash ends a record even if it is empty, so two in a row leave an empty record
            // between them.
            for (int k = 0; k < c.repeat; ++k) end_record();
            return true;
        case Code::Kind::group:
            for (int k = 0; k < c.repeat; ++k)
                if (!run_list(c.children)) return false;
            return true;
        default:
            for (int k = 0; k < c.repeat; ++k) {
                // Checked before every repetition: 4A3 with two items writes two fields and ends
                // the statement.
                if (next_ >= items_.size()) return false;
                put(render(c, items_[next_++]));
            }
            return true;
        }
    }

    // The item's kind must match the code exactly. A mismatch is reported like a malformed layout,
    // since both are mistakes in the calling code.
    std::string render(const Code& c, const Item& item) {
        const bool numeric = c.kind != Code::Kind::text;
        if (c.kind == Code::Kind::integer && item.kind() != Item::Kind::integer)
            bad_layout(layout_, "I code given a non-integer item");
        if ((c.kind == Code::Kind::fixed || c.kind == Code::Kind::exponent) &&
            item.kind() != Item::Kind::real)
            bad_layout(layout_, "F or E code given a non-real item");
        if (!numeric && item.kind() != Item::Kind::text)
            bad_layout(layout_, "A code given a number");
        switch (c.kind) {
        case Code::Kind::integer: return format_integer(item.integer(), c.width, c.digits);
        case Code::Kind::fixed: return format_fixed(item.real(), c.width, c.digits);
        case Code::Kind::exponent: return format_exponent(item.real(), c.width, c.digits);
        default: {
            const std::string& t = item.text();
            if (c.width < 0) return t;
            const auto w = static_cast<std::size_t>(c.width);
            // Text that is too long keeps its left part; shorter text is pushed to the right edge,
            // so "ab" under A5 gets three blanks in front.
            if (t.size() >= w) return t.substr(0, w);
            return std::string(w - t.size(), ' ') + t;
        }
        }
    }
};

// printf of one real with a precision, any length.
std::string printed(const char* conversion, int precision, double value) {
    // The first call only measures; the second writes into a buffer with room for the closing
    // null. The conversion must take an int precision followed by a double.
    const int n = std::snprintf(nullptr, 0, conversion, precision, value);
    std::vector<char> buf(static_cast<std::size_t>(n) + 1);
    std::snprintf(buf.data(), buf.size(), conversion, precision, value);
    return std::string(buf.data(), static_cast<std::size_t>(n));
}

std::string stars(int width) { return std::string(static_cast<std::size_t>(width), '*'); }

std::size_t nonfinite_fields = 0;

// Asterisks for a real that is not finite, counted for the probe.
std::string nonfinite_stars(int width) {
    ++nonfinite_fields;
    return stars(width);
}

}  // namespace

std::size_t nonfinite_fields_rendered() { return nonfinite_fields; }

std::vector<std::string> format_records(std::string_view layout, std::span<const Item> items) {
    // Holding the shared pointer keeps the tree alive while it is rendered.
    const auto l = parsed(layout);
    return Renderer(layout, items).run(*l);
}

std::string format_integer(long value, int width, int min_digits) {
    const bool negative = value < 0;
    // Negating in unsigned arithmetic also works for the smallest long, whose magnitude does not
    // fit in a long.
    unsigned long magnitude = negative ? 0UL - static_cast<unsigned long>(value)
                                       : static_cast<unsigned long>(value);
    std::string digits = std::to_string(magnitude);
    // The sign is not counted among the minimum digits: -5 with 2 becomes "-05". With 0 or -1
    // nothing is filled in, and zero still prints as "0".
    if (min_digits > 0 && digits.size() < static_cast<std::size_t>(min_digits))
        digits.insert(0, static_cast<std::size_t>(min_digits) - digits.size(), '0');
    if (negative) digits.insert(0, 1, '-');
    if (digits.size() > static_cast<std::size_t>(width)) return stars(width);
    return std::string(static_cast<std::size_t>(width) - digits.size(), ' ') + digits;
}

std::string format_fixed(double value, int width, int digits) {
    if (!std::isfinite(value)) return nonfinite_stars(width);
    // glibc renders the exact binary value with ties to even, as the runtime does.
    const std::string s = printed("%.*f", digits, value);
    const bool negative = s[0] == '-';
    std::string body = negative ? s.substr(1) : s;
    if (digits == 0) body += '.';
    if (body[0] == '0' && body.size() > 1 && body[1] == '.') {
        // The single 0 before the period only when the field has room for it;
        // a field keeps at least one digit (F1.0 of 0.4 is an asterisk).
        if (body.size() + (negative ? 1 : 0) > static_cast<std::size_t>(width) && digits > 0)
            body.erase(0, 1);
    }
    if (negative) body.insert(0, 1, '-');
    if (body.size() > static_cast<std::size_t>(width)) return stars(width);
    return std::string(static_cast<std::size_t>(width) - body.size(), ' ') + body;
}

std::string format_exponent(double value, int width, int digits) {
    if (!std::isfinite(value)) return nonfinite_stars(width);
    if (digits < 1) return stars(width);
    // %.*e gives d1.d2...dd e+xx; the field wants 0.d1...dd and an exponent one higher.
    const std::string s = printed("%.*e", digits - 1, value);
    const bool negative = s[0] == '-';
    const std::size_t e = s.find('e');
    std::string mantissa;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (s[i] != '.') mantissa += s[i];
    int exponent = std::stoi(s.substr(e + 1));
    if (value != 0.0) exponent += 1;
    std::string tail;
    const int magnitude = exponent < 0 ? -exponent : exponent;
    const char sign = exponent < 0 ? '-' : '+';
    if (magnitude <= 99) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "E%c%02d", sign, magnitude);
        tail = buf;
    } else if (magnitude <= 999) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%c%03d", sign, magnitude);
        tail = buf;
    } else {
        return stars(width);
    }
    std::string body = "." + mantissa + tail;
    const std::size_t sign_width = negative ? 1 : 0;
    if (body.size() + sign_width + 1 <= static_cast<std::size_t>(width)) body.insert(0, 1, '0');
    if (negative) body.insert(0, 1, '-');
    if (body.size() > static_cast<std::size_t>(width)) return stars(width);
    return std::string(static_cast<std::size_t>(width) - body.size(), ' ') + body;
}

std::vector<std::string> free_format_integers(std::span<const int> values) {
    constexpr std::size_t field = 12;
    constexpr std::size_t record_limit = 80;
    // Starting with one record gives an empty list its single empty record.
    std::vector<std::string> records(1);
    for (int v : values) {
        // Tested before the field is added, so a number is not split between records.
        if (records.back().size() + field > record_limit) records.emplace_back();
        records.back() += format_integer(v, static_cast<int>(field));
    }
    return records;
}

}  // namespace kerop::textio
