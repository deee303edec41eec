// Layer and march nodes: depths, soil kinds, friction lookup, unit conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "settlement/load_settlement.hpp"
#include "settlement/nodes.hpp"
#include "settlement/tip_curve.hpp"
#include "textio/io_failure.hpp"
#include "support/search_probes.hpp"
#include "support/settlement_case.hpp"
#include "support/text_files.hpp"

namespace kerop {
namespace {

using testing::SettlementCase;

struct LayerCase {
    const char* name;
    bool english;
    double psl;
    std::vector<double> node_depths;   // as held: in / m below the head
    std::vector<double> printed;       // below ground: ft / m
};

TEST(LayerNodes, DepthsFollowTheIntervalRules) {
    const LayerCase cases[] = {
        // The English middle node lies 0.3 in below the midpoint; the bottom 0.5 in above the point.
        {"english", true, 0, {0, 60.3, 119.5, 120, 180.3, 239.5}, {0, 5.025, 119.5 / 12, 10, 15.025, 239.5 / 12}},
        {"si", false, 0, {0, 1.5, 2.9, 3, 4.5, 5.9}, {0, 1.5, 2.9, 3, 4.5, 5.9}},
        {"english stick-up 2 ft", true, 2, {0, 12, 23.9, 24, 84.3, 143.5, 144, 204.3, 263.5},
         {0, 5.025, 119.5 / 12, 10, 15.025, 239.5 / 12}},
        {"si stick-up 1 m", false, 1, {0, 0.5, 0.9, 1, 2.5, 3.9, 4, 5.5, 6.9}, {0, 1.5, 2.9, 3, 4.5, 5.9}},
    };
    for (const LayerCase& c : cases) {
        SettlementCase sc(c.english, c.english ? 12 : 300, c.english ? 11 : 275, c.english ? 15 : 5);
        const double mid = c.english ? 10 : 3, low = c.english ? 20 : 6;
        sc.rows(1, [](double) { return 1.0; }, 0).point(0, 1, 30).point(mid, 1, 34).point(low, 2, 0);
        sc.m.pile_geometry.PSL = c.psl;
        place_layer_nodes(sc.m);
        convert_diameters_to_metres(sc.m);
        make_layer_node_curves(sc.m);
        const SettlementRecords& s = sc.m.settlement;
        ASSERT_EQ(s.layer_node_count, static_cast<int>(c.node_depths.size())) << c.name;
        for (int n = 1; n <= s.layer_node_count; ++n)
            EXPECT_NEAR(s.tz_node(n).node_depth, c.node_depths[n - 1], 1e-5) << c.name << " node " << n;

        textio::RunFiles files;
        set_unit_labels(sc.m.run_options.unit_system, sc.m.unit_labels);
        write_layer_curves(sc.m, files);
        // Count record, then per curve one header and ten points.
        const std::vector<std::string> plot = testing::lines_of(files.plot.text());
        ASSERT_EQ(plot.size(), 1 + 11 * c.printed.size()) << c.name;
        EXPECT_EQ(plot[0], textio::free_format_integers(std::vector<int>{6})[0]);
        for (std::size_t i = 0; i < c.printed.size(); ++i)
            EXPECT_EQ(plot[1 + 11 * i],
                      textio::format("(8X, I5, I11, E16.4)", static_cast<int>(i + 1), 10, c.printed[i])[0])
                << c.name;
    }
}

TEST(LayerNodes, KindsAnglesAndThinIntervals) {
    SettlementCase sc(true);
    // sand-sand, a 0.1 ft sand-clay sliver, clay-silt, silt-silt
    sc.rows(1, [](double) { return 1.0; }, 0)
        .point(0, 1, 30).point(10, 1, 34).point(10.1, 2, 0).point(15, 3, 20).point(20, 3, 24);
    place_layer_nodes(sc.m);
    const SettlementRecords& s = sc.m.settlement;
    ASSERT_EQ(s.layer_node_count, 9);
    const int kinds[] = {1, 1, 1, 2, 2, 2, 2, 2, 2};
    const double angles[] = {30, 32, 34, 0, 10, 20, 20, 22, 24};
    for (int n = 1; n <= 9; ++n) {
        EXPECT_EQ(s.tz_node(n).soil_kind, kinds[n - 1]) << n;
        EXPECT_DOUBLE_EQ(s.tz_node(n).node_friction_angle, angles[n - 1]) << n;
    }
    EXPECT_NEAR(s.tz_node(4).node_depth, 121.2, 1e-9);  // the sliver is skipped
}

TEST(LayerNodes, NoAcceptedIntervalMeansNoLayerNodesEvenWithAStickUp) {
    SettlementCase sc(true);
    sc.rows(1, [](double) { return 1.0; }, 0).point(0, 1, 30).point(0.05, 1, 30);
    sc.m.pile_geometry.PSL = 3;
    place_layer_nodes(sc.m);
    EXPECT_EQ(sc.m.settlement.layer_node_count, 0);
    textio::RunFiles files;
    write_layer_curves(sc.m, files);
    EXPECT_EQ(files.plot.text(), textio::free_format_integers(std::vector<int>{0})[0] + "\r\n");
}

TEST(LayerNodes, SiRunsHoldTheDiametersInMetresAfterward) {
    SettlementCase sc(false, 600, 560, 6);
    sc.rows(0.5, [](double) { return 1.0; }, 0).point(0, 2, 0).point(10, 2, 0);
    textio::RunFiles files;
    solve_load_settlement(sc.m, files);
    EXPECT_DOUBLE_EQ(sc.m.pile_geometry.OD, 0.6);
    EXPECT_DOUBLE_EQ(sc.m.pile_geometry.ID, 0.56);
    SettlementCase en(true, 24, 23);
    en.rows(1, [](double) { return 1.0; }, 0).point(0, 2, 0).point(10, 2, 0);
    textio::RunFiles en_files;
    solve_load_settlement(en.m, en_files);
    EXPECT_EQ(en.m.pile_geometry.OD, 24.0);
    EXPECT_EQ(en.m.pile_geometry.ID, 23.0);
}

TEST(FrictionLookup, InterpolatesTheRowsAndClampsAtBothEnds) {
    SettlementCase sc(true, 12, 11, 4);
    sc.rows(1, [](double z) { return 1.0 + z; }, 0);  // rows at 0..4 ft
    struct Case { double depth_in, psi, written_back_ft; };
    for (const Case c : {Case{-12, 2000.0 / 288, -1}, Case{0, 1000.0 / 144, 0}, Case{18, 2500.0 / 144, 1.5},
                         Case{36, 4000.0 / 144, 3}, Case{120, 5000.0 / 144, 10}}) {
        double depth = c.depth_in;
        EXPECT_NEAR(interp_unit_friction_at_depth(sc.m, UnitFrictionLookup(sc.m.capacity_rows), depth), c.psi, 1e-9)
            << c.depth_in;
        EXPECT_DOUBLE_EQ(depth, c.written_back_ft);
    }
    SettlementCase si(false, 600, 575, 4);
    si.rows(1, [](double z) { return 10 * z; }, 0);
    double depth = 2.25;
    EXPECT_DOUBLE_EQ(interp_unit_friction_at_depth(si.m, UnitFrictionLookup(si.m.capacity_rows), depth), 22.5);
    EXPECT_EQ(depth, 2.25);
}

// A plain scan of the rows: the reference answer for the lookup.
double scanned_unit_friction(const CapacityRows& r, double depth) {
    const int n = r.penetration_count;
    if (n < 1) return 0.0;
    if (depth <= r.penetration(1)) return r.limited_unit_side_friction(1);
    if (depth >= r.penetration(n)) return r.limited_unit_side_friction(n);
    for (int k = 2; k <= n; ++k) {
        if (depth == r.penetration(k)) return r.limited_unit_side_friction(k);
        if (r.penetration(k) > depth) {
            const double f0 = r.limited_unit_side_friction(k - 1);
            const double f1 = r.limited_unit_side_friction(k);
            return f0 + (f1 - f0) / (r.penetration(k) - r.penetration(k - 1)) * (depth - r.penetration(k - 1));
        }
    }
    return r.limited_unit_side_friction(n);
}

TEST(FrictionLookup, GivesTheValueOfTheScanOnOrderedAndUnorderedRows) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::vector<double> lengths;
    };
    std::vector<double> rows_of_a_long_pile;
    for (int k = 1; k <= max_capacity_rows; ++k) rows_of_a_long_pile.push_back((k - 1) * sp(0.13f));
    const Case cases[] = {
        {"no rows", {}},
        {"one row", {5}},
        {"two rows", {0, 5}},
        {"rows of a long pile", rows_of_a_long_pile},
        {"repeated lengths", {0, 1, 1, 1, 2, 4, 4, 9}},
        {"out of order", {0, 6, 2, 3, 8, 1, 9, 10}},
        {"descending", {10, 8, 6, 4, 2, 0}},
        {"a NaN length", {0, 2, nan, 6, 8}},
        {"infinite lengths", {-inf, 0, 3, inf, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto owner = std::make_unique<Model>();
        CapacityRows& r = owner->capacity_rows;
        r.penetration_count = static_cast<int>(c.lengths.size());
        for (int k = 1; k <= r.penetration_count; ++k) {
            r.penetration(k) = c.lengths[k - 1];
            r.limited_unit_side_friction(k) = 3.0 * k + 0.25 * k * k;  // a different value at every row
        }
        const std::vector<double> depths =
            testing::search_probes(c.lengths, 0.3, -5, c.lengths.empty() ? 5 : 5 + c.lengths.size(), 11);
        const UnitFrictionLookup lookup(r);
        for (double depth : depths) {
            const double expected = scanned_unit_friction(r, depth), got = lookup.at_length(depth);
            EXPECT_TRUE((std::isnan(got) && std::isnan(expected)) || got == expected) << "depth " << depth;
        }
    }
}

// A plain scan from the top: the reference answer for the soil lookup.
NodeSoil scanned_soil_at_depth(const Model& m, double depth) {
    const SoilPointTable& t = m.soil_point_table;
    NodeSoil soil;
    for (int j = 1; j <= t.soil_point_count - 1; ++j) {
        if (!soil_interval_accepted(m, j)) continue;
        const double top = t.soil_point_depth(j), bottom = t.soil_point_depth(j + 1);
        const double a0 = t.soil_table(j, col_friction_angle), a1 = t.soil_table(j + 1, col_friction_angle);
        soil.soil_kind = soil_interval_kind(m, j);
        if (depth <= bottom) {
            soil.friction_angle = a0 + (a1 - a0) * (depth - top) / (bottom - top);
            return soil;
        }
        soil.friction_angle = a1;
    }
    return soil;
}

TEST(SoilAtDepth, TheLookupGivesTheSoilOfTheScanOnOrderedAndUnorderedPoints) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::vector<double> depths;
    };
    std::vector<double> full_table;
    for (int j = 1; j <= max_soil_points; ++j) full_table.push_back((j - 1) * sp(0.7f));
    const Case cases[] = {
        {"no points", {}},
        {"one point", {3}},
        {"one interval", {0, 10}},
        {"a full table", full_table},
        {"thin intervals skipped", {0, 0.05, 0.1, 2, 2.05, 2.1, 5, 5.1, 9}},
        {"no interval thick enough", {0, 0.05, 0.1, 0.15}},
        {"repeated depths", {0, 2, 2, 2, 4, 7, 7, 12}},
        {"out of order", {0, 8, 3, 5, 12, 1, 15, 20}},
        {"descending", {20, 15, 10, 5, 0}},
        {"a NaN depth", {0, 4, nan, 12, 16}},
        {"infinite depths", {-inf, 0, 6, inf, 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettlementCase sc(true);
        for (std::size_t j = 0; j < c.depths.size(); ++j)
            sc.point(c.depths[j], j % 3 == 2 ? 2 : 1, 28.0 + 1.5 * j);  // sand and clay pairs, a new angle each
        const std::vector<double> depths = testing::search_probes(c.depths, 0.3, -5, 60, 17);
        const SoilAtDepthLookup lookup(sc.m);
        for (double depth : depths) {
            const NodeSoil expected = scanned_soil_at_depth(sc.m, depth);
            for (const NodeSoil got : {lookup.at_depth(depth), soil_at_depth(sc.m, depth)}) {
                EXPECT_EQ(got.soil_kind, expected.soil_kind) << "depth " << depth;
                EXPECT_TRUE((std::isnan(got.friction_angle) && std::isnan(expected.friction_angle)) ||
                            got.friction_angle == expected.friction_angle)
                    << "depth " << depth;
            }
        }
    }
}

TEST(SoilAtDepth, BelowTheLowestIntervalOrWithoutOne) {
    SettlementCase sc(true);
    sc.point(0, 1, 30).point(10, 1, 40).point(20, 2, 0).point(20.05, 1, 25);
    struct Case { double depth; int kind; double angle; };
    for (const Case c : {Case{5, 1, 35}, Case{10, 1, 40}, Case{15, 2, 20},
                         Case{25, 2, 0}}) {  // below: the last accepted interval (10-20), its lower angle
        const NodeSoil soil = soil_at_depth(sc.m, c.depth);
        EXPECT_EQ(soil.soil_kind, c.kind) << c.depth;
        EXPECT_DOUBLE_EQ(soil.friction_angle, c.angle) << c.depth;
    }
    SettlementCase none(true);
    none.point(0, 1, 30).point(0.1, 1, 30);
    const NodeSoil soil = soil_at_depth(none.m, 0.05);
    EXPECT_EQ(soil.soil_kind, 2);
    EXPECT_EQ(soil.friction_angle, 0.0);
}

TEST(MarchNodes, SpacedFromTheGroundToTheTip) {
    SettlementCase sc(true, 12, 11, 10);
    sc.rows(2, [](double z) { return 0.1 * z; }, 0).point(0, 1, 30).point(20, 1, 40);
    sc.m.pile_geometry.PSL = 1;
    place_layer_nodes(sc.m);
    make_march_nodes(sc.m);
    const SettlementRecords& s = sc.m.settlement;
    ASSERT_EQ(s.march_node_count, 6);
    for (int n = 1; n <= 6; ++n) {
        const double d = 2.0 * (n - 1);
        EXPECT_NEAR(s.tz_node(n).node_depth, 12 * (d + 1), 1e-9) << n;
        EXPECT_DOUBLE_EQ(s.tz_node(n).node_friction_angle, 30 + d / 2) << n;
        EXPECT_EQ(s.tz_node(n).soil_kind, 1);
        // the stick-up makes node 1 frictionless although it lies at the ground
        EXPECT_NEAR(s.tz_node(n).peak_unit_friction, n == 1 ? 0.0 : 0.1 * d * 1000 / 144, 1e-9) << n;
    }
}

// A 60 degree batter halves the vertical depths: 2 ft of stick-up lie 1 ft
// above the ground and the 10 ft below it reach 5 ft down. The friction is
// read at the vertical depth against the pile lengths of the rows, and the tip
// soil is found at the length below ground.
TEST(MarchNodes, ABatteredPileSpacesItsNodesOverTheVerticalDepth) {
    SettlementCase sc(true, 12, 11, 10);
    sc.rows(1, [](double z) { return 0.144 * z; }, 0)  // 1 psi per ft of length
        .point(0, 1, 30).point(6, 1, 36).point(12, 2, 36);
    sc.m.pile_geometry.PSL = 2;
    sc.m.pile_geometry.batter_angle = std::acos(0.5);
    sc.m.capacity_rows.printed_row_count = 3;
    place_layer_nodes(sc.m);
    const SettlementRecords& s = sc.m.settlement;
    EXPECT_NEAR(s.tz_node(2).node_depth, 6, 1e-9);
    EXPECT_NEAR(s.tz_node(3).node_depth, 12 - 0.1, 1e-6);
    EXPECT_NEAR(s.tz_node(4).node_depth, 12, 1e-9);  // the first soil node at the ground
    make_march_nodes(sc.m);
    const double depth_in[] = {12, 42, 72}, friction_psi[] = {0, 2.5, 5}, angle[] = {30, 32.5, 35};
    for (int n = 1; n <= 3; ++n) {
        EXPECT_NEAR(s.tz_node(n).node_depth, depth_in[n - 1], 1e-9) << n;
        EXPECT_NEAR(s.tz_node(n).peak_unit_friction, friction_psi[n - 1], 1e-9) << n;
        EXPECT_NEAR(s.tz_node(n).node_friction_angle, angle[n - 1], 1e-9) << n;
        EXPECT_EQ(s.tz_node(n).soil_kind, 1) << n;
    }
    make_section_stiffness(sc.m);
    make_tip_curve(sc.m);
    EXPECT_EQ(s.tip_soil_type, 2);  // TL 10 ft reaches the clay point at 12 ft
}

TEST(Limits, ACountBeyondItsRecordIsAnInternalError) {
    SettlementCase sc(true);
    sc.m.capacity_rows.printed_row_count = max_tz_nodes + 1;
    EXPECT_THROW(make_march_nodes(sc.m), textio::InternalError);
}

}  // namespace
}  // namespace kerop
