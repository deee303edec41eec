// Two small closed-ended pipes in clay run through the exported entry; their
// API RP 2A table and plot block are checked against capacities worked out by
// hand from the clay alpha rule, the row trapezoids and the averaged 9 su tip.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/entry.hpp"
#include "driver_test_support.hpp"

namespace kerop {
namespace {

namespace fs = std::filesystem;
using driver_test::lines_of;
using driver_test::read_file;
using driver_test::write_file;

const fs::path data = fs::path(KEROP_SOURCE_DIR) / "tests" / "data";

struct HandRow {
    double length, side, tip, ultimate, unit_friction;
};

struct Case {
    const char* stem;  // tests/data/<stem>.dat and <stem>_cpt.dat
    std::vector<double> printed_lengths;
    std::vector<HandRow> rows;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.stem; }

// alpha = 0.5 psi^-0.5 (psi <= 1) or 0.5 psi^-0.25 (psi > 1), at most 1, with
// psi = su / p0 at the segment bottom; a clay segment carries alpha su at both
// ends, so row k carries the value of the segment above it (row 1: segment 1).
// Side: trapezoids of the row values x increment x perimeter. Tip, closed end:
// 9 su x tip area averaged over 1.5 OD above and below the row, cut at the
// ground but always divided by the full 3 OD.
const Case cases[] = {
    // English: OD 24 in, 30 ft, increment 5 ft, print interval 1, one clay
    // layer su 0.5 ksf, gamma' 50 pcf, so p0 = 0.25 j ksf at the bottom of
    // segment j and psi = 2 / j.
    //   alpha, j = 1..6: 0.42045, 0.5, 0.61237, 0.70711, 0.79057, 0.86603
    //   f at rows 1..7 (ksf): 0.21022, 0.21022, 0.25, 0.30619, 0.35355, 0.39528, 0.43301
    //   perimeter 3.14159 x 2 = 6.28318 ft, 5 ft x P = 31.4159 ft2
    //   side: 5 ft 0.21022 x 31.4159 = 6.604; 10 ft + 0.23011 x 31.4159 = 13.834;
    //         15 ft + 0.27809 x ... = 22.570; 20 ft 32.933; 25 ft 44.696; 30 ft 57.707
    //   tip area 0.7853975 x 2^2 = 3.14159 ft2, 9 su At = 14.137 kip; at 0 ft
    //         the window below the ground is half of 6 ft: 7.069 kip
    {"api_english",
     {0, 5, 10, 15, 20, 25, 30},
     {
         {0, 0.0, 7.069, 7.069, 0.2102},
         {5, 6.604, 14.137, 20.742, 0.2102},
         {15, 22.570, 14.137, 36.707, 0.3062},
         {30, 57.707, 14.137, 71.844, 0.4330},
     }},
    // SI: OD 610 mm, 11 m, increment 1 m, print interval 2 (rows 0, 2, .., 10
    // and the last row 11 m), crust su 20 kPa to 4 m over soft clay su 10 kPa,
    // gamma' 10 kN/m3, so p0 = 10 j kPa at the bottom of segment j.
    //   alpha, j = 1..4: psi 2, 1, 0.667, 0.5: 0.42045, 0.5, 0.61237, 0.70711;
    //         j >= 5: psi <= 0.2, alpha capped at 1
    //   f at rows 1..12 (kPa): 8.409, 8.409, 10, 12.247, 14.142, then 10
    //   perimeter 3.14159 x 0.61 = 1.91637 m, 1 m x P = 1.91637 m2
    //   side: 2 m (8.409 + 9.204) x 1.91637 = 33.754; 4 m + (11.124 + 13.195) x P
    //         = 80.357; 6 m + (12.071 + 10) x P = 122.653; then + 19.164 per
    //         metre: 8 m 160.981, 10 m 199.308, 11 m 218.472
    //   tip area 0.7853975 x 0.61^2 = 0.292246 m2; 9 x 20 x At = 52.604,
    //         9 x 10 x At = 26.302; at 0 m half of 52.604; at 4 m the window
    //         3.085..4.915 m is half crust, half soft: 9 x 15 x At = 39.453
    {"api_si",
     {0, 2, 4, 6, 8, 10, 11},
     {
         {0, 0.0, 26.302, 26.302, 8.4090},
         {2, 33.754, 52.604, 86.358, 10.000},
         {4, 80.357, 39.453, 119.810, 14.1421},
         {6, 122.653, 26.302, 148.956, 10.000},
         {11, 218.472, 26.302, 244.774, 10.000},
     }},
};

std::vector<double> numbers_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<double> values;
    for (double v; in >> v;) values.push_back(v);
    return values;
}

// The printed rows of the table under the given title: after the title come the
// rule, an empty line, two captions and the unit line; the rows end at an empty line.
std::vector<std::vector<double>> table_rows(const std::vector<std::string>& report, const std::string& title) {
    std::size_t i = 0;
    while (i < report.size() && report[i].find(title) == std::string::npos) ++i;
    std::vector<std::vector<double>> rows;
    for (i += 6; i < report.size() && !report[i].empty(); ++i) rows.push_back(numbers_of(report[i]));
    return rows;
}

const std::vector<double>* row_at(const std::vector<std::vector<double>>& rows, double length) {
    for (const std::vector<double>& row : rows)
        if (!row.empty() && row[0] == length) return &row;
    return nullptr;
}

class ExampleApiTable : public driver_test::ScratchDirectory, public ::testing::WithParamInterface<Case> {};

TEST_P(ExampleApiTable, TableAndPlotBlockMatchTheHandCalculation) {
    const Case& c = GetParam();
    const std::string stem = c.stem;
    fs::copy(data / (stem + ".dat"), stem + ".dat");
    fs::copy(data / (stem + "_cpt.dat"), stem + "_cpt.dat");
    write_file("names.dat", driver_test::names_file(stem + ".dat", stem + ".out", stem + ".plt", stem + "_cpt.dat"));
    ASSERT_EQ(ZIVURE(4), 0);

    const std::vector<std::vector<double>> table =
        table_rows(lines_of(read_file(stem + ".out")), "*  API RP-2A (2010)  *");
    ASSERT_EQ(table.size(), c.printed_lengths.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        ASSERT_EQ(table[i].size(), 4u) << "row " << i + 1;
        EXPECT_EQ(table[i][0], c.printed_lengths[i]) << "row " << i + 1;
    }

    // Header: every flag is 1 but no segment has a user unit value, so the
    // general method writes no block: FHWA, USACE, Revised Lambda, then API.
    const std::vector<std::string> plot = lines_of(read_file(stem + ".plt"));
    const std::size_t rows = table.size();
    ASSERT_GE(plot.size(), 1 + 4 * rows);
    EXPECT_EQ(numbers_of(plot[0]), (std::vector<double>{4, double(rows), stem == "api_si" ? 2.0 : 1.0, 4}));
    std::vector<std::vector<double>> api_block;
    for (std::size_t i = 1 + 3 * rows; i < 1 + 4 * rows; ++i) api_block.push_back(numbers_of(plot[i]));

    for (const HandRow& hand : c.rows) {
        SCOPED_TRACE(::testing::Message() << "length " << hand.length);
        const std::vector<double>* printed = row_at(table, hand.length);
        const std::vector<double>* record = row_at(api_block, hand.length);
        ASSERT_NE(printed, nullptr);
        ASSERT_NE(record, nullptr);
        ASSERT_EQ(record->size(), 5u);
        // Forces print with one decimal, the unit friction with three.
        const double hand_values[] = {hand.side, hand.tip, hand.ultimate};
        for (int v = 0; v < 3; ++v) {
            EXPECT_NEAR((*printed)[v + 1], hand_values[v], 0.0501) << "report column " << v + 2;
            EXPECT_EQ((*record)[v + 1], (*printed)[v + 1]) << "plot field " << v + 2;
        }
        EXPECT_NEAR((*record)[4], hand.unit_friction, 0.00051);
    }
}

INSTANTIATE_TEST_SUITE_P(HandChecked, ExampleApiTable, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.stem); });

}  // namespace
}  // namespace kerop
