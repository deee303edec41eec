#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "textio/layout.hpp"

using namespace kerop::textio;

namespace {

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

struct RealCase {
    const char* code;  // F or E
    int width, digits;
    double value;
    std::string expected;
};

// Readable case names in the test log: "F7.2 of 0.125".
void PrintTo(const RealCase& c, std::ostream* os) {
    *os << c.code << c.width << '.' << c.digits << " of " << c.value;
}

// Has no state of its own; it only carries the parameter to the test body, which both
// instantiations below share.
class RealField : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealField, RendersAsTheRuntime) {
    // A code starting with F goes to format_fixed and anything else to format_exponent, so a new
    // code letter would need its own branch.
    const RealCase& c = GetParam();
    const std::string got = c.code[0] == 'F' ? format_fixed(c.value, c.width, c.digits)
                                             : format_exponent(c.value, c.width, c.digits);
    EXPECT_EQ(got, c.expected) << c.code << c.width << "." << c.digits << " of " << c.value;
}

const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

// 0.125 and 0.375 are exact halves in binary and round to the even digit, giving 0.12 and 0.38. A
// value that rounds to zero keeps its sign, as -0.001 shows. In E10.3, 0.99996 rounds up to 1.00,
// so the field reads 0.100E+01.
INSTANTIATE_TEST_SUITE_P(Examples, RealField, ::testing::Values(
    RealCase{"F", 7, 2, 0.5, blanks(3) + "0.50"},
    RealCase{"F", 5, 2, -0.5, "-0.50"},
    RealCase{"F", 4, 2, -0.5, "-.50"},
    RealCase{"F", 7, 2, 0.0, blanks(3) + "0.00"},
    RealCase{"F", 7, 2, 0.125, blanks(3) + "0.12"},
    RealCase{"F", 7, 2, 0.375, blanks(3) + "0.38"},
    RealCase{"F", 10, 2, -0.001, blanks(5) + "-0.00"},
    RealCase{"F", 10, 2, 1234567.891, "1234567.89"},
    RealCase{"F", 10, 2, -1234567.891, "**********"},
    RealCase{"E", 10, 3, 123.4, " 0.123E+03"},
    RealCase{"E", 10, 3, -123.4, "-0.123E+03"},
    RealCase{"E", 10, 3, 0.0001, " 0.100E-03"},
    RealCase{"E", 10, 3, 0.0, " 0.000E+00"},
    RealCase{"E", 10, 3, 0.99996, " 0.100E+01"},
    RealCase{"E", 10, 3, -0.5, "-0.500E+00"},
    RealCase{"E", 9, 3, -0.5, "-.500E+00"},
    RealCase{"E", 9, 2, 9999999.0, " 0.10E+08"},
    RealCase{"E", 9, 2, -9999999.0, "-0.10E+08"},
    RealCase{"E", 17, 4, 12.5, blanks(7) + "0.1250E+02"}));

// The rows around 1.0e-100 mark where the exponent form changes. Shifting the point makes that
// exponent -99, which still fits after an E, while 1.0e-101 becomes -100 and loses the letter. For
// 1.0 with three digits, width 8 is the smallest that works, and only without the leading 0.
INSTANTIATE_TEST_SUITE_P(Edges, RealField, ::testing::Values(
    RealCase{"F", 3, 2, 0.5, ".50"},            // no room for the 0
    RealCase{"F", 3, 2, -0.5, "***"},           // no room even without the 0
    RealCase{"F", 5, 2, 2.675, " 2.67"},        // stored value lies below the half
    RealCase{"F", 6, 2, 99.996, "100.00"},      // carry lengthens the integer part
    RealCase{"F", 6, 1, 0.25, "   0.2"},        // exact half, even digit
    RealCase{"F", 6, 1, 0.75, "   0.8"},
    RealCase{"F", 10, 2, -0.0, blanks(5) + "-0.00"},
    RealCase{"F", 5, 0, 2.5, "   2."},
    RealCase{"F", 2, 0, 0.4, "0."},
    RealCase{"F", 1, 0, 0.4, "*"},              // a field keeps at least one digit
    RealCase{"F", 8, 2, inf, "********"},
    RealCase{"F", 8, 2, -inf, "********"},
    RealCase{"F", 8, 2, nan, "********"},
    RealCase{"E", 10, 3, nan, "**********"},
    RealCase{"E", 10, 3, 1.0e100, " 0.100+101"},   // three-digit exponent drops the E
    RealCase{"E", 10, 3, 1.0e-100, " 0.100E-99"},
    RealCase{"E", 10, 3, 1.0e-101, " 0.100-100"},
    RealCase{"E", 8, 3, 1.0, ".100E+01"},
    RealCase{"E", 7, 3, 1.0, "*******"},
    RealCase{"E", 10, 3, 0.00012345, " 0.123E-03"}));

