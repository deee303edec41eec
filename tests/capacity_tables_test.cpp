#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "driver/capacity_tables.hpp"
#include "model/constants.hpp"

using namespace kerop;

namespace {

// Keeps only terminated records: "a\r\nb\r\n" gives a and b with no empty entry at the end, and
// text after the last terminator is dropped. The terminator must not be empty, since the search
// would then never move forward.
std::vector<std::string> lines_of(const std::string& text, const std::string& end) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(end, from)) != std::string::npos; from = at + end.size())
        lines.push_back(text.substr(from, at - from));
    return lines;
}

// A file that cannot be opened reads as empty text, so the check names it before the comparison
// fails on missing lines. Stored files end their lines with a bare newline, whereas the written
// output uses "\r\n"; splitting each by its own ending makes them comparable.
std::vector<std::string> expected_file(const std::string& name) {
    std::ifstream in(std::string(KEROP_SOURCE_DIR) + "/tests/data/" + name);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_FALSE(s.str().empty()) << name;
    return lines_of(s.str(), "\n");
}

// Use a new pair for each table to be compared, because the text is read back whole.
struct Sinks {
    textio::OutputFile report{textio::report_unit};
    textio::OutputFile plot{textio::plot_unit};
    std::vector<std::string> report_lines() const { return lines_of(report.text(), "\r\n"); }
    std::vector<std::string> plot_lines() const { return lines_of(plot.text(), "\r\n"); }
};

// Four penetration rows every 2.5 ft, printed every second row: rows 1, 3 and
// the last row 4, whose tip the soil plug controls.
std::unique_ptr<Model> small_fhwa_case(int loading_type, bool batter) {
    auto m = std::make_unique<Model>();
    m->run_options.unit_system = 1;
    set_unit_labels(m->run_options.unit_system, m->unit_labels);
    m->run_options.loading_type = loading_type;
    m->run_options.print_interval = 2;
    // Degrees divided by 57.2958 give radians, about 0.1745 for the 10 degree batter.
    m->pile_geometry.batter_angle = batter ? 10.0 / sp(57.2958f) : 0.0;
    CapacityRows& c = m->capacity_rows;
    c.penetration_count = 4;
    c.printed_row_count = 3;
    const double side[] = {0.0, 20.0, 45.67, 80.12};
    const double tip[] = {3.21, 9.0, 20.04, 25.53};
    const double friction[] = {0.0, 0.3, 0.4567, 0.8123};
    for (int k = 1; k <= 4; ++k) {
        c.penetration(k) = 2.5 * (k - 1);
        c.fhwa_cumulative_side_capacity(k) = side[k - 1];
        c.fhwa_tip_capacity(k) = tip[k - 1];
        // The table prints the ultimate from its own column, so it is stored here as side plus
        // tip: row 4 holds 80.12 + 25.53 = 105.65.
        m->method_loop.fhwa_ultimate_capacity(k) = side[k - 1] + tip[k - 1];
        c.fhwa_unit_side_friction(k) = friction[k - 1];
    }
    // A flag of 2 is what puts the asterisk on a printed row; only the last row gets it.
    m->method_result_columns.plug_flag(4, MethodIndex::fhwa) = 2;
    return m;
}

