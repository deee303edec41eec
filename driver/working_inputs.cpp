// The working inputs: the pile geometry and soil table in the form every stage
// after the echo reads, with the values the echo shows as read kept beside them.
#include "driver/pile_shape.hpp"
#include "driver/stages.hpp"

namespace kerop {
namespace {

// Area of option 0 from the section; in2 from in, or m2 from mm in SI runs.
double area_from_geometry(const PileGeometry& p, bool english) {
    const double quarter_pi = sp(0.7854f);
    const double OD = od_as_read(p);
    const double ID = p.ID;
    if (noncircular(p)) return p.tip_area_input;  // already in the run's area unit
    const double area = has_internal_diameter(p) ? quarter_pi * (OD * OD - ID * ID) : quarter_pi * OD * OD;
    return english ? area : area / 1000 / 1000;
}

void prepare_pile_geometry(Model& m) {
    PileGeometry& p = m.pile_geometry;
    // A table of areas (option 2 and above) leaves the area as read.
    if (p.area_option == 0) p.cross_section_area = area_from_geometry(p, m.english());
    p.TL_input = p.TL;
    p.TL = p.TL - p.PSL;  // the length below ground
    p.batter_angle_input = p.batter_angle;
    p.batter_angle = p.batter_angle * sp(3.1415927f) / 180;
}

}  // namespace

void prepare_user_unit_columns(Model& m) {
    SoilPointTable& s = m.soil_point_table;
    if (m.english()) {
        for (int i = 1; i <= s.soil_point_count; ++i) {
            s.soil_table(i, col_plasticity_index) = s.soil_table(i, col_user_unit_skin_friction) / 1000;
            s.soil_table(i, col_cone_resistance) = s.soil_table(i, col_user_unit_end_bearing) / 1000;
        }
    }
    // With CPT data the plasticity index and cone resistance stay as read.
    if (m.run_options.cpt_flag > 0) {
        for (int i = 1; i <= s.soil_point_count; ++i) {
            s.soil_table(i, col_plasticity_index) = s.cpt_input_backup(i, 1);
            s.soil_table(i, col_cone_resistance) = s.cpt_input_backup(i, 2);
        }
    }
}

void prepare_working_inputs(Model& m) {
    prepare_pile_geometry(m);
    prepare_user_unit_columns(m);
}

}  // namespace kerop
