// Verification t-z curves at the user's depths: the records, the range rule,
// the soil each depth takes and the agreement with the layer-node curves.
#include <gtest/gtest.h>

#include "support/expected_file.hpp"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/method_loop.hpp"
#include "settlement/load_settlement.hpp"
#include "settlement/nodes.hpp"
#include "settlement/settlement.hpp"
#include "support/settlement_case.hpp"

namespace kerop {
namespace {

using testing::SettlementCase;

// Compared with whole report lines by count_lines, so the leading blanks are part of the match.
const std::string not_printed = "               CURVE NOT PRINTED SINCE DEPTH OUTSIDE SOIL RANGE";

using testing::expect_file;

// Loads the depths in the order given, because a curve takes its number from its depth's place in
// this list. The vector counts from 0 and the model record from 1, hence the shift by one. A
// shorter list leaves older entries in the record, and the count is what ends the used part.
void set_depths(Model& m, const std::vector<double>& depths) {
    m.run_options.verification_depth_count = static_cast<int>(depths.size());
    for (std::size_t i = 0; i < depths.size(); ++i) m.run_options.verification_depths(static_cast<int>(i) + 1) = depths[i];
}

// Curve numbers of the plot data file's blocks, after checking its count record.
std::vector<int> plot_curve_numbers(const std::string& plot) {
    const std::vector<std::string> lines = textio::split_lines(plot);
    std::vector<int> numbers;
    if (lines.empty()) return numbers;
    // std::stoi skips the leading blanks of the fixed-width field and throws if the record holds
    // no number, which fails the calling test.
    const int count = std::stoi(lines[0]);
    // The header starts with eight blanks and a five-column curve number, so substr(8, 5) cuts out
    // just that field. With 23 lines the loop takes i = 1 and i = 12 and ends at i = 23.
    for (std::size_t i = 1; i + 10 < lines.size() + 1; i += 11) numbers.push_back(std::stoi(lines[i].substr(8, 5)));
    // EXPECT is needed here since the ASSERT macros return without a value and compile only in
    // void functions. Together the two checks tie the count record to the blocks found and leave
    // no room for stray or lost lines.
    EXPECT_EQ(static_cast<int>(numbers.size()), count);
    EXPECT_EQ(lines.size(), 1 + 11 * numbers.size());
    return numbers;
}

// Counts exact matches of the whole line, blanks at both ends included, so a shift by one column
// gives 0.
int count_lines(const std::string& text, const std::string& line) {
    int n = 0;
    for (const std::string& l : textio::split_lines(text)) n += l == line ? 1 : 0;
    return n;
}

// 10 ft pile, 12 x 11 in, rows every 2 ft; sand to 5 ft over clay to 12 ft;
// general shapes. The middle depth lies below the deepest soil point.
TEST(VerificationCurves, EnglishReportAndPlotData) {
    SettlementCase sc(true, 12, 11, 10);
    sc.rows(2, [](double z) { return 0.2 + 0.1 * z; }, 40)
        .point(0, 1, 30).point(5, 1, 34).point(5, 2, 0).point(12, 2, 0);
    // The depths are deliberately not sorted: 15 ft, below the 12 ft point, stands between two
    // usable ones.
    set_depths(sc.m, {2.5, 15, 8});
    textio::RunFiles files;
    make_verification_tz_curves(sc.m, files);
    expect_file("verification_english.report", files.report.text());
    expect_file("verification_english.plot", files.plot.text());
    // The refused second depth keeps its number, so the plotted curves are 1 and 3 and not 1 and
    // 2.
    EXPECT_EQ(plot_curve_numbers(files.plot.text()), (std::vector<int>{1, 3}));
}

TEST(VerificationCurves, SiUnitsRow) {
    SettlementCase sc(false, 610, 580, 6);
    sc.rows(1.5, [](double z) { return 5 + 4 * z; }, 300).point(0, 2, 0).point(8, 2, 0);
    set_depths(sc.m, {2});
    textio::RunFiles files;
    make_verification_tz_curves(sc.m, files);
    // The units row must appear just once and ends in a blank, which the comparison includes.
    EXPECT_EQ(count_lines(files.report.text(),
                          "           NO.      POINTS        M.               KPA             M. "),
              1);
}

struct RangeCase {
    const char* name;
    double depth;
    bool in_range;
};

// Both ends of the range belong to it. The cases sit on the ends and 0.01 ft outside them, so a
// strict comparison at either end would fail the test.
TEST(VerificationCurves, DepthRangeIncludesGroundAndDeepestPoint) {
    const RangeCase cases[] = {
        {"ground", 0.0, true},
        {"deepest point", 12.0, true},
        {"above ground", -0.01, false},
        {"below deepest point", 12.01, false},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        SettlementCase sc(true);
        sc.rows(2, [](double) { return 1.0; }, 40).point(0, 1, 30).point(12, 1, 36);
        set_depths(sc.m, {c.depth});
        textio::RunFiles files;
        make_verification_tz_curves(sc.m, files);
        // A refused depth must leave no block, and plot_curve_numbers then also requires a count
        // record of 0 if the file has one. The report check below is the counterpart: the note
        // appears once for a refused depth and not at all for a plotted one.
        EXPECT_EQ(plot_curve_numbers(files.plot.text()), c.in_range ? std::vector<int>{1} : std::vector<int>{});
        EXPECT_EQ(count_lines(files.report.text(), not_printed), c.in_range ? 0 : 1);
    }
}

// One soil profile, one depth and the soil that the depth's curve must use.
struct SoilCase {
    const char* name;
    std::vector<std::vector<double>> points;  // depth, soil type, friction angle
    double depth;
    int soil_kind;
    double friction_angle;
};

TEST(VerificationCurves, SoilOfTheDepth) {
    // An interval takes its kind from its lower point and its angle by interpolation between both
    // points. At 2.5 ft between 30 and 36 degrees over 10 ft this gives 30 + 6 * 0.25 = 31.5; with
    // clay (angle 0) as the lower point it gives 30 - 30 * 0.25 = 22.5. The 0.05 ft sliver is
    // passed over, so 5.02 ft is extrapolated upward from the interval starting at 5.05 ft: 30 -
    // 10 * 0.03 / 5 = 29.94.
    const SoilCase cases[] = {
        {"at a soil point: the interval above", {{0, 1, 30}, {5, 1, 34}, {10, 2, 0}}, 5.0, 1, 34.0},
        {"within a sand interval", {{0, 1, 30}, {10, 1, 36}}, 2.5, 1, 31.5},
        {"sand over clay point: clay", {{0, 1, 30}, {10, 2, 0}}, 2.5, 2, 22.5},
        {"thin interval: the next below", {{0, 2, 0}, {5, 2, 0}, {5.05, 1, 30}, {10.05, 1, 40}}, 5.02, 1,
         30 + 10 * (5.02 - 5.05) / 5},
        {"below the last accepted interval", {{0, 1, 30}, {5, 1, 34}, {5.05, 2, 0}}, 5.03, 1, 34.0},
        {"no accepted interval", {{0, 1, 30}, {0.05, 1, 30}}, 0.02, 2, 0.0},
    };
    for (const SoilCase& c : cases) {
        SCOPED_TRACE(c.name);
        SettlementCase sc(true);
        sc.rows(2, [](double) { return 1.0; }, 40);
        for (const auto& p : c.points) sc.point(p[0], static_cast<int>(p[1]), p[2]);
        set_depths(sc.m, {c.depth});
        textio::RunFiles files;
        make_verification_tz_curves(sc.m, files);
        // With a single depth its curve is held in the first record.
        const TzNode& node = sc.m.settlement.tz_node(1);
        EXPECT_EQ(node.soil_kind, c.soil_kind);
        EXPECT_NEAR(node.node_friction_angle, c.friction_angle, 1e-9);
        EXPECT_EQ(node.curve_number, 1);
        EXPECT_EQ(node.point_count, 10);
    }
}

TEST(VerificationCurves, HundredDepths) {
    SettlementCase sc(true);
    sc.rows(2, [](double z) { return 0.2 + 0.1 * z; }, 40).point(0, 1, 30).point(12, 2, 0);
    std::vector<double> depths;
    // Depth 96 is 0.125 * 96 = 12 ft, exactly the deepest soil point, and still counts as inside;
    // depths 97 to 100 run from 12.125 to 12.5 ft.
    for (int i = 1; i <= max_verification_depths; ++i) depths.push_back(0.125 * i);  // the last four lie below 12 ft
    set_depths(sc.m, depths);
    textio::RunFiles files;
    make_verification_tz_curves(sc.m, files);
    const std::vector<int> numbers = plot_curve_numbers(files.plot.text());
    ASSERT_EQ(numbers.size(), 96u);
    EXPECT_EQ(numbers.front(), 1);
    EXPECT_EQ(numbers.back(), 96);
    EXPECT_EQ(count_lines(files.report.text(), not_printed), 4);
    // Depth 100 is refused, yet its line with number, point count and depth is still printed; the
    // note about the missing curve comes in addition.
    EXPECT_EQ(count_lines(files.report.text(), "          100         10      0.1250E+02"), 1);
    const TzNode& node = sc.m.settlement.tz_node(96);
    EXPECT_EQ(node.curve_number, 96);
    // At 12 ft the lookup is past the last row at 10 ft and is clamped to that row: 0.2 + 0.1 * 10
    // = 1.2 ksf, here turned into psi.
    EXPECT_DOUBLE_EQ(node.peak_unit_friction, 1.2 * 1000 / 144);  // the last row's friction
}

struct CrossCase {
    const char* name;
    int soil_type;
    int load_transfer_method;
};

// An SI depth at an interval's middle is where that interval's middle layer
// node lies, so both curves must agree (the clay shape also reads OD in metres).
TEST(VerificationCurves, SiMiddleDepthReproducesTheLayerNodeCurve) {
    const CrossCase cases[] = {{"sand, USACE", 1, 2}, {"clay, general", 2, 1}, {"clay, USACE", 2, 2}};
    for (const CrossCase& c : cases) {
        SCOPED_TRACE(c.name);
        SettlementCase sc(false, 610, 580, 6);
        sc.rows(1.5, [](double z) { return 5 + 4 * z; }, 300)
            .point(0, c.soil_type, 28).point(3, c.soil_type, 30).point(6, c.soil_type, 36);
        sc.m.run_options.load_transfer_method = c.load_transfer_method;
        place_layer_nodes(sc.m);
        convert_diameters_to_metres(sc.m);
        make_layer_node_curves(sc.m);
        const TzNode middle = sc.m.settlement.tz_node(5);  // second interval, middle node
        set_depths(sc.m, {4.5});
        textio::RunFiles files;
        make_verification_tz_curves(sc.m, files);
        const TzNode& node = sc.m.settlement.tz_node(1);
        EXPECT_EQ(node.soil_kind, middle.soil_kind);
        EXPECT_DOUBLE_EQ(node.node_friction_angle, middle.node_friction_angle);
        EXPECT_DOUBLE_EQ(node.peak_unit_friction, middle.peak_unit_friction);
        for (int p = 1; p <= tz_points; ++p) {
            EXPECT_DOUBLE_EQ(node.tz_curve.tz_movement(p), middle.tz_curve.tz_movement(p)) << "point " << p;
            EXPECT_DOUBLE_EQ(node.tz_curve.tz_transfer(p), middle.tz_curve.tz_transfer(p)) << "point " << p;
        }
    }
}

// Tests only that the routine table has a callable in this slot; the routine itself is not run.
TEST(VerificationCurves, MethodLoopCallsTheStep) {
    EXPECT_TRUE(static_cast<bool>(default_method_routines().make_verification_tz_curves));
}

}  // namespace
}  // namespace kerop
