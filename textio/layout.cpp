// Layout parsing and rendering. A layout is parsed once into a small tree of
// codes; rendering walks the tree with the item list and writes each field in
// place (textio/fields.hpp) into a stack buffer that goes to the file's text.
#include "textio/layout.hpp"

#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "textio/fields.hpp"

namespace kerop::textio {

struct Layout::Code {
    enum class Kind { integer, fixed, exponent, text, skip, literal, slash, group };
    Kind kind = Kind::literal;
    int repeat = 1;
    int width = -1;  // -1: A without width
    int digits = 0;  // d of F and E, m of I (-1: none)
    std::string text;
    std::vector<Code> children;
};

namespace {

using Code = Layout::Code;

struct Parsed {
    std::vector<Code> codes;
    int last_group = -1;
    bool has_data = false;
};

[[noreturn]] void bad_layout(std::string_view layout, const std::string& why) {
    throw std::logic_error("malformed layout \"" + std::string(layout) + "\": " + why);
}

class Parser {
public:
    explicit Parser(std::string_view text) : s_(text) {}

    Parsed parse() {
        Parsed out;
        skip_blanks();
        std::size_t end = s_.size();
        while (end > 0 && (s_[end - 1] == ' ' || s_[end - 1] == '\t')) --end;
        // Outer parentheses are optional; they are present when the first
        // parenthesis closes at the very end.
        if (pos_ < end && s_[pos_] == '(' && matching(pos_) == end - 1) {
            ++pos_;
            out.codes = parse_list(end - 1);
            pos_ = end;
        } else {
            out.codes = parse_list(end);
        }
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

    int number() {
        int v = 0;
        bool any = false;
        while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') {
            v = v * 10 + (s_[pos_] - '0');
            if (v > 100000) bad_layout(s_, "count too large");
            ++pos_;
            any = true;
        }
        return any ? v : -1;
    }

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
        const int count = number();
        skip_blanks();
        if (pos_ >= end) bad_layout(s_, "count without a code");
        const char ch = s_[pos_];
        if (count == 0) bad_layout(s_, "zero count");
        if (ch == '"' || ch == '\'') {
            c.kind = Code::Kind::literal;
            c.repeat = count > 0 ? count : 1;
            ++pos_;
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
            const std::size_t close = matching(pos_);
            if (close == std::string_view::npos || close >= end) bad_layout(s_, "unbalanced parentheses");
            ++pos_;
            c.kind = Code::Kind::group;
            c.repeat = count > 0 ? count : 1;
            c.children = parse_list(close);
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
        c.digits = -1;
        if (pos_ < end && s_[pos_] == '.') {
            ++pos_;
            c.digits = number();
            if (c.digits < 0) bad_layout(s_, "missing digits after the period");
        }
        if (c.kind != Code::Kind::text && c.width <= 0) bad_layout(s_, "missing field width");
        if (c.kind == Code::Kind::text && c.digits >= 0) bad_layout(s_, "A takes no digits");
        if ((c.kind == Code::Kind::fixed || c.kind == Code::Kind::exponent) && c.digits < 0)
            bad_layout(s_, "F and E need digits");
        if (c.kind == Code::Kind::exponent && c.digits < 1) bad_layout(s_, "E needs at least one digit");
        return c;
    }
};


// Fields are gathered in a buffer on the stack and go to the text a few hundred
// characters at a time.
class Output {
public:
    explicit Output(std::string& out) : out_(out) {}
    // Writes n characters through write(char*); fields wider than the buffer
    // take a heap buffer of their own.
    template <class Write>
    void put(std::size_t n, Write&& write) {
        if (used_ + n > sizeof buffer_) {
            flush();
            if (n > sizeof buffer_) {
                std::string wide(n, ' ');
                write(wide.data());
                out_ += wide;
                return;
            }
        }
        write(buffer_ + used_);
        used_ += n;
    }
    void put(std::string_view text) {
        if (!text.empty()) put(text.size(), [&](char* p) { std::memcpy(p, text.data(), text.size()); });
    }
    void flush() {
        out_.append(buffer_, used_);
        used_ = 0;
    }
    std::size_t size() const { return out_.size() + used_; }

private:
    std::string& out_;
    char buffer_[512];
    std::size_t used_ = 0;
};

}  // namespace

// The records being built: columns passed over by X stay blank when a field
// follows them; a record ends without the blanks of a trailing X.
class Renderer {
public:
    Renderer(const Layout& layout, std::span<const Item> items, std::string& out, std::string_view line_end,
             std::vector<std::size_t>* record_ends)
        : layout_(layout), items_(items), out_(out), line_end_(line_end), record_ends_(record_ends) {}

