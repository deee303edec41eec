// Fixed-column records: a layout in field codes (Iw, Iw.m, Fw.d, Ew.d, Aw, A, nX,
// "literal", r("literal"), /, r(...), kF10.2) renders a list of items the way the
// Fortran runtime does. Layouts are written with or without the outer parentheses,
// e.g. "(5X, A3, F10.2)" or "5X,A3,F10.2".
#pragma once
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kerop::textio {

// One value of a write statement. A text item refers to its characters, which
// must outlive the item (the items of one statement live through that statement).
class Item {
public:
    enum class Kind { integer, real, text };
    Item(int v) : kind_(Kind::integer), integer_(v) {}
    Item(long v) : kind_(Kind::integer), integer_(v) {}
    Item(long long v) : kind_(Kind::integer), integer_(static_cast<long>(v)) {}
    Item(unsigned v) : kind_(Kind::integer), integer_(static_cast<long>(v)) {}
    Item(unsigned long v) : kind_(Kind::integer), integer_(static_cast<long>(v)) {}
    Item(double v) : kind_(Kind::real), real_(v) {}
    Item(const char* v) : kind_(Kind::text), text_(v) {}
    Item(const std::string& v) : kind_(Kind::text), text_(v) {}
    Item(std::string&&) = delete;  // the item would outlive its text
    Item(std::string_view v) : kind_(Kind::text), text_(v) {}
    Kind kind() const { return kind_; }
    long integer() const { return integer_; }
    double real() const { return real_; }
    std::string_view text() const { return text_; }

private:
    Kind kind_;
    long integer_ = 0;
    double real_ = 0.0;
    std::string_view text_;
};

// A layout parsed once. A malformed layout is a programming error (throws
// std::logic_error).
class Layout {
public:
    explicit Layout(std::string_view text);
    ~Layout();
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;
    const std::string& text() const { return text_; }

    // Appends the records of one write statement to out, each followed by
    // line_end. An item of the wrong kind for its data code is a programming
    // error (throws std::logic_error, out unchanged).
    void render(std::span<const Item> items, std::string& out, std::string_view line_end) const;

    struct Code;

private:
    std::string text_;
    std::vector<Code> codes_;
    int last_group_ = -1;  // index of the last group directly inside the outer parentheses
    bool has_data_ = false;
    // The codes in the order one statement meets them when it brings exactly
    // as many items as there are data codes (repeats written out); empty when
    // that order is longer than a record layout needs.
    std::vector<const Code*> straight_;
    std::size_t straight_items_ = 0;
    bool write_out(const std::vector<Code>& codes);
    friend class Renderer;
};

// The layouts a sink has written, parsed on first use and found again by the
// address of their text. A layout text at an address already seen but with other
// characters (a layout built at run time) is parsed anew.
class LayoutCache {
public:
    LayoutCache();
    ~LayoutCache();
    LayoutCache(const LayoutCache&) = delete;
    LayoutCache& operator=(const LayoutCache&) = delete;
    const Layout& find(std::string_view text);

private:
    struct Slot {
        const char* data = nullptr;
        std::size_t size = 0;
        std::unique_ptr<Layout> layout;
    };
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
    void grow();
};

// Renders one write statement: the records it produces, without line ends.
std::vector<std::string> format_records(std::string_view layout, std::span<const Item> items);

template <class... A>
std::vector<std::string> format(std::string_view layout, const A&... items) {
    const Item list[] = {Item(items)..., Item(0)};
    return format_records(layout, std::span<const Item>(list, sizeof...(A)));
}

// Single fields, for tests and for code that needs one rendered number.
std::string format_fixed(double value, int width, int digits);     // Fw.d
std::string format_exponent(double value, int width, int digits);  // Ew.d
std::string format_integer(long value, int width, int min_digits = 0);  // Iw / Iw.m

// Free-format output of integers: 12 columns each, at most 80 columns a record.
std::vector<std::string> free_format_integers(std::span<const int> values);
// The same records appended to out, each followed by line_end.
void append_free_integers(std::span<const int> values, std::string& out, std::string_view line_end);

}  // namespace kerop::textio
