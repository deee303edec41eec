// Fixed-column records: a layout in field codes (Iw, Iw.m, Fw.d, Ew.d, Aw, A, nX,
// "literal", r("literal"), /, r(...), kF10.2) renders a list of items the way the
// Fortran runtime does. Layouts are written with or without the outer parentheses,
// e.g. "(5X, A3, F10.2)" or "5X,A3,F10.2".
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kerop::textio {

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
    Item(std::string v) : kind_(Kind::text), text_(std::move(v)) {}
    Item(std::string_view v) : kind_(Kind::text), text_(v) {}
    Kind kind() const { return kind_; }
    long integer() const { return integer_; }
    double real() const { return real_; }
    const std::string& text() const { return text_; }

private:
    Kind kind_;
    long integer_ = 0;
    double real_ = 0.0;
    std::string text_;
};

// Renders one write statement: the records it produces, without line ends.
// An item of the wrong kind for its data code is a programming error (throws
// std::logic_error), as is a malformed layout.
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

}  // namespace kerop::textio
