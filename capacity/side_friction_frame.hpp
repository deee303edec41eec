// The common frame of the methods that compute unit side friction at segment
// ends (API RP 2A and the CPT-based methods): it turns
// segment_end_arrays.unit_friction_top_bottom into the capacity rows, the
// factored side capacity and the method's saved curve.
#pragma once
#include "capacity/segment_cursor.hpp"
#include "model/model.hpp"

namespace kerop {

struct SideFrictionFrameSettings {
    // Column of saved_capacity_curves that receives the method's curve.
    FlagOrder saved_column;
    // Limit the rows by max_unit_friction read at the row index (API only; the
    // caller writes its defaults into max_unit_friction first).
    bool limit_rows = false;
    // Scale the rows by tension_reduction_factor under tension loading.
    bool tension_scaling = false;
};

// Row count of the capacity rows, trunc(TL / length_increment + 1e-6) + 1,
// never more than the row arrays hold (the driver refuses a longer pile before
// any method runs; this only keeps a direct call inside the arrays).
int capacity_row_count(const Model& m);

// Value of a segment-end column at depth z, linear within the segment the
// cursor finds for z (a cursor over the thicknesses).
double segment_end_value_at(SegmentCursor& cursor, const SegmentArrays& s, const SegmentEndColumn& ends, double z);

// Shaft perimeter in ft (English) or m (SI).
double side_friction_perimeter(const Model& m);

void run_side_friction_frame(Model& m, const SideFrictionFrameSettings& settings);

}  // namespace kerop
