// The input data file: three title lines, then free-format record groups. A few
// values are converted as they are stored (see the comments at each group).
#include <string>
#include <vector>

#include "driver/count_limit.hpp"
#include "driver/stages.hpp"

namespace kerop {
namespace {

constexpr int title_width = 72;
constexpr int text_length = 255;

void read_pile_section(Model& m, textio::LineReader& in) {
    PileGeometry& p = m.pile_geometry;
    in.read_free({p.pile_perimeter, p.tip_area, p.OD, p.ID, p.elastic_modulus, p.TL, p.PSL});
    p.OD_input = p.OD;  // the echo shows the diameter as given
    p.tip_area_input = p.tip_area;  // in2 back from ft2 is not always the value given
    if (m.english()) p.tip_area = p.tip_area / 144;  // in2 to ft2
    // A perimeter given means a noncircular pile, carried as its equivalent diameter.
    if (p.pile_perimeter > sp(1.0E-10f)) {
        p.OD = p.pile_perimeter / sp(3.1416f);
        p.ID = 0;
    }
}

void read_enhanced_end(PileGeometry& p, textio::LineReader& in) {
    in.read_free({p.enhanced_end_length, p.enhanced_end_inner_diameter, p.batter_angle});
    // No enhanced end section: the tip keeps the pile's own inner diameter, and
    // the "section" ends just above the tip.
    if (p.enhanced_end_length < sp(1.0E-5f)) {
        p.enhanced_end_inner_diameter = p.ID;
        p.enhanced_end_length = p.TL - sp(1.0E-7f);
    }
}

void read_soil_point(Model& m, textio::LineReader& in, int i) {
    SoilPointTable& s = m.soil_point_table;
    auto& t = s.soil_table;
    in.read_free({s.soil_point_depth(i), t(i, 1), t(i, 2), t(i, 3), t(i, 4), t(i, 5)});
    std::vector<textio::Target> second;
    for (int c = col_max_unit_friction; c <= col_override_value; ++c) second.emplace_back(t(i, c));
    in.read_free(second);
    store_soil_point(m, i);
}

void read_verification_depths(RunOptions& o, textio::LineReader& in) {
    in.read_free({o.verification_switch});
    if (o.verification_switch != 1) {
        o.verification_depth_count = 0;
        return;
    }
    in.read_free({o.verification_depth_count});
    refuse_count_outside(in, "verification_depth_count", o.verification_depth_count, 0, max_verification_depths);
    for (int i = 1; i <= o.verification_depth_count; ++i) in.read_free({o.verification_depths(i)});
}

}  // namespace

void store_soil_point(Model& m, int i) {
    SoilPointTable& s = m.soil_point_table;
    auto& t = s.soil_table;
    s.unlimited_friction_flag(i) = 0;
    s.unlimited_bearing_flag(i) = 0;

    // A sand point gives its blow count in column 9.
    if (t(i, col_soil_type) == 1.0) {
        t(i, col_blow_count_or_stress_ratio) = t(i, col_remolded_shear_strength);
        t(i, col_remolded_shear_strength) = 0;
    }
    s.cpt_input_backup(i, 1) = t(i, col_plasticity_index);
    s.cpt_input_backup(i, 2) = t(i, col_cone_resistance);

    // The water table lies at the first point with a submerged unit weight.
    if (s.water_table_depth >= water_table_unset) {
        const double weight = t(i, col_effective_unit_weight);
        if (m.english() && weight < 75) s.water_table_depth = s.soil_point_depth(i);
        if (m.si() && weight < 12) s.water_table_depth = s.soil_point_depth(i);
    }

    if (m.english()) {  // psf to ksf
        t(i, col_max_unit_friction) = t(i, col_max_unit_friction) / 1000;
        t(i, col_max_unit_bearing) = t(i, col_max_unit_bearing) / 1000;
        t(i, col_undisturbed_shear_strength) = t(i, col_undisturbed_shear_strength) / 1000;
        t(i, col_remolded_shear_strength) = t(i, col_remolded_shear_strength) / 1000;
        // Held until the working inputs restore the values as read when a CPT table is given.
        t(i, col_plasticity_index) = t(i, col_user_unit_skin_friction) / 1000;
        t(i, col_cone_resistance) = t(i, col_user_unit_end_bearing) / 1000;
    }

    // A limit left at zero means none.
    if (t(i, col_max_unit_friction) < sp(1.0E-10f)) {
        s.unlimited_friction_flag(i) = 1;
        t(i, col_max_unit_friction) = no_limit;
    }
    if (t(i, col_max_unit_bearing) < sp(1.0E-10f)) {
        s.unlimited_bearing_flag(i) = 1;
        t(i, col_max_unit_bearing) = no_limit;
    }
}

void read_input_data_file(Model& m, textio::RunFiles& files) {
    textio::LineReader& in = files.input.reader();
    RunOptions& o = m.run_options;
    PileGeometry& p = m.pile_geometry;
    SoilPointTable& s = m.soil_point_table;

    o.title_line = in.read_text(title_width, text_length);
    o.designer = in.read_text(title_width, text_length);
    o.job_number = in.read_text(title_width, text_length);

    in.read_free({o.unit_system, o.print_interval, s.soil_point_count, p.pile_end_condition});
    refuse_count_outside(in, "soil_point_count", s.soil_point_count, 1, max_soil_points);

    read_pile_section(m, in);
    read_enhanced_end(p, in);
    in.read_free({p.ZFL, p.length_increment, p.pile_type, p.taper_angle, o.load_transfer_method, o.cpt_flag,
                  o.reduced_side_friction_flag});
    std::vector<textio::Target> flags;
    for (int f = 1; f <= 9; ++f) flags.emplace_back(o.method_flags.values(f));
    in.read_free(flags);

    in.read_free({s.soil_profile_depth, p.cross_section_area_input});
    p.cross_section_area = p.cross_section_area_input;

    for (int i = 1; i <= s.soil_point_count; ++i) read_soil_point(m, in, i);

    read_verification_depths(o, in);
    in.read_free({o.loading_type, o.tension_reduction_factor});
    in.read_free({o.clay_drainage_condition, o.plug_condition, o.long_pile_option});

    in.read_free({p.area_row_count, p.area_option});
    refuse_count_outside(in, "area_row_count", p.area_row_count, 0, max_area_rows);
    // The rows are read whatever the area option says.
    for (int i = 1; i <= p.area_row_count; ++i) in.read_free({p.area_table_distance(i), p.area_table_area(i)});

    in.read_free({o.critical_depth_option, o.critical_depth});
    files.input.close();
}

}  // namespace kerop
