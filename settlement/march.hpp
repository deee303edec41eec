// The tip-to-head march: nine assumed tip movements, each walked up the pile
// element by element into one row of the load-settlement curve.
#pragma once
#include "model/model.hpp"
#include "textio/run_files.hpp"

namespace kerop {

inline constexpr int max_element_passes = 10000;

// Value of a t-z curve at a movement, clamped at its first and last points.
double tz_transfer_at(const TzCurve& curve, double movement);
// Load of the q-w curve at a tip movement, clamped at its first and last points.
double qw_load_at(const SettlementRecords& s, double movement);
// Load transfer at a depth below the head (in / m) between the march nodes.
double load_transfer_at(const SettlementRecords& s, double depth, double movement);

// Fills load_settlement_rows and one march record per element and movement.
void run_march(Model& m);
// The pass-bound warning, if any element reached it, to the report; the march
// records to the plot data file, movement by movement, each from the tip up.
void write_march_records(const Model& m, textio::RunFiles& files);

}  // namespace kerop
