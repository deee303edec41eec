// Soil blocks of the input echo: the two soil tables, the LRFD factors and the
// CPT property table.
#include <string>

#include "driver/input_echo_blocks.hpp"

namespace kerop::input_echo {
namespace {

// Fills the plain A field in two of the table headings with 53 blanks.
const std::string blank_row(53, ' ');

// Writes only the heading; write_first_rows adds the rows, with column widths that must line up
// with these texts.
void write_first_table(const Model& m, textio::RecordSink& out) {
    out.write(R"~(/, /, /, 10X, "SOIL INFORMATIONS :", /, /, 10X, A, /, /, )~"
              R"~(10X, "                  LATERAL    EFFECTIVE    FRICTION   BEARING", /, )~"
              R"~(10X, "          SOIL    EARTH      UNIT         ANGLE      CAPACITY", /, )~"
              R"~(10X, " DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES    FACTOR", /, )~"
              R"~(10X, 2X, A3, 24X, A5)~",
              blank_row, m.unit_labels.length_label, m.unit_labels.unit_weight_label);
}

// The type code is compared exactly with 1, 2 and 3. If the first point has another code, its
// label is four blanks, as there is no row above to take it from.
void write_first_rows(const Model& m, textio::RecordSink& out) {
    const SoilPointTable& s = m.soil_point_table;
    // A row of another type keeps the text of the row above.
    std::string soil_type_label = "    ";
    for (int i = 1; i <= s.soil_point_count; ++i) {
        const double type = s.soil_table(i, col_soil_type);
        if (type == 1.0) soil_type_label = "SAND";
        else if (type == 2.0) soil_type_label = "CLAY";
        else if (type == 3.0) soil_type_label = "SILT";
        out.write("10X, F7.2, 3X, A4, F10.2, F13.2, F13.2, F10.2", s.soil_point_depth(i), soil_type_label,
                  s.soil_table(i, col_lateral_earth_pressure), s.soil_table(i, col_effective_unit_weight),
                  s.soil_table(i, col_friction_angle), s.soil_table(i, col_bearing_capacity_factor));
    }
}

void write_second_table(const Model& m, textio::RecordSink& out) {
    const SoilPointTable& s = m.soil_point_table;
    const std::string& S = m.unit_labels.stress_label;
    out.write(R"~(/, /, /, 10X, "MAXIMUM   MAXIMUM   UNDISTURB  REMOLDED ", /, )~"
              R"~(10X, "UNIT      UNIT      SHEAR      SHEAR     BLOW   UNIT SKIN  ", "UNIT END", /, )~"
              R"~(10X, "FRICTION  BEARING   STRENGTH   STRENGTH  COUNT  FRICTION   B", "EARING", /, )~"
              R"~(10X, 2X, A3, 7X, A3, 8X, A3, 7X, A3, 15X, A3, 7X, A3)~",
              S, S, S, S, S, S);
    for (int i = 1; i <= s.soil_point_count; ++i) {
        const char* friction_marker = s.unlimited_friction_flag(i) == 1 ? "*" : " ";
        const char* bearing_marker = s.unlimited_bearing_flag(i) == 1 ? "*" : " ";
        double user_friction = s.soil_table(i, col_user_unit_skin_friction);
        double user_bearing = s.soil_table(i, col_user_unit_end_bearing);
        if (m.english()) {
            user_friction /= 1000;
            user_bearing /= 1000;
        }
        out.write("9X, E9.2, A1, E9.2, A1, F11.2, F10.2, F7.2, F11.2, F10.2",
                  s.soil_table(i, col_max_unit_friction), friction_marker,
                  s.soil_table(i, col_max_unit_bearing), bearing_marker,
                  s.soil_table(i, col_undisturbed_shear_strength), s.soil_table(i, col_remolded_shear_strength),
                  s.soil_table(i, col_blow_count_or_stress_ratio), user_friction, user_bearing);
    }
    bool any_unlimited = false;
    for (int i = 1; i <= s.soil_point_count; ++i)
        any_unlimited = any_unlimited || s.unlimited_friction_flag(i) == 1 || s.unlimited_bearing_flag(i) == 1;
    if (any_unlimited)
        out.write(R"~(/, 10X, "* MAXIMUM UNIT FRICTION AND/OR MAXIMUM UNIT BEARING ", /, )~"
                  R"~(10X, "  WERE SET TO BE 0.10E+08 BECAUSE THE USER DOES NOT ", /, )~"
                  R"~(10X, "  PLAN TO LIMIT THE COMPUTED DATA.")~");
}

// Only reports the two factors at each point; nothing is scaled here.
void write_lrfd_table(const Model& m, textio::RecordSink& out) {
    const SoilPointTable& s = m.soil_point_table;
    out.write(R"~(/, /, /, 10X, "         LRFD FACTOR  LRFD FACTOR    ", /, )~"
              R"~(10X, "          ON UNIT      ON UNIT       ", /, )~"
              R"~(10X, " DEPTH    FRICTION     BEARING   ", /, 10X, 2X, A3)~",
              m.unit_labels.length_label);
    for (int i = 1; i <= s.soil_point_count; ++i)
        out.write("10X, F7.2, 1X, F8.3, 4X, F8.3", s.soil_point_depth(i),
                  s.soil_table(i, col_lrfd_friction_factor), s.soil_table(i, col_lrfd_bearing_factor));
}

void write_cpt_property_table(const Model& m, textio::RecordSink& out) {
    const SoilPointTable& s = m.soil_point_table;
    out.write(R"~(/, /, 10X, A, /, /, )~"
              R"~(10X, "        PLASTIC    YIELD      Qc                             ", /, )~"
              R"~(10X, "         INDEX    STRESS     FROM                            ", /, )~"
              R"~(10X, " DEPTH     PI      RATIO     CPT                             ", /, )~"
              R"~(10X, 2X, A3, 6X, "%", 17X, A3)~",
              blank_row, m.unit_labels.length_label, m.unit_labels.stress_label);
    for (int i = 1; i <= s.soil_point_count; ++i) {
        double cone = s.soil_table(i, col_cone_resistance);
        if (m.english()) cone /= 1000;
        out.write("10X, F7.2, 1X, F6.2, 3X, F6.2, 3X, E10.3", s.soil_point_depth(i),
                  s.soil_table(i, col_plasticity_index), s.soil_table(i, col_blow_count_or_stress_ratio), cone);
    }
}

}  // namespace

void write_soil(const Model& m, textio::RecordSink& out) {
    write_first_table(m, out);
    write_first_rows(m, out);
    write_second_table(m, out);
    write_lrfd_table(m, out);
    if (m.run_options.cpt_flag > 0) write_cpt_property_table(m, out);
}

}  // namespace kerop::input_echo
