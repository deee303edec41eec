// Work and result records shared by the driver and the capacity methods.
#pragma once
#include "model/fixed_array.hpp"
#include "model/method_numbering.hpp"

namespace kerop {

inline constexpr int max_segments = 500;
// Two ends per segment: 2 * 500. Raise it together with max_segments.
inline constexpr int max_segment_ends = 1000;
// Also sizes the t-z node table of the settlement records, so lowering it can trip the
// static_assert there.
inline constexpr int max_capacity_rows = 500;

using SegmentColumn = Array1<double, max_segments>;
using SegmentEndColumn = Array1<double, max_segment_ends>;
using RowColumn = Array1<double, max_capacity_rows>;

struct SegmentArrays {
    int segment_count = 0;
    SegmentColumn top_depth;
    SegmentColumn bottom_depth;
    SegmentColumn thickness;  // bottom less top: written by every tip step, read by the methods after it
    Array1<int, max_segments> soil_type;
    SegmentColumn lateral_earth_pressure;
    SegmentColumn effective_unit_weight;
    SegmentColumn friction_angle;
    SegmentColumn bearing_capacity_factor;
    SegmentColumn max_unit_friction;
    SegmentColumn max_unit_bearing;
    SegmentColumn undisturbed_shear_strength;
    SegmentColumn remolded_shear_strength;
    SegmentColumn blow_count_or_stress_ratio;
    SegmentColumn user_unit_skin_friction;
    SegmentColumn user_unit_end_bearing;
    SegmentColumn plasticity_index;
    SegmentColumn cone_resistance;
    SegmentColumn lrfd_friction_factor;
    SegmentColumn lrfd_bearing_factor;
    // Element 2j - 1 is the top of segment j, element 2j its bottom.
    SegmentEndColumn effective_stress_profile;
    SegmentEndColumn capped_effective_stress_profile;
    SegmentEndColumn tip_curve_override;
    SegmentEndColumn adhesion_case_override;

    // Reads below the column take the last segment's values: use this for
    // every segment index that may run past segment_count.
    long clamped_segment(long j) const { return (j > segment_count && segment_count >= 1) ? segment_count : j; }
    // Same rule for the two-per-segment profiles: element e of segment (e+1)/2.
    long clamped_end(long e) const {
        if (segment_count >= 1 && e > 2L * segment_count) return 2L * segment_count - ((e % 2) ? 1 : 0);
        return e;
    }
};

// Sized like the stress profiles, with room for two elements per segment.
struct SegmentEndArrays {
    SegmentEndColumn unit_tip_resistance;
    SegmentEndColumn annulus_tip_force;
    SegmentEndColumn current_plug_unit_friction;
    SegmentEndColumn cumulative_plug_friction;
    SegmentEndColumn annulus_plus_plug_force;
    SegmentEndColumn full_tip_force;
    SegmentEndColumn fhwa_unit_friction_top_bottom;
    SegmentEndColumn unit_friction_top_bottom;
};

// Two counts apply to these columns. The settlement analysis interpolates friction over
// penetration_count rows, but takes its number of march nodes and pile elements from
// printed_row_count.
struct CapacityRows {
    int penetration_count = 0;
    int printed_row_count = 0;
    // Must ascend over 1..penetration_count, because the friction lookup stops at the first row
    // deeper than the depth asked for.
    RowColumn penetration;
    RowColumn unit_side_friction;
    RowColumn side_force_increment;
    RowColumn cumulative_side_capacity;
    // This is the friction the settlement nodes read, in ksf in English runs and kPa in SI.
    RowColumn limited_unit_side_friction;
    RowColumn factored_side_capacity;
    RowColumn tip_capacity;
    RowColumn fhwa_unit_side_friction;
    RowColumn fhwa_side_force_increment;
    RowColumn fhwa_cumulative_side_capacity;
    RowColumn lambda_unit_side_friction;
    RowColumn lambda_cumulative_side_capacity;
    RowColumn general_tip_capacity;
    RowColumn general_side_capacity;
    RowColumn fhwa_tip_capacity;
    RowColumn usace_tip_capacity;
    RowColumn lambda_tip_capacity;
};

struct MethodResultColumns {
    MethodColumns<double, max_segment_ends, MethodIndex> plug_unit_friction;
    MethodColumns<int, max_capacity_rows, MethodIndex, 10> plug_flag;
    MethodColumns<double, max_capacity_rows, FlagOrder> saved_capacity_curves;
    MethodColumns<double, max_capacity_rows, FlagOrder> saved_unit_friction_curves;
    RowColumn general_saved_tip_capacity;
    RowColumn general_saved_side_capacity;
    // Tip of an API or CPT-based load-transfer method, kept by the method loop
    // for the hand-over.
    RowColumn handover_tip_capacity;
};

struct RunState {
    MethodIndex method_index = MethodIndex::fhwa;
    int pass_number = 0;
};

}  // namespace kerop
