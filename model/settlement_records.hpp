// Records of the load-settlement analysis (English values in pounds, inches and
// psi; SI in kN, m and kPa).
#pragma once
#include "model/fixed_array.hpp"
#include "model/input_records.hpp"
#include "model/work_records.hpp"

namespace kerop {

inline constexpr int tz_points = 10;
inline constexpr int qw_points = 10;
// Layer nodes: three per soil interval plus three for a stick-up.
inline constexpr int max_layer_nodes = 3 * (max_soil_points - 1) + 3;
// March nodes: one per printed capacity row. Layer, march and verification
// nodes share one table, so it takes the largest of the three sets.
inline constexpr int max_tz_nodes = max_capacity_rows;
static_assert(max_tz_nodes >= max_layer_nodes && max_tz_nodes >= max_verification_depths);
// One point per row of the area table.
inline constexpr int max_stiffness_points = max_area_rows;
inline constexpr int tip_movement_count = 9;

struct TzCurve {
    Array1<double, tz_points> tz_movement;  // in / m
    Array1<double, tz_points> tz_transfer;  // psi / kPa
};

struct TzNode {
    double node_depth = 0.0;            // below the pile head, stick-up included (in / m)
    double depth_below_ground = 0.0;    // layer nodes: ft / m, as the curve table prints it
    int soil_kind = 0;                  // 1 sand, 2 clay
    double peak_unit_friction = 0.0;    // psi / kPa
    double node_friction_angle = 0.0;   // degrees
    int curve_number = 0;
    int point_count = 0;
    TzCurve tz_curve;
};

// One pile element at one tip movement, as its iteration ended.
struct MarchRecord {
    double mid_distance = 0.0;   // middle of the element, along the pile from the head (in / m)
    double mean_load = 0.0;      // lb / kN
    double mid_movement = 0.0;   // in / m
    int pass_count = 0;          // passes of its iteration
};

struct LoadSettlementRow {
    double top_load = 0.0;       // lb / kN
    double top_movement = 0.0;   // in / m
    double tip_load = 0.0;       // lb / kN
    double tip_movement = 0.0;   // in / m
};

struct SettlementRecords {
    Array1<TzNode, max_tz_nodes> tz_node;
    int layer_node_count = 0;
    // The layer nodes from here on lie below the stick-up; only they carry
    // friction and are printed, as curves 1 .. printed_layer_curve_count.
    int first_soil_layer_node = 1;
    int printed_layer_curve_count = 0;
    int march_node_count = 0;
    // Verification depths within the soil range, each with its curve.
    int verification_curve_count = 0;
    bool has_stickup = false;
    double stickup_depth = 0.0;    // ft / m
    double embedded_depth = 0.0;   // ft / m

    double pile_length = 0.0;      // in / m
    int section_count = 0;
    Array1<double, max_stiffness_points> stiffness_distance;  // in / m from the head
    Array1<double, max_stiffness_points> axial_stiffness;     // lb / kN

    int tip_soil_type = 0;
    double ultimate_tip_load = 0.0;        // lb / kN
    double reference_tip_movement = 0.0;   // in / m
    Array1<double, qw_points> qw_movement;
    Array1<double, qw_points> qw_load;

    int load_settlement_row_count = 0;
    Array1<LoadSettlementRow, tip_movement_count> load_settlement_rows;
    // Elements whose iteration stopped unsettled in the last march: at the pass
    // bound, or at once on a movement that is not finite.
    int unconverged_element_count = 0;
    // (element, tip movement): elements counted from the tip, one per march node.
    int march_element_count = 0;
    Array2<MarchRecord, max_tz_nodes, tip_movement_count> march_records;
};

}  // namespace kerop
