// The row procedure of the methods that compute unit side friction at segment
// ends: the row depths and friction (all of them), then either the frame of API
// RP 2A and the CPT-based methods (limit on the increments, friction reported
// as limited) or the rows of FHWA and USACE (friction limited in place). Both
// give the factored side capacity and the method's saved curve.
#pragma once
#include <algorithm>

#include "capacity/segment_cursor.hpp"
#include "model/model.hpp"

namespace kerop {

// Depths and forces closer than this count as equal.
inline constexpr double side_friction_tolerance = sp(0.000001f);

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

// Rows 2 to n: the saved curve takes the unfactored or the factored capacity
// by reduced_side_friction_flag (any other value leaves it as it was); the
// capacity printed and added to the tip is the factored one.
void save_curve_and_factor(Model& m, int n, RowColumn& cumulative, FlagOrder saved_column);

// Row depths into penetration and the unit friction at each into friction: 0
// above ZFL (a row at ZFL itself carries friction), else friction_at(cursor, z)
// with a cursor over the thicknesses.
template <class FrictionAt>
void fill_row_friction(Model& m, int n, RowColumn& friction, FrictionAt friction_at) {
    const PileGeometry& p = m.pile_geometry;
    SegmentCursor cursor{m.segment_arrays};
    for (int k = 1; k <= n; ++k) {
        const double z = (k - 1) * p.vertical_increment;
        m.capacity_rows.penetration(k) = z;
        friction(k) = (z - p.ZFL <= -side_friction_tolerance) ? 0.0 : friction_at(cursor, z);
    }
}

// The columns of a method whose rows are limited in place (FHWA, USACE).
struct InPlaceLimitedRows {
    RowColumn& friction;
    RowColumn& increment;
    RowColumn& cumulative;
    RowColumn& limit;        // lim(k): max_unit_friction at the row index
    RowColumn& limit_force;  // Flim(k): the mean limit over the increment ending at row k
    FlagOrder saved_column;
};

// The rows after fill_row_friction for those methods: the friction is limited
// in place, so the next increment starts from the limited value (row 1 is
// never limited); perimeter_at(k) is the perimeter of the increment ending at
// row k. The capacity printed and added to the tip is the factored one.
template <class PerimeterAt>
void run_in_place_limited_rows(Model& m, int n, const InPlaceLimitedRows& c, PerimeterAt perimeter_at) {
    const PileGeometry& g = m.pile_geometry;
    const RunOptions& o = m.run_options;
    const SegmentArrays& s = m.segment_arrays;
    RowColumn& f = c.friction;
    for (int k = 1; k <= n; ++k) c.limit(k) = s.max_unit_friction(s.clamped_segment(k));
    c.increment(1) = 0.0;
    c.cumulative(1) = 0.0;
    c.limit_force(1) = 0.0;
    if (n < 2) return;

    if (o.tension()) {
        for (int k = 1; k <= n; ++k) f(k) *= o.tension_reduction_factor;
    }
    RowColumn& factored_rows = m.capacity_rows.factored_side_capacity;
    double factored = 0.0;
    for (int k = 2; k <= n; ++k) {
        const double perimeter = perimeter_at(k);
        double dq = (f(k - 1) + f(k)) / 2 * g.length_increment * perimeter;
        c.limit_force(k) = (c.limit(k - 1) + c.limit(k)) / 2 * g.length_increment * perimeter;
        f(k) = std::min(c.limit(k), f(k));
        if (dq - c.limit_force(k) > side_friction_tolerance) dq = c.limit_force(k);
        c.increment(k) = dq;
        c.cumulative(k) = c.cumulative(k - 1) + dq;
        factored += dq * s.lrfd_friction_factor(s.clamped_segment(k));
        factored_rows(k) = factored;
    }
    save_curve_and_factor(m, n, c.cumulative, c.saved_column);
}

}  // namespace kerop
