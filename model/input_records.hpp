// The problem as the input gives it. Readers fill these; the working inputs
// (the stage just before the echo) and the soil column rewrite the few fields
// noted below in place.
#pragma once
#include <string>

#include "model/codes.hpp"
#include "model/fixed_array.hpp"
#include "model/method_numbering.hpp"

namespace kerop {

inline constexpr int max_soil_points = 80;
inline constexpr int max_cpt_points = 1000;
inline constexpr int max_verification_depths = 100;
inline constexpr int max_area_rows = 100;
inline constexpr int soil_columns = 17;

// Columns of the soil table. Columns 11 and 12 hold the user unit values in
// ksf in English runs from the reader on; the working inputs put the values as
// read back when a CPT table is given.
enum SoilColumn : int {
    col_soil_type = 1, col_lateral_earth_pressure, col_effective_unit_weight, col_friction_angle,
    col_bearing_capacity_factor, col_max_unit_friction, col_max_unit_bearing,
    col_undisturbed_shear_strength, col_remolded_shear_strength, col_blow_count_or_stress_ratio,
    col_plasticity_index, col_cone_resistance, col_user_unit_skin_friction, col_user_unit_end_bearing,
    col_lrfd_friction_factor, col_lrfd_bearing_factor, col_override_value
};

enum SoilType : int { sand = 1, clay = 2, silt = 3 };

struct RunOptions {
    std::string title_line;   // 255 characters, blank padded
    std::string designer;
    std::string job_number;
    int unit_system = 0;      // 1 English, 2 SI
    int print_interval = 0;
    MethodValues<int, FlagOrder> method_flags;
    int load_transfer_method = 0;  // flag order
    int cpt_flag = 0;              // driver only
    int reduced_side_friction_flag = 0;
    int loading_type = 0;          // 1 tension, anything else compression
    double tension_reduction_factor = 0.0;
    int clay_drainage_condition = 0;
    int plug_condition = 0;
    int long_pile_option = 0;
    int critical_depth_option = 0;
    double critical_depth = 0.0;   // option 1: found by the soil column each pass, and again by USACE
    int verification_switch = 0;   // driver only
    int verification_depth_count = 0;
    Array1<double, max_verification_depths> verification_depths;

    // The codes as their enums (model/codes.hpp says why the fields stay int).
    UnitSystem units() const { return UnitSystem{unit_system}; }
    LoadingType loading() const { return LoadingType{loading_type}; }
    PlugCondition plug() const { return PlugCondition{plug_condition}; }
    CriticalDepthOption critical_depth_method() const { return CriticalDepthOption{critical_depth_option}; }
    ClayDrainage clay_drainage() const { return ClayDrainage{clay_drainage_condition}; }
    bool tension() const { return loading() == LoadingType::tension; }
};

struct PileGeometry {
    int pile_type = 0;
    int pile_end_condition = 0;    // 0 open-ended, 1 closed-ended
    double pile_perimeter = 0.0;   // driver only
    double OD = 0.0;               // in / mm as read; m in SI runs from the load-settlement stage on
    double ID = 0.0;               // in / mm as read; m in SI runs from the load-settlement stage on
    double tip_area = 0.0;         // English runs hold ft2
    double elastic_modulus = 0.0;
    double TL = 0.0;               // total length as read; length below ground from the working inputs on
    double PSL = 0.0;
    double ZFL = 0.0;
    double enhanced_end_length = 0.0;
    double enhanced_end_inner_diameter = 0.0;
    double batter_angle = 0.0;     // degrees as read; radians from the working inputs on
    double taper_angle = 0.0;
    double length_increment = 0.0;
    double vertical_increment = 0.0;
    double cross_section_area_input = 0.0;
    double cross_section_area = 0.0;  // as read; from the section for option 0 from the working inputs on
    int area_option = 0;
    int area_row_count = 0;
    Array1<double, max_area_rows> area_table_distance;
    Array1<double, max_area_rows> area_table_area;
    double OD_input = 0.0;         // OD as read, kept when a perimeter replaces OD (echoed)
    double tip_area_input = 0.0;   // tip_area as read (in2 / m2), echoed and used by area option 0
    double TL_input = 0.0;         // TL as read, kept by the working inputs for the echo
    double batter_angle_input = 0.0;  // degrees as read, kept by the working inputs for the echo

    PileType type() const { return PileType{pile_type}; }
    PileEnd end() const { return PileEnd{pile_end_condition}; }
};

struct SoilPointTable {
    int soil_point_count = 0;
    double soil_profile_depth = 0.0;
    Array1<double, max_soil_points> soil_point_depth;
    Array2<double, max_soil_points, soil_columns> soil_table;
    double water_table_depth = 0.0;  // as read; the tip step puts a table above 1 at 0.1 for good
    Array1<int, max_soil_points> unlimited_friction_flag;   // driver only
    Array1<int, max_soil_points> unlimited_bearing_flag;    // driver only
    Array2<double, max_soil_points, 2> cpt_input_backup;    // driver only
};

struct CptProfile {
    int cpt_point_count = 0;
    Array1<double, max_cpt_points> cpt_depth;
    Array1<double, max_cpt_points> cpt_cone_resistance;
    // Depths that never decrease, noted by the CPT reader: the profile is then
    // searched by bisection, otherwise point by point from the top.
    bool depths_ascending = false;
};

struct UnitLabels {
    std::string length_label;       // 3
    std::string diameter_label;     // 3
    std::string force_label;        // 3
    std::string stress_label;       // 3
    std::string unit_weight_label;  // 5
    std::string area_label;         // 3
};

// English texts for exactly 1, SI texts for any other value.
void set_unit_labels(const int& unit_system, UnitLabels& labels);

struct RunDate {
    Array1<int, 8> run_date_values;  // year, month, day, UTC offset (min), hour, minute, second, ms
};

}  // namespace kerop
