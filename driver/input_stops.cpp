// Codes and values the input description bounds but the computation would take
// without a word: each gives a stop of segment_setup instead of a plainly wrong
// result.
// The checks run after the input echo, so the values are those it leaves
// (batter in radians, length below ground); none of them is changed here.
#include <string>

#include "driver/soil_setup.hpp"

namespace kerop {
namespace {

constexpr std::string_view code_stop =
    R"((/, /, 1X, "YOUR ", A, I6, " IS NOT ALLOWED: IT MUST BE ", A, ".", /,)"
    R"( 1X, "PLEASE CHANGE THE ", A, "."))";
constexpr std::string_view soil_point_stop =
    R"((/, /, 1X, "YOUR ", A, " AT SOIL POINT ", I3, " IS ", F12.3, ".", /,)"
    R"( 1X, "PLEASE CHANGE THE SOIL DATA: ", A, "."))";
constexpr std::string_view cpt_point_stop =
    R"((/, /, 1X, "YOUR CPT POINT ", I4, " HAS DEPTH ", F10.3, " AND CONE RESISTANCE ", F12.3, ".", /,)"
    R"( 1X, "PLEASE CHANGE THE CPT DATA: DEPTHS MUST NOT DECREASE AND CONE RESISTANCE MUST BE 0 OR MORE."))";
constexpr std::string_view diameter_not_below_stop =
    R"((/, /, 1X, "YOUR INNER DIAMETER ", F10.3, " IS NOT BELOW THE OUTER DIAMETER ", F10.3, ".", /,)"
    R"( 1X, "PLEASE CHANGE THE PILE SECTION."))";
constexpr std::string_view diameter_below_zero_stop =
    R"((/, /, 1X, "YOUR INNER DIAMETER ", F10.3, " IS BELOW ZERO.", /,)"
    R"( 1X, "PLEASE CHANGE THE PILE SECTION."))";

constexpr const char* not_negative = "IT MUST BE 0 OR MORE";

struct CodeRule {
    std::string name;
    int value;
    int low, high;
};

std::optional<SetupStop> code_outside(const Model& m) {
    const RunOptions& o = m.run_options;
    const PileGeometry& g = m.pile_geometry;
    std::vector<CodeRule> rules{
        {"UNIT SYSTEM", o.unit_system, 1, 2},
        {"LOAD TRANSFER METHOD", o.load_transfer_method, 1, 9},
        {"LOADING TYPE", o.loading_type, 0, 1},
        {"PILE END CONDITION", g.pile_end_condition, 0, 1},
        {"PLUG CONDITION", o.plug_condition, 0, 2},
        {"CRITICAL DEPTH OPTION", o.critical_depth_option, 0, 2},
    };
    for (int f = 1; f <= 9; ++f) rules.push_back({"METHOD FLAG " + std::to_string(f), o.method_flags.values(f), 0, 1});
    for (const CodeRule& r : rules) {
        if (r.value >= r.low && r.value <= r.high) continue;
        const std::string allowed =
            std::to_string(r.low) + (r.high - r.low == 1 ? " OR " : " TO ") + std::to_string(r.high);
        return SetupStop{code_stop, {r.name, r.value, allowed, r.name}};
    }
    return std::nullopt;
}

std::optional<SetupStop> soil_point_outside(const SoilPointTable& t) {
    const auto stop = [](const char* name, int i, double value, const char* rule) {
        return SetupStop{soil_point_stop, {name, i, value, rule}};
    };
    for (int i = 1; i <= t.soil_point_count; ++i) {
        const double depth = t.soil_point_depth(i);
        // Equal depths are a sharp layer boundary.
        if (i > 1 && depth < t.soil_point_depth(i - 1)) return stop("DEPTH", i, depth, "DEPTHS MUST NOT DECREASE");
        const double weight = t.soil_table(i, col_effective_unit_weight);
        if (weight < 0) return stop("EFFECTIVE UNIT WEIGHT", i, weight, not_negative);
        const double k = t.soil_table(i, col_lateral_earth_pressure);
        if (k < 0) return stop("EARTH PRESSURE COEFFICIENT", i, k, not_negative);
        const double angle = t.soil_table(i, col_friction_angle);
        if (angle < 0 || angle >= 90) return stop("FRICTION ANGLE", i, angle, "IT MUST BE 0 TO BELOW 90 DEGREES");
        const double friction_factor = t.soil_table(i, col_lrfd_friction_factor);
        if (friction_factor < 0) return stop("LRFD FACTOR ON FRICTION", i, friction_factor, not_negative);
        const double bearing_factor = t.soil_table(i, col_lrfd_bearing_factor);
        if (bearing_factor < 0) return stop("LRFD FACTOR ON BEARING", i, bearing_factor, not_negative);
    }
    return std::nullopt;
}

std::optional<SetupStop> cpt_point_outside(const Model& m) {
    const int flag = m.run_options.cpt_flag;
    if (flag != 1 && flag != 2) return std::nullopt;
    const CptProfile& c = m.cpt_profile;
    for (int i = 1; i <= c.cpt_point_count; ++i) {
        const double depth = c.cpt_depth(i);
        const double cone = c.cpt_cone_resistance(i);
        if ((i > 1 && depth < c.cpt_depth(i - 1)) || cone < 0) return SetupStop{cpt_point_stop, {i, depth, cone}};
    }
    return std::nullopt;
}

// A closed section holds 0; any other inner diameter lies from 0 to below OD.
std::optional<SetupStop> inner_diameter_outside(double inner, double outer) {
    if (inner == 0) return std::nullopt;
    if (inner < 0) return SetupStop{diameter_below_zero_stop, {inner}};
    if (!(inner < outer)) return SetupStop{diameter_not_below_stop, {inner, outer}};
    return std::nullopt;
}

}  // namespace

std::optional<SetupStop> find_input_value_stop(const Model& m) {
    const SoilPointTable& t = m.soil_point_table;
    const PileGeometry& g = m.pile_geometry;
    if (auto stop = code_outside(m)) return stop;
    if (auto stop = soil_point_outside(t)) return stop;
    if (auto stop = cpt_point_outside(m)) return stop;
    if (auto stop = inner_diameter_outside(g.ID, g.OD)) return stop;
    // Without an enhanced end the reader gave the tip the pile's own diameter.
    return inner_diameter_outside(g.enhanced_end_inner_diameter, g.OD);
}

}  // namespace kerop