TEST(PrintedRows, StepsThenTheLastRow) {
    struct Case {
        int n, p;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {11, 5, {1, 6, 11}},
        {12, 5, {1, 6, 11, 12}},
        {5, 1, {1, 2, 3, 4, 5}},
        {11, 20, {1, 11}},
        {1, 5, {1}},
        {0, 5, {}},
        // Intervals near the int limit step past it.
        {500, 2147483647, {1, 500}},
        {56, 2147483630, {1, 56}},
        {500, 499, {1, 500}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(printed_rows(c.n, c.p), c.rows) << c.n << " " << c.p;
        EXPECT_EQ(count_printed_rows(c.n, c.p), static_cast<int>(c.rows.size())) << c.n << " " << c.p;
    }
    for (int n = 1; n <= 40; ++n)
        for (int p = 1; p <= 12; ++p)
            EXPECT_EQ(count_printed_rows(n, p), static_cast<int>(printed_rows(n, p).size())) << n << " " << p;
}

TEST(PlotFileHeader, CountsSelectedMethodsThatRun) {
    auto m = std::make_unique<Model>();
    // Five flags are set. Two of those methods are among the four switched off below, so the count
    // falls from 5 to 3: a method must be both selected and able to run.
    const int flags[] = {1, 0, 1, 1, 0, 1, 1, 0, 0};
    for (int f = 1; f <= 9; ++f) m->run_options.method_flags(static_cast<FlagOrder>(f)) = flags[f - 1];
    MethodValues<bool, FlagOrder> runs;
    runs.values.fill(true);
    EXPECT_EQ(plot_header_method_count(*m, runs), 5);
    for (auto f : {FlagOrder::ngi, FlagOrder::icp_mtd, FlagOrder::fugro, FlagOrder::uwa}) runs(f) = false;
    EXPECT_EQ(plot_header_method_count(*m, runs), 3);

    // A selected general method that does not run announces no block.
    m->run_options.method_flags(FlagOrder::general) = 1;
    runs(FlagOrder::general) = false;
    EXPECT_EQ(plot_header_method_count(*m, runs), 3);
    runs(FlagOrder::general) = true;
    EXPECT_EQ(plot_header_method_count(*m, runs), 4);
}

TEST(PlotFileHeader, FourFreeFormatIntegers) {
    auto m = std::make_unique<Model>();
    for (auto f : {FlagOrder::fhwa, FlagOrder::lambda, FlagOrder::api}) m->run_options.method_flags(f) = 1;
    m->capacity_rows.printed_row_count = 4;
    m->run_options.unit_system = 1;
    m->run_options.load_transfer_method = 4;
    MethodValues<bool, FlagOrder> runs;
    runs.values.fill(true);
    Sinks out;
    write_plot_file_header(*m, runs, out.plot);
    // Each integer is right-justified in 12 columns. The 3 counts the selected methods and the 1
    // is the unit system; the two fours are the printed rows and the load transfer method.
    EXPECT_EQ(out.plot_lines(),
              std::vector<std::string>{"           3           4           1           4"});
}

// Loading type 0 is compression and 1 is tension; expected names a file in the test data
// directory.
struct LayoutCase {
    int loading_type;
    bool batter;
    const char* expected;
};

class CapacityTableLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(CapacityTableLayout, MatchesTheExpectedTable) {
    const LayoutCase& c = GetParam();
    auto m = small_fhwa_case(c.loading_type, c.batter);
    Sinks out;
    write_capacity_table(*m, FlagOrder::fhwa, out.report, out.plot);
    EXPECT_EQ(out.report_lines(), expected_file(c.expected));
    // One plot file serves all four cases, because neither the loading type nor the batter changes
    // the plot rows.
    EXPECT_EQ(out.plot_lines(), expected_file("capacity_table_plot.expected"));
}

INSTANTIATE_TEST_SUITE_P(
    Captions, CapacityTableLayout,
    testing::Values(LayoutCase{0, false, "capacity_table_compression_plain.expected"},
                    LayoutCase{0, true, "capacity_table_compression_batter.expected"},
                    LayoutCase{1, false, "capacity_table_tension_plain.expected"},
                    LayoutCase{1, true, "capacity_table_tension_batter.expected"}),
    [](const testing::TestParamInfo<LayoutCase>& info) {
        // The suffix may hold only letters, digits and underscores and must be unique within the
        // suite, so it is built from both parameters.
        return std::string(info.param.loading_type == 0 ? "compression" : "tension") +
               (info.param.batter ? "_batter" : "_plain");
    });

TEST(CapacityTable, OtherLoadingTypesPrintTheCompressionRowsWithoutHeader) {
    for (const bool batter : {false, true}) {
        auto m = small_fhwa_case(2, batter);
        Sinks out;
        write_capacity_table(*m, FlagOrder::fhwa, out.report, out.plot);
        auto expected = expected_file(batter ? "capacity_table_compression_batter.expected"
                                             : "capacity_table_compression_plain.expected");
        // If the header changes length, this count must change too, along with the line indices
        // used in the tests below.
        expected.erase(expected.begin(), expected.begin() + 10);  // the header's ten records
        EXPECT_EQ(out.report_lines(), expected);
        EXPECT_EQ(out.plot_lines().size(), 3u);
    }
}

TEST(CapacityTable, AsteriskTakesTheFirstBlankBeforeTheUltimate) {
    for (const bool batter : {false, true}) {
        auto m = small_fhwa_case(0, batter);
        m->method_result_columns.plug_flag(4, MethodIndex::fhwa) = 0;
        Sinks plain;
        // This run has to finish before the flag is set, as both runs share one model and should
        // differ in the asterisk alone.
        write_capacity_table(*m, FlagOrder::fhwa, plain.report, plain.plot);
        m->method_result_columns.plug_flag(4, MethodIndex::fhwa) = 2;
        Sinks plugged;
        write_capacity_table(*m, FlagOrder::fhwa, plugged.report, plugged.plot);

        std::string row = plain.report_lines().back();
        // First column after the tip field; the ultimate keeps columns 64-72 / 51-59.
        const std::size_t star_column = batter ? 59 : 46;
        // Indices count from 0, so 59 is column 60 and the ultimate, starting at index 63, is
        // column 64. The star must replace a blank without shifting the number; 105.65 prints as
        // 105.7.
        ASSERT_EQ(row[star_column], ' ');
        ASSERT_EQ(row.substr(batter ? 63 : 50), "    105.7");
        row[star_column] = '*';
        EXPECT_EQ(plugged.report_lines().back(), row);
        EXPECT_EQ(plugged.plot_lines(), plain.plot_lines());
    }
}

TEST(CapacityTable, GeneralMethodNeverShowsAnAsteriskAndShiftsBearing) {
    auto m = small_fhwa_case(0, true);
    CapacityRows& c = m->capacity_rows;
    for (int k = 1; k <= 4; ++k) {
        c.general_side_capacity(k) = 1.0;
        c.general_tip_capacity(k) = 2.0;
        m->method_loop.general_ultimate_capacity(k) = 3.0;
        // The flag is set on every row, so a missing asterisk shows that this method ignores it.
        m->method_result_columns.plug_flag(k, MethodIndex::general) = 2;
    }
    Sinks out;
    write_capacity_table(*m, FlagOrder::general, out.report, out.plot);
    const auto lines = out.report_lines();
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[3], std::string(29, ' ') + std::string(18, '*'));
    EXPECT_EQ(lines[8], "          BELOW GND.    BELOW GND.    FRICTION        BEARING    CAPACITY");
    // The search starts after the ten header records, since the title box is itself drawn with
    // asterisks.
    for (std::size_t i = 10; i < lines.size(); ++i) EXPECT_EQ(lines[i].find('*'), std::string::npos) << lines[i];
}

