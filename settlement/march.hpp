// The tip-to-head march: nine assumed tip movements, each walked up the pile
// element by element into one row of the load-settlement curve.
#pragma once
#include "model/model.hpp"
#include "model/ordered_search.hpp"
#include "textio/run_files.hpp"

namespace kerop {

inline constexpr int max_element_passes = 10000;

// Value of a t-z curve at a movement, clamped at its first and last points.
double tz_transfer_at(const TzCurve& curve, double movement);
// Load of the q-w curve at a tip movement, clamped at its first and last points.
double qw_load_at(const SettlementRecords& s, double movement);
// The march nodes whose curves give the load transfer at one depth: above and
// node to interpolate between, node alone when above is 0, no transfer when
// both are 0 (above the first node, in the stick-up).
struct TransferNodes {
    int above = 0;
    int node = 0;
};

// Finds, for a depth below the head (in / m), the first march node at or below
// it among those that serve elements (all but the last, at the tip); a depth
// below all of them takes the deepest alone. Nodes in depth order, as the
// march nodes are made, are bisected; a table out of order is scanned.
class MarchNodeLookup {
public:
    explicit MarchNodeLookup(const SettlementRecords& s);
    TransferNodes at_depth(double depth) const;

private:
    static auto depth_of(const SettlementRecords& s) {
        return [&s](int i) { return s.tz_node(i).node_depth; };
    }
    const SettlementRecords& s_;
    int last_;
    TopDownSearch search_;
};

// Load transfer at a depth and movement from the nodes found for that depth.
double load_transfer_between(const SettlementRecords& s, TransferNodes nodes, double depth, double movement);
// Load transfer at a depth below the head (in / m) between the march nodes.
double load_transfer_at(const SettlementRecords& s, double depth, double movement);

// Fills load_settlement_rows and one march record per element and movement.
void run_march(Model& m);
// The pass-bound warning, if any element reached it, to the report; the march
// records to the plot data file, movement by movement, each from the tip up.
void write_march_records(const Model& m, textio::RunFiles& files);

}  // namespace kerop
