#include "settlement/march.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "settlement/nodes.hpp"
#include "settlement/tip_curve.hpp"

namespace kerop {

namespace {

// Listed in inches; SI runs divide by 39.37, so the last value, 2, becomes about 0.0508 m.
constexpr std::array<double, tip_movement_count> assumed_tip_movements_in{
    sp(0.0001f), sp(0.001f), sp(0.005f), sp(0.01f), sp(0.05f), sp(0.1f), 0.5, 1, 2};
// Same number in both unit systems: inches or metres.
constexpr double movement_tolerance = sp(0.0001f);

// Loads q and movements w at the bottom, top and middle of the element being solved.
struct ElementState {
    double qb, qt, qm, wb, wt, wm;
};

}  // namespace

// Expects ascending movements. An exact hit returns before the next interval is tried, so
// interpolation never divides by a zero width, even where a movement is repeated.
double tz_transfer_at(const TzCurve& c, double w) {
    for (int p = 1; p <= tz_points; ++p) {
        if (w < c.tz_movement(p)) {
            if (p == 1) return c.tz_transfer(1);
            const double z0 = c.tz_movement(p - 1), z1 = c.tz_movement(p);
            return c.tz_transfer(p - 1) + (c.tz_transfer(p) - c.tz_transfer(p - 1)) * (w - z0) / (z1 - z0);
        }
        if (w == c.tz_movement(p)) return c.tz_transfer(p);
    }
    return c.tz_transfer(tz_points);
}

// The q-w movements must ascend too; the first point at or beyond w closes the interval, which
// then has a width above zero.
double qw_load_at(const SettlementRecords& s, double w) {
    if (w <= s.qw_movement(1)) return s.qw_load(1);
    for (int p = 2; p <= qw_points; ++p) {
        if (s.qw_movement(p) >= w) {
            const double z0 = s.qw_movement(p - 1), z1 = s.qw_movement(p);
            return s.qw_load(p - 1) + (s.qw_load(p) - s.qw_load(p - 1)) * (w - z0) / (z1 - z0);
        }
    }
    return s.qw_load(qw_points);
}

MarchNodeLookup::MarchNodeLookup(const SettlementRecords& s)
    : s_(s), last_(std::max(s.march_node_count - 1, 1)), search_(1, last_, depth_of(s)) {}

TransferNodes MarchNodeLookup::at_depth(double d) const {
    const int i = search_.first_at_or_below(d, depth_of(s_));
    if (i > last_) return {0, last_};
    if (d == s_.tz_node(i).node_depth) return {0, i};
    if (i == 1) return {0, 0};  // in the stick-up, above the ground
    return {i - 1, i};
}

double load_transfer_between(const SettlementRecords& s, TransferNodes nodes, double d, double w) {
    if (nodes.node == 0) return 0.0;
    const TzNode& node = s.tz_node(nodes.node);
    if (nodes.above == 0) return tz_transfer_at(node.tz_curve, w);
    const TzNode& above = s.tz_node(nodes.above);
    const double t0 = tz_transfer_at(above.tz_curve, w);
    const double t1 = tz_transfer_at(node.tz_curve, w);
    return t0 + (t1 - t0) * (d - above.node_depth) / (node.node_depth - above.node_depth);
}

double load_transfer_at(const SettlementRecords& s, double d, double w) {
    return load_transfer_between(s, MarchNodeLookup(s).at_depth(d), d, w);
}

void run_march(Model& m) {
    SettlementRecords& s = m.settlement;
    const PileGeometry& g = m.pile_geometry;
    const bool english = m.english();
    const int elements = march_node_total(m);
    const double length = s.pile_length / elements;
    const double shaft_area = sp(3.1416f) * g.OD * length;
    const double zero_friction = english ? g.ZFL * 12 : g.ZFL;
    const double cos_batter = std::cos(g.batter_angle);
    s.load_settlement_row_count = tip_movement_count;
    s.unconverged_element_count = 0;
    s.march_element_count = elements;
    const MarchNodeLookup march_nodes(s);
    const AxialStiffnessLookup stiffness(s);

    for (int k = 1; k <= tip_movement_count; ++k) {
        const double w = english ? assumed_tip_movements_in[k - 1] : assumed_tip_movements_in[k - 1] / inches_per_metre;
        LoadSettlementRow& row = s.load_settlement_rows(k);
        ElementState e{};
        e.qb = qw_load_at(s, w);
        row.tip_load = e.qb;
        row.tip_movement = w;
        e.wb = w;
        e.wm = w;
        for (int el = 0; el < elements; ++el) {
            const double x = s.pile_length - (el + 0.5) * length;
            const double d = cos_batter * x;
            const double ae = stiffness.at(x);
            const TransferNodes nodes = march_nodes.at_depth(d);
            double wnew = e.wm;
            int pass = 1;
            for (;; ++pass) {
                double t = load_transfer_between(s, nodes, d, e.wm);
                if (zero_friction > x) t = 0.0;
                const double dq = t * shaft_area;
                e.qt = e.qb + dq;
                e.qm = e.qb + dq / 2;
                e.wt = e.wb + length * e.qm / ae;
                // Lower half under the mean of its bottom load and the mid-element load.
                wnew = e.wb + (length / 4) * (e.qb + (e.qb + e.qt) / 2) / ae;
                if (std::fabs(wnew - e.wm) <= movement_tolerance) break;
                e.wm = wnew;
                // A movement that is not finite never settles: stop as at the bound.
                if (pass == max_element_passes || !std::isfinite(wnew)) {
                    ++s.unconverged_element_count;
                    break;
                }
            }
            s.march_records(el + 1, k) = MarchRecord{x, e.qm, wnew, pass};
            e.qb = e.qt;
            e.wb = e.wt;
            e.wm = e.wt;
        }
        row.top_load = e.qt;
        row.top_movement = e.wt;
    }
}

void write_march_records(const Model& m, textio::RunFiles& files) {
    const SettlementRecords& s = m.settlement;
    const bool english = m.english();
    if (s.unconverged_element_count > 0) {
        // The warning names the limit the iteration met.
        files.report.write("(12X, \"WARNING: ITERATION OF A PILE ELEMENT STOPPED AT " +
                           std::to_string(max_element_passes) + " PASSES\")");
    }
    for (int k = 1; k <= s.load_settlement_row_count; ++k) {
        for (int el = 1; el <= s.march_element_count; ++el) {
            const MarchRecord& r = s.march_records(el, k);
            // English runs print feet and kips.
            files.plot.write("(3X, E10.3, 3X, E10.3, 3X, E10.3)", english ? r.mid_distance / 12 : r.mid_distance,
                             english ? r.mean_load / 1000 : r.mean_load, r.mid_movement);
        }
    }
}

}  // namespace kerop