TEST(CapacityTable, BatterDepthIsLengthTimesCosine) {
    auto m = small_fhwa_case(1, true);
    m->capacity_rows.penetration(4) = 10.0;
    Sinks out;
    write_capacity_table(*m, FlagOrder::fhwa, out.report, out.plot);
    // The vertical depth is 10.00 x cos(10 degrees) = 9.848, printed as 9.85 beside the length
    // along the pile.
    EXPECT_EQ(out.report_lines().back().substr(11, 20), "  10.00         9.85");
}

// Each member's title box and the columns it prints.
TEST(CapacityTable, EveryMemberReadsItsOwnColumns) {
    struct Member {
        FlagOrder flag;
        int indent;
        const char* title;
    };
    const Member members[] = {
        {FlagOrder::general, 29, "* GENERAL METHOD *"},
        {FlagOrder::fhwa, 28, "*  FED. HWY. METHOD  *"},
        {FlagOrder::usace, 28, "* ARMY CORPS METHOD  *"},
        {FlagOrder::lambda, 28, "*  LAMBDA 2 METHOD   *"},
        {FlagOrder::api, 28, "*  API RP-2A (2010)  *"},
        {FlagOrder::ngi, 10, "*  NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD  *"},
        {FlagOrder::icp_mtd, 20, "*  IMPERIAL COLLEGE (MTD) METHOD  *"},
        {FlagOrder::fugro, 20, "*    FUGRO 2004 (FUGRO) METHOD    *"},
        {FlagOrder::uwa, 13, "*  UNIV. OF WESTERN AUSTRALIA (UWA) METHOD  *"},
    };
    // Distinct values per column: the printed row tells which column was read.
    auto m = std::make_unique<Model>();
    set_unit_labels(1, m->unit_labels);
    m->run_options.print_interval = 1;
    m->segment_arrays.segment_count = 1;
    // The general method takes its friction from the segment that ends at the row, so segment 1
    // supplies row 2; the other methods' friction columns are indexed by row.
    m->segment_arrays.user_unit_skin_friction(1) = 0.005;
    CapacityRows& c = m->capacity_rows;
    MethodLoopColumns& u = m->method_loop;
    c.penetration_count = 2;
    c.penetration(2) = 1.0;
    // The tens digit marks the column set and the units digit the quantity: 1 for side, 2 for tip,
    // 3 for ultimate. The last plot row below, 31, 42 and 53, thus shows that the pass-2 methods
    // take side from the USACE set and tip from the Lambda set, but have their own ultimate.
    c.general_side_capacity(2) = 11;  c.general_tip_capacity(2) = 12;  u.general_ultimate_capacity(2) = 13;
    c.fhwa_cumulative_side_capacity(2) = 21;  c.fhwa_tip_capacity(2) = 22;  u.fhwa_ultimate_capacity(2) = 23;
    c.cumulative_side_capacity(2) = 31;  c.usace_tip_capacity(2) = 32;  u.usace_ultimate_capacity(2) = 33;
    c.lambda_cumulative_side_capacity(2) = 41;  c.tip_capacity(2) = 42;  u.lambda_ultimate_capacity(2) = 43;
    u.ultimate_capacity(2) = 53;
    c.fhwa_unit_side_friction(2) = 0.002;
    c.unit_side_friction(2) = 0.003;
    c.lambda_unit_side_friction(2) = 0.004;
    c.limited_unit_side_friction(2) = 0.006;
    const char* plot_rows[] = {
        "     1.00      11.0      12.0       13.0      0.005",  // general
        "     1.00      21.0      22.0       23.0      0.002",  // FHWA
        "     1.00      31.0      32.0       33.0      0.003",  // USACE
        "     1.00      41.0      42.0       43.0      0.004",  // Revised Lambda
        "     1.00      31.0      42.0       53.0      0.006",  // the pass-2 methods
    };
    for (const Member& member : members) {
        // Setting all nine flags and clearing just this method's own exposes a read from a wrong
        // plug column as a stray asterisk.
        const int n = number(member.flag);
        // Plug flags of every method but this one's own column are set.
        for (int j = 1; j <= 9; ++j) m->method_result_columns.plug_flag(2, static_cast<MethodIndex>(j)) = 2;
        // Plug flags are indexed by MethodIndex while tables are chosen by FlagOrder, so the
        // number must be converted, not reused.
        const MethodIndex own = to_method_index(member.flag);
        m->method_result_columns.plug_flag(2, own) = 0;
        Sinks out;
        write_capacity_table(*m, member.flag, out.report, out.plot);
        const auto lines = out.report_lines();
        // Ten header records plus the two penetration rows.
        ASSERT_EQ(lines.size(), 12u);
        const std::string indent(static_cast<std::size_t>(member.indent), ' ');
        const std::string rule(std::string(member.title).size(), '*');
        EXPECT_EQ(lines[3], indent + rule);
        EXPECT_EQ(lines[4], indent + member.title);
        EXPECT_EQ(lines[5], indent + rule);
        EXPECT_EQ(lines.back().find('*'), std::string::npos) << lines.back();
        // General uses the first expected row, numbers 1 to 3 their own, and the remaining methods
        // share the last one.
        const int plot_row = member.flag == FlagOrder::general ? 0 : (n <= 3 ? n : 4);
        EXPECT_EQ(out.plot_lines().back(), plot_rows[plot_row]) << member.title;
        // And its own plug column places the asterisk (never for the general method).
        m->method_result_columns.plug_flag(2, own) = 2;
        Sinks plugged;
        write_capacity_table(*m, member.flag, plugged.report, plugged.plot);
        EXPECT_EQ(plugged.report_lines().back().find('*') != std::string::npos, member.flag != FlagOrder::general);
    }
}

}  // namespace
