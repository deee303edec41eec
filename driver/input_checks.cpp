// The soil must reach the embedded pile length plus two diameters: a warning on
// the console when the soil points stop short, a stop when the profile does.
#include <cmath>

#include "driver/input_checks.hpp"
#include "driver/stages.hpp"

namespace kerop {

double required_soil_depth(const Model& m) {
    const PileGeometry& p = m.pile_geometry;
    const double embedded = (p.TL - p.PSL) * std::cos(p.batter_angle * sp(3.1415927f) / 180);
    if (m.english()) return embedded + 2 * p.OD / 12;
    if (m.si()) return embedded + 2 * p.OD / 1000;
    return embedded;
}

// The unit labels must be set beforehand, since both messages print the length label. A false
// result makes run_pile_analysis skip the echo, the segment setup and the method loop and set the
// run status to 1.
bool run_input_checks(Model& m, textio::RunFiles& files) {
    const SoilPointTable& s = m.soil_point_table;
    const double required = required_soil_depth(m);
    const std::string& length_label = m.unit_labels.length_label;

    if (required > s.soil_point_depth(s.soil_point_count)) {
        files.console.write(R"((/, /, /, 10X, "COMPUTATION DOES NOT PROCEED BECAUSE NO SOIL", " INFORMATION", /,)"
                            R"( 10X, "WAS PROVIDED AT THE DEPTH ", F10.2, 1X, A3, /,)"
                            R"( 10X, "PLEASE NOTE THAT SOIL SHOULD EXTEND AT LEAST THE ", /,)"
                            R"( 10X, " PILE LENGTH PLUS TWO PILE DIAMETERS"))",
                            required, length_label);
    }
    // The comparison is strict, so a profile that ends exactly at the required depth passes.
    if (required > s.soil_profile_depth) {
        files.report.write(R"((/, /, 10X, "COMPUTATION DOES NOT PROCEED BECAUSE THE ", "DEEPEST SOIL PROFILE ",)"
                           R"( F7.2, 1X, A3, /, 10X, "IS LESS THAN PILE ",)"
                           R"( "EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER ", F10.2, 1X, A3))",
                           s.soil_profile_depth, length_label, required, length_label);
        return false;
    }
    files.console.write(R"((/, /, 9X, "COMPUTATION IS PROCEEDING........"))");
    return true;
}

}  // namespace kerop
