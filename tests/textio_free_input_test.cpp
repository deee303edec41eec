/*
 * Checks how LineReader splits lines into values, how far each read statement advances and how it
 * reports failures. The tests build a reader from lines in memory, read into preset variables and
 * compare what was stored. Variables that a null value or a slash leaves alone are recognised by
 * their preset. Failures must carry the kind, unit and file name that the reader was built with.
 */
#include <gtest/gtest.h>

#include "textio/free_input.hpp"
#include "textio/io_failure.hpp"

using namespace kerop::textio;

namespace {

// The failure tests expect this unit number and file name back, so a change here must be made
// there too.
LineReader reader_of(std::vector<std::string> lines) { return LineReader(7, "pile.in", std::move(lines)); }

struct IntegerReadCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<int> expected;  // three variables preset to -1
};

TEST(FreeInput, IntegerReadsTable) {
    // The two comma rows near the end differ in what came before the line end. With "" first,
    // nothing has been seen, so the comma opening ",2,3" only separates. After "1," a comma has
    // already closed the value, so the one in ",3" stands for a null.
    const IntegerReadCase cases[] = {
        {"blanks", {"1 2 3"}, {1, 2, 3}},
        {"tabs and commas", {"1\t2 , 3"}, {1, 2, 3}},
        {"across lines, rest skipped", {"1 2", "3 4 5"}, {1, 2, 3}},
        {"blank lines passed over", {"", "   ", "4", "", "5 6"}, {4, 5, 6}},
        {"null value", {"1,,3"}, {1, -1, 3}},
        {"leading comma is null", {",2,3"}, {-1, 2, 3}},
        {"comma at line end then next line", {"1,", "2,3"}, {1, 2, 3}},
        {"repeat value", {"3*7"}, {7, 7, 7}},
        {"repeat null", {"2*,9"}, {-1, -1, 9}},
        {"repeat null then blank", {"1 2* "}, {1, -1, -1}},
        {"slash ends the read", {"5 / 6 7"}, {5, -1, -1}},
        {"slash right after value", {"5,6/"}, {5, 6, -1}},
        {"signs", {"-4 +5 -0"}, {-4, 5, 0}},
        {"comma opening a later line is a separator", {"", ",2,3", "4"}, {2, 3, 4}},
        {"comma after comma across lines is null", {"1,", "", ",3"}, {1, -1, 3}},
        {"comma after value across lines", {"1 2", ",", "3"}, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        auto r = reader_of(c.lines);
        int a = -1, b = -1, d = -1;
        r.read_free({a, b, d});
        EXPECT_EQ((std::vector<int>{a, b, d}), c.expected) << c.name;
    }
}

TEST(FreeInput, NextReadStartsOnTheLineAfter) {
    // Three values use up the first line and the 3 of the second; 4 and 5 are dropped, so the next
    // read gets 6.
    auto r = reader_of({"1 2", "3 4 5", "6"});
    int a = 0, b = 0, c = 0;
    r.read_free({a, b, c});
    int next = 0;
    r.read_free({next});
    EXPECT_EQ(next, 6);
    EXPECT_TRUE(r.at_end());
}

TEST(FreeInput, RealReadsTable) {
    struct Case { std::string line; double expected; };
    const Case cases[] = {{"2", 2.0},       {"2.5", 2.5},     {"-.5", -0.5},  {"5.", 5.0},
                          {"1.5e3", 1500.0}, {"1.5D3", 1500.0}, {"1.5d-3", 0.0015}, {"+2E+2", 200.0},
                          {"0.1", 0.1}};
    for (const auto& c : cases) {
        auto r = reader_of({c.line});
        double v = -1;
        r.read_free({v});
        EXPECT_EQ(v, c.expected) << c.line;
    }
}

TEST(FreeInput, ArrayTargetsTakeOneValueEach) {
    auto r = reader_of({"1.5 2*3 4"});
    double v[4] = {};
    // Each Target is built from a reference to one array element, so 2*3 fills v[1] and v[2].
    std::vector<Target> targets(std::begin(v), std::end(v));
    r.read_free(targets);
    EXPECT_EQ(v[0], 1.5);
    EXPECT_EQ(v[1], 3.0);
    EXPECT_EQ(v[2], 3.0);
    EXPECT_EQ(v[3], 4.0);
}

TEST(FreeInput, BadValuesFail) {
    struct Case { std::string line; bool integer; };
    // Values fail at different points: 99999999999 has integer form but exceeds int, and 1e999 has
    // real form but converts to infinity. The words nan and inf fail the form check, before
    // strtod, which would take them.
    const Case cases[] = {{"2.0", true}, {"1e3", true}, {"abc", true}, {"12x", true},
                          {"99999999999", true}, {"abc", false}, {"1.2.3", false},
                          {"1e", false}, {"nan", false}, {"inf", false}, {"1e999", false},
                          {".", false}, {"'7'", true}};
    for (const auto& c : cases) {
        auto r = reader_of({c.line});
        int i = 0;
        double d = 0;
        try {
            if (c.integer) r.read_free({i});
            else r.read_free({d});
            // Does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.line;
        } catch (const IoFailure& f) {
            EXPECT_EQ(f.kind, IoError::bad_value) << c.line;
            EXPECT_EQ(f.unit, 7);
            EXPECT_EQ(f.file, "pile.in");
        }
    }
}

TEST(FreeInput, EndOfFileNamesUnitAndFile) {
    // The blank second line supplies no value, so the read runs off the end while c is still
    // wanted.
    auto r = reader_of({"1 2", "   "});
    int a = 0, b = 0, c = 0;
    try {
        r.read_free({a, b, c});
        FAIL() << "no failure";
    } catch (const IoFailure& f) {
        EXPECT_EQ(f.kind, IoError::end_of_file);
        EXPECT_EQ(f.exit_code(), 2);
        const std::string what = f.what();
        EXPECT_NE(what.find("end of file"), std::string::npos) << what;
        EXPECT_NE(what.find("unit 7"), std::string::npos) << what;
        EXPECT_NE(what.find("pile.in"), std::string::npos) << what;
    }
    // With no lines at all, both kinds of read must throw at once.
    auto empty = reader_of({});
    EXPECT_THROW(empty.read_free({a}), IoFailure);
    EXPECT_THROW(empty.read_text(12, 12), IoFailure);
}

TEST(FreeInput, ReadTextTakesFirstWColumnsPadded) {
    // The width cuts and the length pads: "ab" read with 5 and 8 becomes eight columns. An empty
    // line still counts as a record and is used up.
    auto r = reader_of({"KEROP 1.0 extra text", "ab", ""});
    EXPECT_EQ(r.read_text(12, 12), "KEROP 1.0 ex");
    EXPECT_EQ(r.read_text(5, 8), "ab      ");
    EXPECT_EQ(r.read_text(3, 3), "   ");
    EXPECT_TRUE(r.at_end());
}

TEST(FreeInput, SplitLinesDropsLineEnds) {
    // The last line needs no line end, but a final line end does not add an empty line.
    EXPECT_EQ(split_lines("a\r\nb\n\r\nc"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(split_lines("a\n"), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(split_lines("").empty());
}

}  // namespace