    void run() {
        if (!layout_.straight_.empty() && items_.size() == layout_.straight_items_) return run_straight();
        std::size_t start = 0;
        while (true) {
            const std::size_t before = next_;
            if (!run_list(layout_.codes_, start)) break;
            if (next_ >= items_.size()) break;
            // Reversion into a part without data codes would never end.
            if (!layout_.has_data_ || (start > 0 && next_ == before))
                bad_layout(layout_.text(), "items left but no data code to take them");
            end_record();
            start = layout_.last_group_ >= 0 ? static_cast<std::size_t>(layout_.last_group_) : 0;
        }
        end_record();
        out_.flush();
    }

private:
    const Layout& layout_;
    std::span<const Item> items_;
    Output out_;
    std::string_view line_end_;
    std::vector<std::size_t>* record_ends_;
    std::size_t next_ = 0;
    std::size_t skipped_ = 0;  // blanks of X codes not yet written

    // One item for each data code: no reversion and no early end, so the codes
    // run in their written-out order.
    void run_straight() {
        for (const Code* c : layout_.straight_) {
            switch (c->kind) {
            case Code::Kind::literal:
                begin_field();
                out_.put(c->text);
                break;
            case Code::Kind::skip: skipped_ += static_cast<std::size_t>(c->width); break;
            case Code::Kind::slash: end_record(); break;
            default: render(*c, items_[next_++]);
            }
        }
        end_record();
        out_.flush();
    }

    void end_record() {
        if (record_ends_) record_ends_->push_back(out_.size());
        out_.put(line_end_);
        skipped_ = 0;
    }

    void begin_field() {
        if (skipped_ == 0) return;
        out_.put(skipped_, [&](char* p) { std::memset(p, ' ', skipped_); });
        skipped_ = 0;
    }

    // False when the items ran out at a data code: the statement ends there.
    bool run_list(const std::vector<Code>& codes, std::size_t start = 0) {
        for (std::size_t i = start; i < codes.size(); ++i)
            if (!run_code(codes[i])) return false;
        return true;
    }

    bool run_code(const Code& c) {
        switch (c.kind) {
        case Code::Kind::literal:
            begin_field();
            for (int k = 0; k < c.repeat; ++k) out_.put(c.text);
            return true;
        case Code::Kind::skip:
            skipped_ += static_cast<std::size_t>(c.width);
            return true;
        case Code::Kind::slash:
            for (int k = 0; k < c.repeat; ++k) end_record();
            return true;
        case Code::Kind::group:
            for (int k = 0; k < c.repeat; ++k)
                if (!run_list(c.children)) return false;
            return true;
        default:
            for (int k = 0; k < c.repeat; ++k) {
                if (next_ >= items_.size()) return false;
                render(c, items_[next_++]);
            }
            return true;
        }
    }