struct IntegerCase {
    long value;
    int width, min_digits;
    std::string expected;
};

TEST(IntegerField, Table) {
    // Zeros are filled in before the sign is added, so -5 with two digits takes three columns,
    // "-05". A sign that does not fit turns the field into asterisks, as with -123 in width 3.
    const IntegerCase cases[] = {
        {12345, 4, 0, "****"}, {5, 2, 2, "05"}, {-5, 4, 2, " -05"}, {-12, 3, 0, "-12"},
        {-123, 3, 0, "***"},   {0, 3, 0, "  0"}, {7, 5, 3, "  007"}, {42, 2, 0, "42"}};
    for (const auto& c : cases)
        EXPECT_EQ(format_integer(c.value, c.width, c.min_digits), c.expected) << c.value;
}

// The got column is computed while the table is being built, so a layout that throws ends the test
// before any row is compared.
struct LayoutCase {
    const char* name;
    std::vector<std::string> expected;
    std::vector<std::string> got;
};

TEST(Layout, RecordsTable) {
    // 70 letters and 185 blanks make 255 characters; A70 must cut exactly at the last letter.
    const std::string title70(70, 'T');
    const std::string title255 = title70 + std::string(185, ' ');
    // When items remain at the end of a layout, a new record starts at the last group. With ('H',
    // 2(I3)) and five items, H, 1 and 2 fill the first record, then the group alone writes 3 and
    // 4, then 5. When items run out, literals before the next data code are still written: " b="
    // appears, " c" does not.
    const LayoutCase cases[] = {
        {"slashes and repeated literal", {"", "", "", "1", blanks(10) + std::string(21, '*')},
         format(R"(/, /, /, "1", /, 10X, 21("*"))")},
        {"A3 keeps trailing blank", {"M. |"}, format("(A3, '|')", "M. ")},
        {"Aw shorter text right-justified", {"   ab"}, format("(A5)", "ab")},
        {"Aw longer text cut", {"abc"}, format("(A3)", "abcdef")},
        {"A70 of 255-char title", {title70}, format("(A70)", title255)},
        {"A without width", {"hello  "}, format("(A)", "hello  ")},
        {"four A3 of five items", {"  a  b  c  d", "  e"},
         format("(4A3)", "a", "b", "c", "d", "e")},
        {"reversion to last group", {"H  1  2", "  3  4", "  5"},
         format("('H', 2(I3))", 1, 2, 3, 4, 5)},
        {"reversion to start", {"x  1  2", "x  3"}, format("('x', I3, I3)", 1, 2, 3)},
        {"reversion to last group with its count", {"  1  2  3  4", "  5"},
         format("(I3, 2(I3), I3)", 1, 2, 3, 4, 5)},
        {"stop at next data code", {"a=  1 b="}, format("('a=', I3, ' b=', I3, ' c')", 1)},
        {"no items writes up to first data code", {"head"}, format("('head', I3, 'tail')")},
        {"no data codes", {"  x"}, format("2X, \"x\"")},
        {"slash after last item still processed", {"  1", ""}, format("(I3, /)", 1)},
        {"X then write", {"ab   cd"}, format("(A, 3X, A)", "ab", "cd")},
        {"trailing X writes nothing", {"ab"}, format("(A, 3X)", "ab")},
        {"repeat count", {"      1.00      2.00      3.00"}, format("(3F10.2)", 1.0, 2.0, 3.0)},
        {"group with I.m", {"01:02:", "03:04:"}, format("(2(I2.2, ':'))", 1, 2, 3, 4)},
        {"doubled quote", {"it's"}, format("('it''s')")},
        {"counts of any integer type", {"   3   4"}, format("(2I4)", std::size_t{3}, 4u)},
        {"float items", {"  0.50"}, format("(F6.2)", 0.5f)},
        {"mixed", {"     ABC    -12.34 0.123E+03"}, format("(5X, A3, F10.2, E10.3)", "ABC", -12.34, 123.4)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
}

TEST(Layout, WrongItemKindOrMalformedLayoutIsAProgrammingError) {
    EXPECT_THROW(format("(I5)", 1.5), std::logic_error);
    EXPECT_THROW(format("(F5.1)", 1), std::logic_error);
    EXPECT_THROW(format("(A5)", 1), std::logic_error);
    EXPECT_THROW(format("(F5)", 1.0), std::logic_error);
    EXPECT_THROW(format("(I5", 1), std::logic_error);
    // An item with no data code to take it must throw, because starting the layout again would
    // never use it up.
    EXPECT_THROW(format("('x')", 1), std::logic_error);
    EXPECT_THROW(format("(Q5)", 1), std::logic_error);
}

TEST(FreeFormatIntegers, TwelveColumnsEachAtMostEightyPerRecord) {
    // Each number is right-justified in 12 columns, so 10 has ten blanks before it and 1 has
    // eleven.
    const int four[] = {1, 10, 1, 2};
    EXPECT_EQ(free_format_integers(four),
              std::vector<std::string>{blanks(11) + "1" + blanks(10) + "10" + blanks(11) + "1" +
                                       blanks(11) + "2"});
    const int seven[] = {7};
    EXPECT_EQ(free_format_integers(seven), std::vector<std::string>{blanks(11) + "7"});
    // An empty list still gives one record, which is empty.
    EXPECT_EQ(free_format_integers({}), std::vector<std::string>{""});
    // Six fields fill 72 columns; a seventh would reach 84, past the limit of 80, so 7 and 8 go to
    // a second record.
    const int eight[] = {1, 2, 3, 4, 5, 6, 7, 8};
    const auto records = free_format_integers(eight);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].size(), 72u);
    EXPECT_EQ(records[1], blanks(11) + "7" + blanks(11) + "8");
}

}  // namespace

