// The tip-to-head march: physical checks on small piles, lookups clamped at
// the end points, the axial stiffness read from its table and the iteration bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "settlement/load_settlement.hpp"
#include "settlement/march.hpp"
#include "settlement/tip_curve.hpp"
#include "support/search_probes.hpp"
#include "support/settlement_case.hpp"

namespace kerop {
namespace {

using testing::SettlementCase;

struct NoFrictionCase {
    const char* name;
    bool english;
    double od, id, tl, psl, modulus, increment, tip;
};

// With no shaft friction the head carries the tip load and moves by the
// elastic shortening P L / (A E) of the whole pile more than the tip.
TEST(March, WithoutShaftFrictionTheHeadCarriesTheTipLoadAndShortensElastically) {
    const NoFrictionCase cases[] = {
        {"english", true, 12, 11, 10, 0, 29000000, 1, 100},
        {"english with stick-up", true, 12, 11, 10, 2, 29000000, 1, 100},
        {"si", false, 600, 575, 6, 0, 200000000, 0.5, 800},
    };
    for (const NoFrictionCase& c : cases) {
        SettlementCase sc(c.english, c.od, c.id, c.tl, c.modulus);
        sc.rows(c.increment, [](double) { return 0.0; }, c.tip).point(0, 1, 30).point(30, 1, 30);
        sc.m.pile_geometry.PSL = c.psl;
        textio::RunFiles files;
        solve_load_settlement(sc.m, files);
        const double od = c.english ? c.od : c.od / 1000, id = c.english ? c.id : c.id / 1000;
        const double ae = sp(0.7854f) * (od * od - id * id) * c.modulus;
        const double length = c.english ? 12 * (c.tl + c.psl) : c.tl + c.psl;
        for (int k = 1; k <= 9; ++k) {
            const LoadSettlementRow& r = sc.m.settlement.load_settlement_rows(k);
            EXPECT_EQ(r.top_load, r.tip_load) << c.name << " row " << k;
            EXPECT_NEAR(r.top_movement - r.tip_movement, r.tip_load * length / ae,
                        1e-9 * std::fabs(r.tip_load * length / ae) + 1e-15)
                << c.name << " row " << k;
        }
    }
}

// A nearly rigid pile moves as a whole: every element sees the tip movement,
// so the shaft carries t(w) over the loaded length. Eleven printed rows make
// eleven elements of 120/11 in; with ZFL 5 ft the six whose middle lies below
// 60 in carry load.
TEST(March, RigidPileInSandCarriesTheTransferOfTheTipMovementOverItsLoadedLength) {
    struct Case { const char* name; double zfl_ft; double loaded_length_in; };
    for (const Case c : {Case{"whole shaft", 0, 120}, Case{"upper 5 ft free", 5, 120.0 * 6 / 11}}) {
        SettlementCase sc(true, 12, 11, 10, 1.0E14);
        sc.rows(1, [](double) { return 1.44; }, 100).point(0, 1, 30).point(20, 1, 30);  // 10 psi
        sc.m.pile_geometry.ZFL = c.zfl_ft;
        textio::RunFiles files;
        solve_load_settlement(sc.m, files);
        const double tip_movements[] = {0.0001, 0.001, 0.005, 0.01, 0.05, 0.1, 0.5, 1, 2};
        for (int k = 1; k <= 9; ++k) {
            const double w = tip_movements[k - 1];
            const double t = w <= 0.1 ? 10 * w / 0.1 : 10;  // general sand shape, psi
            const LoadSettlementRow& r = sc.m.settlement.load_settlement_rows(k);
            const double shaft = t * 3.1416 * 12 * c.loaded_length_in;
            EXPECT_NEAR(r.top_load - r.tip_load, shaft, 1e-5 * shaft) << c.name << " row " << k;
            EXPECT_NEAR(r.top_movement, w, 1e-6 * w) << c.name << " row " << k;
            EXPECT_GE(r.top_movement, r.tip_movement);
        }
        // General tip curve, OD 12 in: at 1 in between 0.876 in (0.9) and 1.2 in (1.0).
        EXPECT_NEAR(sc.m.settlement.load_settlement_rows(8).tip_load, 100000 * (0.9 + 0.1 * 0.124 / 0.324), 1);
        EXPECT_NEAR(sc.m.settlement.load_settlement_rows(9).tip_load, 100000, 1e-6);
    }
}

// A nearly rigid pile at a 60 degree batter: the five elements of 24 in along
// the pile have their middles at vertical depths 4.5 .. 0.5 ft, where the
// nodes (0 .. 5 ft vertical, 1 psi per ft) give 0.5 .. 3.5 psi; the tip element
// lies below node 4 and takes its 3.75 psi. Beyond 0.1 in the sand curves are
// at their peaks.
TEST(March, ABatteredPileTransfersAtTheVerticalDepthOfEachElement) {
    SettlementCase sc(true, 12, 11, 10, 1.0E14);
    sc.rows(1, [](double z) { return 0.144 * z; }, 100).point(0, 1, 30).point(20, 1, 30);
    sc.m.pile_geometry.batter_angle = std::acos(0.5);
    sc.m.capacity_rows.printed_row_count = 5;
    textio::RunFiles files;
    solve_load_settlement(sc.m, files);
    const double shaft = (3.75 + 3.5 + 2.5 + 1.5 + 0.5) * 3.1416 * 12 * 24;
    for (int k = 7; k <= 9; ++k) {
        const LoadSettlementRow& r = sc.m.settlement.load_settlement_rows(k);
        EXPECT_NEAR(r.top_load - r.tip_load, shaft, 1e-5 * shaft) << "row " << k;
    }
}

TEST(March, StickUpElementsTakeNoLoad) {
    SettlementCase sc(true, 12, 11, 10, 29000000);
    sc.rows(1, [](double) { return 1.44; }, 100).point(0, 2, 0).point(20, 2, 0);
    sc.m.pile_geometry.PSL = 10;  // half of the 20 ft pile above ground
    textio::RunFiles files;
    solve_load_settlement(sc.m, files);
    EXPECT_EQ(sc.m.settlement.march_node_count, 11);
    for (int k = 1; k <= 9; ++k) {
        const LoadSettlementRow& r = sc.m.settlement.load_settlement_rows(k);
        EXPECT_GT(r.top_load, r.tip_load);
        EXPECT_TRUE(std::isfinite(r.top_movement));
    }
    // Node 1 is at the ground surface with zero friction, so the transfer above
    // it is 0 whatever the movement.
    EXPECT_EQ(load_transfer_at(sc.m.settlement, 60, 1.0), 0.0);
    EXPECT_EQ(load_transfer_at(sc.m.settlement, 120, 1.0), 0.0);
}

TEST(March, LookupsAreClampedAtTheFirstAndLastPoints) {
    TzCurve c;
    for (int p = 1; p <= 10; ++p) {
        c.tz_movement(p) = 0.1 * (p - 1);
        c.tz_transfer(p) = p == 1 ? 0 : 5;
    }
    c.tz_transfer(1) = 0;
    EXPECT_EQ(tz_transfer_at(c, -0.3), 0.0);  // negative movement of a tension run
    EXPECT_EQ(tz_transfer_at(c, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(tz_transfer_at(c, 0.05), 2.5);
    EXPECT_EQ(tz_transfer_at(c, 50), 5.0);

    SettlementRecords s;
    for (int p = 1; p <= 10; ++p) {
        s.qw_movement(p) = p - 1;
        s.qw_load(p) = 10.0 * (p - 1);
    }
    EXPECT_EQ(qw_load_at(s, -1), 0.0);
    EXPECT_DOUBLE_EQ(qw_load_at(s, 2.5), 25.0);
    EXPECT_EQ(qw_load_at(s, 20), 90.0);
}

// A plain scan from the top: the reference answer for the lookup.
double scanned_load_transfer(const SettlementRecords& s, double d, double w) {
    const int last = std::max(s.march_node_count - 1, 1);
    for (int i = 1; i <= last; ++i) {
        const TzNode& node = s.tz_node(i);
        if (d < node.node_depth) {
            if (i == 1) return 0.0;
            const TzNode& above = s.tz_node(i - 1);
            const double t0 = tz_transfer_at(above.tz_curve, w);
            const double t1 = tz_transfer_at(node.tz_curve, w);
            return t0 + (t1 - t0) * (d - above.node_depth) / (node.node_depth - above.node_depth);
        }
        if (d == node.node_depth) return tz_transfer_at(node.tz_curve, w);
    }
    return tz_transfer_at(s.tz_node(last).tz_curve, w);
}

bool same_value(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

TEST(March, TheNodeLookupGivesTheTransferOfTheScanOnOrderedAndUnorderedNodes) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<double> depths;
    };
    const Case cases[] = {
        {"one node", {0}},
        {"two nodes", {0, 10}},
        {"equal spacing from a stick-up", {24, 36, 48, 60, 72, 84, 96, 108, 120}},
        {"repeated depths", {0, 5, 5, 5, 9, 12, 12, 20}},
        {"all at one depth", {3, 3, 3, 3}},
        {"out of order", {0, 20, 5, 10, 30, 2, 40, 50}},
        {"descending", {40, 30, 20, 10, 0}},
        {"a NaN depth", {0, 10, nan, 30, 40}},
        {"a NaN first node", {nan, 10, 20}},
        {"one NaN node", {nan}},
        {"infinite depths", {-std::numeric_limits<double>::infinity(), 0, 10,
                             std::numeric_limits<double>::infinity(), 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettlementRecords s;
        s.march_node_count = static_cast<int>(c.depths.size());
        for (int i = 1; i <= s.march_node_count; ++i) {
            TzNode& node = s.tz_node(i);
            node.node_depth = c.depths[i - 1];
            for (int p = 1; p <= tz_points; ++p) {
                node.tz_curve.tz_movement(p) = 0.1 * (p - 1) * (p - 1);
                node.tz_curve.tz_transfer(p) = 10.0 * i + p * p;  // a different curve at every node
            }
        }
        const std::vector<double> depths = testing::search_probes(c.depths, 0.5, -20, 140, 7);
        const MarchNodeLookup lookup(s);
        for (double d : depths) {
            for (double w : {-0.2, 0.0, 0.05, 0.1, 0.37, 2.0, 50.0, nan}) {
                const double expected = scanned_load_transfer(s, d, w);
                EXPECT_TRUE(same_value(load_transfer_between(s, lookup.at_depth(d), d, w), expected))
                    << "depth " << d << " movement " << w;
                EXPECT_TRUE(same_value(load_transfer_at(s, d, w), expected)) << "depth " << d << " movement " << w;
            }
        }
    }
}

TEST(March, AxialStiffnessFollowsTheTableAndNeverFallsToZeroAboveIt) {
    SettlementRecords s;
    s.section_count = 1;
    s.stiffness_distance(1) = 0;
    s.stiffness_distance(2) = 120;
    s.axial_stiffness(1) = s.axial_stiffness(2) = 7;
    EXPECT_EQ(axial_stiffness_at(s, 60), 7.0);

    s.section_count = 3;
    s.stiffness_distance(1) = 10;  s.axial_stiffness(1) = 100;
    s.stiffness_distance(2) = 20;  s.axial_stiffness(2) = 300;
    s.stiffness_distance(3) = 40;  s.axial_stiffness(3) = 500;
    struct Case { double x, ae; };
    for (const Case c : {Case{15, 200}, Case{20, 300}, Case{30, 400}, Case{100, 500},
                         Case{7.5, 50},     // extended line through rows 1 and 2
                         Case{2, 100}}) {   // the line reaches 0 or less: the first row's value
        EXPECT_DOUBLE_EQ(axial_stiffness_at(s, c.x), c.ae) << c.x;
    }
}

// A plain scan from the head: the reference answer for the stiffness lookup.
double scanned_axial_stiffness(const SettlementRecords& s, double x) {
    auto line = [&](int i) {
        const double x0 = s.stiffness_distance(i - 1), x1 = s.stiffness_distance(i);
        const double a0 = s.axial_stiffness(i - 1), a1 = s.axial_stiffness(i);
        if (x1 == x0) return a1;
        return a0 + (a1 - a0) * (x - x0) / (x1 - x0);
    };
    if (s.section_count < 2) return line(2);
    for (int i = 2; i <= s.section_count; ++i) {
        if (s.stiffness_distance(i) >= x) {
            const double ae = line(i);
            if (i == 2 && x < s.stiffness_distance(1) && ae <= 0) return s.axial_stiffness(1);
            return ae;
        }
    }
    return s.axial_stiffness(s.section_count);
}

TEST(March, TheStiffnessLookupGivesTheValueOfTheScanOnOrderedAndUnorderedRows) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::vector<double> distances;
    };
    std::vector<double> full_table;
    for (int i = 1; i <= max_stiffness_points; ++i) full_table.push_back((i - 1) * sp(7.3f));
    const Case cases[] = {
        {"one row, held over the pile", {0, 120}},
        {"two rows", {10, 40}},
        {"a full table", full_table},
        {"repeated distances", {0, 12, 12, 12, 30, 48, 48, 90}},
        {"out of order", {0, 60, 12, 30, 90, 6, 120, 150}},
        {"descending", {120, 90, 60, 30, 0}},
        {"a NaN distance", {0, 30, nan, 90, 120}},
        {"infinite distances", {-inf, 0, 30, inf, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettlementRecords s;
        s.section_count = static_cast<int>(c.distances.size());
        for (int i = 1; i <= s.section_count; ++i) {
            s.stiffness_distance(i) = c.distances[i - 1];
            // Falls and rises, so that the line above the first row reaches zero in some cases.
            s.axial_stiffness(i) = 1.0E6 * (1 + (i % 3)) + 5.0E4 * i;
        }
        const std::vector<double> xs = testing::search_probes(c.distances, 0.7, -200, 400, 13);
        const AxialStiffnessLookup lookup(s);
        for (double x : xs) {
            const double expected = scanned_axial_stiffness(s, x);
            EXPECT_TRUE(same_value(lookup.at(x), expected)) << "distance " << x;
            EXPECT_TRUE(same_value(axial_stiffness_at(s, x), expected)) << "distance " << x;
        }
    }
}

TEST(March, OnePrintedRowMarchesOneElementOnTheNodeAtTheGround) {
    SettlementCase sc(true, 12, 11, 0.5, 29000000);  // shorter than one increment
    sc.rows(1, [](double) { return 1.44; }, 10).point(0, 1, 36).point(20, 1, 36);
    ASSERT_EQ(sc.m.capacity_rows.printed_row_count, 1);
    sc.m.run_options.load_transfer_method = 2;  // the USACE sand tip reads node M - 1
    textio::RunFiles files;
    solve_load_settlement(sc.m, files);
    EXPECT_EQ(sc.m.settlement.march_node_count, 1);
    EXPECT_EQ(sc.m.settlement.tz_node(1).node_depth, 0.0);
    // node M - 1 is node 1 (phi 36): exponent 0.333
    const double zc = 0.05 * 12;
    EXPECT_NEAR(sc.m.settlement.qw_load(10), 10000 * std::pow(2 / zc, 0.333), 1e-3);
    for (int k = 1; k <= 9; ++k) {
        const LoadSettlementRow& r = sc.m.settlement.load_settlement_rows(k);
        EXPECT_TRUE(std::isfinite(r.top_load) && std::isfinite(r.top_movement)) << k;
        EXPECT_GE(r.top_load, r.tip_load);
    }
}

TEST(March, AHundredFootPileAtOneFootIncrementsMarchesAHundredAndOneNodes) {
    SettlementCase sc(true, 24, 23, 100, 29000000);
    sc.rows(1, [](double z) { return 0.02 * z; }, 200).point(0, 2, 0).point(110, 2, 0);
    ASSERT_EQ(sc.m.capacity_rows.printed_row_count, 101);
    textio::RunFiles files;
    solve_load_settlement(sc.m, files);
    EXPECT_EQ(sc.m.settlement.march_node_count, 101);
    EXPECT_NEAR(sc.m.settlement.tz_node(101).node_depth, 1200, 1e-9);
    for (int k = 2; k <= 9; ++k)
        EXPECT_GT(sc.m.settlement.load_settlement_rows(k).top_load,
                  sc.m.settlement.load_settlement_rows(k - 1).top_load);
}

TEST(March, ANegativeTipOfATensionRunStaysFinite) {
    SettlementCase sc(true, 12, 11, 10, 29000000);
    sc.rows(1, [](double) { return 1.0; }, -30).point(0, 2, 0).point(20, 2, 0);
    sc.m.run_options.loading_type = 1;
    textio::RunFiles files;
    solve_load_settlement(sc.m, files);
    for (int k = 1; k <= 9; ++k) {
        const LoadSettlementRow& r = sc.m.settlement.load_settlement_rows(k);
        EXPECT_TRUE(std::isfinite(r.top_load) && std::isfinite(r.top_movement)) << k;
    }
    EXPECT_EQ(files.report.text().find("NaN"), std::string::npos);
}

// A 10 ft English pile of one element on one march node, AE 1.0E6 lb, with
// the node's curve left to the caller.
std::unique_ptr<Model> one_element_pile() {
    auto owner = std::make_unique<Model>();
    Model& m = *owner;
    m.run_options.unit_system = 1;
    m.capacity_rows.printed_row_count = 1;
    m.pile_geometry.OD = 12;
    SettlementRecords& s = m.settlement;
    s.march_node_count = 1;
    s.pile_length = 120;
    s.section_count = 1;
    s.stiffness_distance(2) = 120;
    s.axial_stiffness(1) = s.axial_stiffness(2) = 1.0E6;
    return owner;
}

const std::string unsettled_warning = "WARNING: ITERATION OF A PILE ELEMENT STOPPED AT 10000 PASSES";

// A t-z curve that falls steeply behind its peak keeps the iteration jumping
// between the rising and the falling side; the bound ends it once per element.
TEST(March, TheIterationStopsAtItsBoundWithOneWarningLine) {
    auto owner = one_element_pile();
    Model& m = *owner;
    SettlementRecords& s = m.settlement;
    // k = L * shaft area / (8 AE); peak T with k T / 0.1 = 3.
    const double k = 120 * (sp(3.1416f) * 12 * 120) / (8 * 1.0E6);
    const double peak = 0.3 / k;
    TzCurve& c = s.tz_node(1).tz_curve;
    for (int p = 1; p <= 10; ++p) {
        c.tz_movement(p) = p <= 3 ? 0.1 * (p - 1) : p;
        c.tz_transfer(p) = p == 2 ? peak : 0.0;
    }
    textio::RunFiles files;
    run_march(m);
    write_march_records(m, files);
    EXPECT_GT(s.unconverged_element_count, 0);
    bool bounded = false;
    for (int r = 1; r <= 9; ++r) bounded = bounded || s.march_records(1, r).pass_count == max_element_passes;
    EXPECT_TRUE(bounded);
    const std::string report = files.report.text();
    ASSERT_NE(report.find(unsettled_warning), std::string::npos);
    EXPECT_EQ(report.find(unsettled_warning), report.rfind(unsettled_warning));
    for (int r = 1; r <= 9; ++r) EXPECT_TRUE(std::isfinite(s.load_settlement_rows(r).top_movement));
}

// Values near the range of a double make a pass's movement infinite or NaN;
// such an element cannot settle, so its iteration ends after that pass.
TEST(March, APassWithAMovementThatIsNotFiniteEndsTheIterationAtOnce) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        double transfer;   // psi at every curve point
        double stiffness;  // lb
        double tip_load;   // lb at every q-w point but the first
    };
    const Case cases[] = {
        {"infinite transfer", inf, 1.0E6, 100},
        {"NaN transfer", std::numeric_limits<double>::quiet_NaN(), 1.0E6, 100},
        {"shaft load beyond the range of a double", 1.0E305, 1.0E6, 100},
        {"zero stiffness", 1, 0, 100},
        {"infinite tip load", 1, 1.0E6, inf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto owner = one_element_pile();
        Model& m = *owner;
        SettlementRecords& s = m.settlement;
        s.axial_stiffness(1) = s.axial_stiffness(2) = c.stiffness;
        TzCurve& curve = s.tz_node(1).tz_curve;
        for (int p = 1; p <= 10; ++p) {
            curve.tz_movement(p) = 0.1 * p;
            curve.tz_transfer(p) = c.transfer;
            s.qw_movement(p) = 0.1 * (p - 1);
            s.qw_load(p) = p == 1 ? 0.0 : c.tip_load;
        }
        textio::RunFiles files;
        run_march(m);
        write_march_records(m, files);
        int unsettled = 0;
        for (int r = 1; r <= 9; ++r) {
            const MarchRecord& record = s.march_records(1, r);
            if (std::isfinite(record.mid_movement)) continue;
            ++unsettled;
            EXPECT_EQ(record.pass_count, 1) << "movement " << r;
        }
        EXPECT_GT(unsettled, 0);
        EXPECT_EQ(s.unconverged_element_count, unsettled);
        const std::string report = files.report.text();
        ASSERT_NE(report.find(unsettled_warning), std::string::npos);
        EXPECT_EQ(report.find(unsettled_warning), report.rfind(unsettled_warning));
    }
}

}  // namespace
}  // namespace kerop
