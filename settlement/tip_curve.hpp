// The pile's axial stiffness along its length and the load-movement curve of its tip.
#pragma once
#include "model/model.hpp"
#include "model/ordered_search.hpp"
#include "textio/run_files.hpp"

namespace kerop {

// Pile length (in / m) and the section stiffness table.
void make_section_stiffness(Model& m);
// AE at a distance from the head along the pile (in / m): the line through the
// first section row from the second on at or beyond the distance and the row
// before it. Rows in distance order are bisected; rows out of order are scanned.
class AxialStiffnessLookup {
public:
    explicit AxialStiffnessLookup(const SettlementRecords& s);
    double at(double distance) const;

private:
    static auto distance_of(const SettlementRecords& s) {
        return [&s](int i) { return s.stiffness_distance(i); };
    }
    const SettlementRecords& s_;
    TopDownSearch search_;
};
// The same for a single distance.
double axial_stiffness_at(const SettlementRecords& s, double distance);

// Tip soil type, ultimate tip load and the q-w curve.
void make_tip_curve(Model& m);
// The q-w table to the report and the plot data file.
void write_tip_curve(const Model& m, textio::RunFiles& files);

}  // namespace kerop