namespace {

TEST(LayoutCache, FindsALayoutByItsTextAndNoticesNewTextAtTheSameAddress) {
    LayoutCache cache;
    const Layout& first = cache.find("(I3)");
    EXPECT_EQ(&cache.find("(I3)"), &first);  // the same literal: parsed once

    std::string built = "(I4)";  // a layout built at run time, then changed in place
    EXPECT_EQ(cache.find(built).text(), "(I4)");
    built[2] = '5';
    const Layout& changed = cache.find(built);
    EXPECT_EQ(changed.text(), "(I5)");
    std::string out;
    const Item items[] = {Item(7)};
    changed.render(items, out, "|");
    EXPECT_EQ(out, "    7|");
}

TEST(LayoutCache, ManyLayoutsBuiltAtRunTimeStayUsable) {
    LayoutCache cache;
    std::vector<std::string> layouts;
    for (int i = 1; i <= 3000; ++i) layouts.push_back("(I" + std::to_string(i % 9 + 1) + ", " + std::to_string(i) + "X)");
    for (const std::string& l : layouts) {
        std::string out;
        const Item items[] = {Item(1)};
        cache.find(l).render(items, out, "");
        EXPECT_EQ(out, format_records(l, items)[0]) << l;
    }
}

TEST(Layout, RenderingThatFailsLeavesTheTextAsItWas) {
    const Layout layout("(I3, F5.1)");
    std::string out = "kept";
    const Item items[] = {Item(1), Item(2)};
    EXPECT_THROW(layout.render(items, out, "\n"), std::logic_error);
    EXPECT_EQ(out, "kept");
}

}  // namespace