    void render(const Code& c, const Item& item) {
        const auto width = static_cast<std::size_t>(c.width);
        switch (c.kind) {
        case Code::Kind::integer:
            if (item.kind() != Item::Kind::integer) bad_layout(layout_.text(), "I code given a non-integer item");
            begin_field();
            return out_.put(width, [&](char* p) { fields::integer(p, c.width, item.integer(), c.digits); });
        case Code::Kind::fixed:
            if (item.kind() != Item::Kind::real) bad_layout(layout_.text(), "F or E code given a non-real item");
            begin_field();
            return out_.put(width, [&](char* p) { fields::fixed(p, c.width, item.real(), c.digits); });
        case Code::Kind::exponent:
            if (item.kind() != Item::Kind::real) bad_layout(layout_.text(), "F or E code given a non-real item");
            begin_field();
            return out_.put(width, [&](char* p) { fields::exponent(p, c.width, item.real(), c.digits); });
        default:
            if (item.kind() != Item::Kind::text) bad_layout(layout_.text(), "A code given a number");
            begin_field();
            if (c.width < 0) return out_.put(item.text());
            return out_.put(width, [&](char* p) { fields::text(p, c.width, item.text()); });
        }
    }
};

Layout::Layout(std::string_view text) : text_(text) {
    Parsed p = Parser(text_).parse();
    codes_ = std::move(p.codes);
    last_group_ = p.last_group;
    has_data_ = p.has_data;
    if (!write_out(codes_)) straight_.clear();
}

bool Layout::write_out(const std::vector<Code>& codes) {
    constexpr std::size_t longest = 256;
    for (const Code& c : codes) {
        const int times = c.kind == Code::Kind::skip ? 1 : c.repeat;
        for (int k = 0; k < times; ++k) {
            if (c.kind == Code::Kind::group) {
                if (!write_out(c.children)) return false;
                continue;
            }
            if (straight_.size() == longest) return false;
            straight_.push_back(&c);
            const bool data = c.kind == Code::Kind::integer || c.kind == Code::Kind::fixed ||
                              c.kind == Code::Kind::exponent || c.kind == Code::Kind::text;
            if (data) ++straight_items_;
        }
    }
    return true;
}

Layout::~Layout() = default;

void Layout::render(std::span<const Item> items, std::string& out, std::string_view line_end) const {
    const std::size_t start = out.size();
    try {
        Renderer(*this, items, out, line_end, nullptr).run();
    } catch (...) {
        out.resize(start);
        throw;
    }
}

namespace {

// Layouts built at run time may come at ever new addresses; past this many the
// cache starts afresh rather than grow without end.
constexpr std::size_t max_cached_layouts = 1024;

std::size_t slot_of(const char* data, std::size_t slot_count) {
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(data));
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ULL) >> 32) & (slot_count - 1);
}

}  // namespace

LayoutCache::LayoutCache() = default;
LayoutCache::~LayoutCache() = default;

void LayoutCache::grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_ = std::vector<Slot>(old.empty() ? 256 : old.size() * 2);
    for (Slot& s : old) {
        if (!s.layout) continue;
        std::size_t i = slot_of(s.data, slots_.size());
        while (slots_[i].layout) i = (i + 1) & (slots_.size() - 1);
        slots_[i] = std::move(s);
    }
}

const Layout& LayoutCache::find(std::string_view text) {
    if (slots_.empty()) grow();
    std::size_t i = slot_of(text.data(), slots_.size());
    while (true) {
        Slot& s = slots_[i];
        if (!s.layout) break;
        if (s.data == text.data() && s.size == text.size()) {
            if (s.layout->text() != text) s.layout = std::make_unique<Layout>(text);
            return *s.layout;
        }
        i = (i + 1) & (slots_.size() - 1);
    }
    if (used_ >= max_cached_layouts) {
        slots_.clear();
        used_ = 0;
        return find(text);
    }
    auto layout = std::make_unique<Layout>(text);
    const Layout& found = *layout;
    slots_[i] = Slot{text.data(), text.size(), std::move(layout)};
    if (++used_ * 2 > slots_.size()) grow();
    return found;
}

std::vector<std::string> format_records(std::string_view layout, std::span<const Item> items) {
    const Layout parsed(layout);
    std::string text;
    std::vector<std::size_t> ends;
    Renderer(parsed, items, text, {}, &ends).run();
    std::vector<std::string> records;
    records.reserve(ends.size());
    std::size_t start = 0;
    for (std::size_t end : ends) {
        records.emplace_back(text, start, end - start);
        start = end;
    }
    return records;
}

std::string format_fixed(double value, int width, int digits) {
    std::string out(static_cast<std::size_t>(width), ' ');
    fields::fixed(out.data(), width, value, digits);
    return out;
}

std::string format_exponent(double value, int width, int digits) {
    std::string out(static_cast<std::size_t>(width), ' ');
    fields::exponent(out.data(), width, value, digits);
    return out;
}

std::string format_integer(long value, int width, int min_digits) {
    std::string out(static_cast<std::size_t>(width), ' ');
    fields::integer(out.data(), width, value, min_digits);
    return out;
}

void append_free_integers(std::span<const int> values, std::string& out, std::string_view line_end) {
    constexpr int field = 12;
    constexpr int record_limit = 80;
    int column = 0;
    for (int v : values) {
        if (column + field > record_limit) {
            out += line_end;
            column = 0;
        }
        char text[field];
        fields::integer(text, field, v, 0);
        out.append(text, field);
        column += field;
    }
    out += line_end;
}

std::vector<std::string> free_format_integers(std::span<const int> values) {
    std::string text;
    append_free_integers(values, text, "\n");
    std::vector<std::string> records;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        records.emplace_back(text, start, end - start);
        start = end + 1;
    }
    return records;
}

}  // namespace kerop::textio
