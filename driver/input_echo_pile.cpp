// Pile blocks of the input echo: type, axial stiffness, properties, enhanced end.
#include "driver/input_echo_blocks.hpp"
#include "driver/pile_shape.hpp"

namespace kerop::input_echo {
namespace {

void write_pile_type(const PileGeometry& p, textio::RecordSink& out) {
    out.write(R"~(/, /, 10X, "PILE TYPE : ", /)~");
    switch (p.type()) {
    case PileType::steel_pipe:
        out.write(R"~(10X, "Steel pipe pile or ", "non-tapered portion of monotube pile")~");
        break;
    case PileType::timber: out.write(R"~(10X, "Timber pile")~"); break;
    case PileType::precast_concrete:
        if (p.pile_perimeter == 0.0)
            out.write(R"~(10X, "Precast concrete pile (Circular/Tubular)")~");
        else
            out.write(R"~(10X, "Precast concrete pile ", "(Square/Rectangular/Orthogonal)")~");
        break;
    case PileType::raymond_step_taper: out.write(R"~(10X, "Raymond step-taper pile")~"); break;
    case PileType::raymond_uniform_taper: out.write(R"~(10X, "Raymond Uniform taper pile")~"); break;
    case PileType::h_pile: out.write(R"~(10X, "H-Pile/Steel Pile")~"); break;
    case PileType::monotube_taper: out.write(R"~(10X, "Tapered portion of Monotube pile")~"); break;
    default: break;
    }
    if (has_internal_diameter(p)) {
        if (p.end() == PileEnd::open) out.write(R"~(10X, "- Open-Ended Pile")~");
        else if (p.end() == PileEnd::closed) out.write(R"~(10X, "- Close-Ended Pile")~");
    }
}

void write_stiffness(const Model& m, textio::RecordSink& out) {
    const PileGeometry& p = m.pile_geometry;
    const UnitLabels& u = m.unit_labels;
    // Left as it was for a unit system other than 1 or 2.
    std::string modulus_label = "   ";
    if (m.english()) modulus_label = "PSI";
    if (m.si()) modulus_label = "KPA";

    out.write(R"~(/, /, 10X, "DATA FOR AXIAL STIFFNESS : ", /)~");
    out.write(R"~(10X, "- MODULUS OF ELASTICITY     =", E10.3, 1X, A3)~", p.elastic_modulus, modulus_label);
    if (p.area_option > 1) {
        out.write(R"~(10X, "- CROSS SECTION AREA ALONG PILE LENGTH", /, )~"
                  R"~(10X, " DIST.,", A3, 10X, " AREA,", A3)~",
                  u.length_label, u.area_label);
        for (int i = 1; i <= p.area_row_count; ++i)
            out.write("10X, F10.2, 10X, F10.2", p.area_table_distance(i), p.area_table_area(i));
        return;
    }
    out.write(R"~(10X, "- CROSS SECTION AREA        =", F10.2, 1X, A3)~", p.cross_section_area, u.area_label);
}

void write_properties(const Model& m, textio::RecordSink& out) {
    const PileGeometry& p = m.pile_geometry;
    const UnitLabels& u = m.unit_labels;
    const std::string& L = u.length_label;
    auto write_length_and_batter = [&] {
        out.write(R"~(10X, "- TOTAL PILE LENGTH, TL     =", F10.2, 1X, A3)~", p.TL_input, L);
        out.write(R"~(10X, "- BATTER ANGLE              =", F10.2, 1X, "DEG")~", p.batter_angle_input);
        out.write(R"~(10X, "- PILE STICKUP LENGTH, PSL  =", F10.2, 1X, A3)~", p.PSL, L);
        out.write(R"~(10X, "- ZERO FRICTION LENGTH, ZFL =", F10.2, 1X, A3)~", p.ZFL, L);
    };
    auto write_increment = [&] {
        out.write(R"~(10X, "- INCREMENT OF PILE LENGTH")~");
        out.write(R"~(10X, "  USED IN COMPUTATION       =", F10.2, 1X, A3)~", p.length_increment, L);
    };
    if (noncircular(p)) {
        out.write(R"~(/, /, 10X, "NONCIRCULAR PILE PROPERTIES : ", /)~");
        write_length_and_batter();
        out.write(R"~(10X, "- PERIMETER OF PILE         =", F10.2, 1X, A3)~", p.pile_perimeter, u.diameter_label);
        out.write(R"~(10X, "- TIP AREA OF PILE          =", F10.2, 1X, A3)~", p.tip_area_input, u.area_label);
        write_increment();
        return;
    }
    out.write(R"~(/, /, 10X, "CIRCULAR PILE PROPERTIES : ", /)~");
    out.write(R"~(10X, "- OUTSIDE DIAMETER, OD      =", F10.2, 1X, A3)~", od_as_read(p), u.diameter_label);
    if (has_internal_diameter(p))
        out.write(R"~(10X, "- INTERNAL DIAMETER, ID     =", F10.2, 1X, A3)~", p.ID, u.diameter_label);
    write_length_and_batter();
    write_increment();
}

void write_enhanced_end_and_plug(const Model& m, textio::RecordSink& out) {
    const PileGeometry& p = m.pile_geometry;
    if (!has_internal_diameter(p) || p.end() != PileEnd::open) return;
    // Exact comparison with the length below ground: the reader's stand-in for
    // no enhanced end (total length less 1.0E-7) differs from it, so it is shown.
    if (p.enhanced_end_length != p.TL) {
        out.write(R"~(10X, "- LENGTH OF ENHANCED ")~");
        out.write(R"~(10X, "  END SECTION               =", F10.2, 1X, A3)~",
                  p.enhanced_end_length, m.unit_labels.length_label);
        out.write(R"~(10X, "- INTERNAL DIAMETER OF ")~");
        out.write(R"~(10X, "  ENHANCED END SECTION      =", F10.2, 1X, A3)~",
                  p.enhanced_end_inner_diameter, m.unit_labels.diameter_label);
    }
    switch (m.run_options.plug()) {
    case PlugCondition::computed:
        out.write(R"~(/, /, 10X, "PLUGGED/UNPLUGGED CONDITIONS : ", /, )~"
                  R"~(10X, "Internal Pile Plug Calculated by Program")~");
        break;
    case PlugCondition::plugged:
        out.write(R"~(/, /, 10X, "PLUGGED/UNPLUGGED CONDITIONS : ", /, 10X, "Plugged for open-ended pile")~");
        break;
    case PlugCondition::unplugged:
        out.write(R"~(/, /, 10X, "PLUGGED/UNPLUGGED CONDITIONS : ", /, 10X, "Unplugged for open-ended pile")~");
        break;
    default:
        break;
    }
}

}  // namespace

void write_pile(const Model& m, textio::RecordSink& out) {
    const PileGeometry& p = m.pile_geometry;
    write_pile_type(p, out);
    if (m.run_options.method_flags(FlagOrder::api) == 1 &&
        (p.type() == PileType::timber || p.type() == PileType::raymond_step_taper ||
         p.type() == PileType::raymond_uniform_taper || p.type() == PileType::monotube_taper) &&
        p.taper_angle > 0.0)
        out.write(R"~(10X, "Angle of taper for a tapered pile  (degrees) =", F10.2)~", p.taper_angle);
    write_stiffness(m, out);
    write_properties(m, out);
    write_enhanced_end_and_plug(m, out);
}

}  // namespace kerop::input_echo
