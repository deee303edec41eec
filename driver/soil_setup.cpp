#include "driver/soil_setup.hpp"

#include <cmath>

#include "driver/stages.hpp"

namespace kerop {
namespace {

constexpr std::string_view length_increment_stop =
    R"((/, /, 1X, "YOUR LENGTH OF SEGMENT ", F10.4, " IS NOT LARGER THAN ZERO.", /,)"
    R"( 1X, "PLEASE CHANGE THE INCREMENT OF PILE LENGTH USED IN COMPUTATION."))";
constexpr std::string_view print_interval_stop =
    R"((/, /, 1X, "YOUR PRINT INTERVAL ", I6, " IS LESS THAN 1.", /,)"
    R"( 1X, "PLEASE CHANGE THE PRINT INTERVAL TO 1 OR MORE."))";
constexpr std::string_view segment_limit_stop =
    R"((/, /, 1X, "YOUR NUMBERS OF SEGMENT ", I4, " IS LARGER THAN", /,)"
    R"( 1X, "DEFAULT VALUE 500. YOU MIGHT WANT TO CHANGE THE LENGTH OF ", /,)"
    R"( 1X, "SEGMENT OR CONSULT VELDOR, INC. FOR CHANGING THE DEFAULT VALUE"))";
constexpr std::string_view row_limit_stop =
    R"((/, /, 1X, "YOUR NUMBERS OF PILE INCREMENTS ", I6, " IS LARGER THAN", /,)"
    R"( 1X, "DEFAULT VALUE 500. YOU MIGHT WANT TO CHANGE THE LENGTH OF ", /,)"
    R"( 1X, "SEGMENT OR THE PILE LENGTH."))";
constexpr std::string_view embedded_length_stop =
    R"((/, /, 1X, "YOUR PILE LENGTH BELOW GROUND ", F10.2, " IS LESS THAN ZERO.", /,)"
    R"( 1X, "PLEASE CHANGE THE TOTAL PILE LENGTH OR THE PILE STICKUP LENGTH."))";
constexpr std::string_view modulus_stop =
    R"((/, /, 1X, "YOUR MODULUS OF ELASTICITY ", E10.3, " IS NOT LARGER THAN ZERO.", /,)"
    R"( 1X, "PLEASE CHANGE THE DATA FOR AXIAL STIFFNESS."))";
constexpr std::string_view area_stop =
    R"((/, /, 1X, "YOUR CROSS SECTION AREA ", F10.4, " IS NOT LARGER THAN ZERO.", /,)"
    R"( 1X, "PLEASE CHANGE THE DATA FOR AXIAL STIFFNESS."))";
constexpr std::string_view pile_type_stop =
    R"((/, /, 1X, "YOUR PILE TYPE ", I6, " IS NOT ONE OF 1 TO 7.", /,)"
    R"( 1X, "PLEASE CHANGE THE PILE TYPE."))";

constexpr std::string_view soil_type_stop =
    R"((/, /, 1X, "YOUR SOIL TYPE ", F10.2, " AT SOIL POINT ", I3, " IS NOT 1, 2 OR 3.", /,)"
    R"( 1X, "PLEASE CHANGE THE SOIL TYPE: 1 SAND, 2 CLAY, 3 SILT."))";
constexpr std::string_view no_segment_stop =
    R"((/, /, 1X, "YOUR NUMBERS OF SEGMENT ", I4, " IS LESS THAN 1.", /,)"
    R"( 1X, "PLEASE CHANGE THE LENGTH OF SEGMENT, THE BATTER OR THE SOIL PROFILE DEPTH."))";

// Keeps a truncated ratio printable: I4 and I6 show asterisks long before.
long clamp_count(double truncated) {
    if (!(truncated < 1.0e9)) return 1000000000L;
    if (!(truncated > -1.0e9)) return -1000000000L;
    return static_cast<long>(truncated);
}

long count_capacity_rows(const Model& m) {
    const PileGeometry& g = m.pile_geometry;
    return clamp_count(std::trunc(g.TL / g.length_increment + truncation_epsilon)) + 1;
}

// The section area of one-section piles as the load-settlement step takes it:
// in2 in English runs, m2 in SI runs.
double stiffness_section_area(const Model& m) {
    const PileGeometry& g = m.pile_geometry;
    const double given = sp(1.0E-5f);
    double area = 0.0;
    if (g.tip_area > given) {
        area = m.english() ? g.tip_area * 144 : g.tip_area;
    } else if (m.english()) {
        area = sp(0.7854f) * (g.OD * g.OD - g.ID * g.ID);
    } else {
        const double od = g.OD / 1000;
        const double id = g.ID / 1000;
        area = sp(0.7854f) * (od * od - id * id);
    }
    if (g.cross_section_area > given) area = g.cross_section_area;
    return area;
}

// The first area at 0 or less that the axial stiffness would use.
std::optional<double> unusable_area(const Model& m) {
    const PileGeometry& g = m.pile_geometry;
    // A table without rows leaves the load-settlement step on the one section.
    if (g.area_option >= 2 && g.area_row_count >= 1) {
        for (int i = 1; i <= g.area_row_count; ++i) {
            if (g.area_table_area(i) <= 0) return g.area_table_area(i);
        }
        return std::nullopt;
    }
    const double area = stiffness_section_area(m);
    if (area <= 0) return area;
    return std::nullopt;
}

// Only the three codes name a rule; the methods would read any other value
// as sand in one place and as clay in another.
std::optional<SetupStop> soil_type_outside(const SoilPointTable& t) {
    for (int i = 1; i <= t.soil_point_count; ++i) {
        const double type = t.soil_table(i, col_soil_type);
        if (type != 1.0 && type != 2.0 && type != 3.0) return SetupStop{soil_type_stop, {type, i}};
    }
    return std::nullopt;
}

}  // namespace

long count_segments(const Model& m) {
    const PileGeometry& g = m.pile_geometry;
    const double vertical = g.length_increment * std::cos(g.batter_angle);
    return clamp_count(std::trunc(m.soil_point_table.soil_profile_depth / vertical + truncation_epsilon));
}

std::optional<SetupStop> find_setup_stop(const Model& m) {
    const PileGeometry& g = m.pile_geometry;
    if (g.length_increment <= 0) return SetupStop{length_increment_stop, {g.length_increment}};
    if (m.run_options.print_interval < 1) return SetupStop{print_interval_stop, {m.run_options.print_interval}};
    const long segments = count_segments(m);
    if (segments > max_segments) return SetupStop{segment_limit_stop, {segments}};
    const long rows = count_capacity_rows(m);
    if (rows > max_capacity_rows) return SetupStop{row_limit_stop, {rows}};
    if (rows < 1) return SetupStop{embedded_length_stop, {g.TL}};
    if (g.elastic_modulus <= 0) return SetupStop{modulus_stop, {g.elastic_modulus}};
    if (const auto area = unusable_area(m)) return SetupStop{area_stop, {*area}};
    if (g.pile_type < 1 || g.pile_type > 7) return SetupStop{pile_type_stop, {g.pile_type}};
    if (auto stop = soil_type_outside(m.soil_point_table)) return stop;
    // A column without segments leaves the methods nothing to read.
    if (segments < 1) return SetupStop{no_segment_stop, {segments}};
    return std::nullopt;
}

void prepare_segment_column(Model& m) {
    PileGeometry& g = m.pile_geometry;
    SoilPointTable& t = m.soil_point_table;
    // Cleared once per run, before either pass writes them.
    m.method_loop.lambda_ultimate_capacity.fill(0.0);
    m.method_loop.usace_ultimate_capacity.fill(0.0);
    // Gaps shorter than one increment would give segments no soil point of
    // their own: below half an increment they close, else become one increment.
    for (int k = 2; k <= t.soil_point_count; ++k) {
        const double gap = t.soil_point_depth(k) - t.soil_point_depth(k - 1);
        if (gap < 0.5 * g.length_increment) {
            t.soil_point_depth(k) = t.soil_point_depth(k - 1);
        } else if (gap < g.length_increment) {
            t.soil_point_depth(k) = t.soil_point_depth(k - 1) + g.length_increment;
        }
    }
    // The echo has turned the batter into radians with the same factor the
    // checks used for the cosine, so this is the same cosine.
    g.vertical_increment = g.length_increment * std::cos(g.batter_angle);
    m.run_state.pass_number = 1;
    m.soil_column_private.carried_critical_depth = 0.0;
    m.soil_column_private.pending_segment_count = static_cast<int>(count_segments(m));
}

bool segment_setup(Model& m, textio::RunFiles& files) {
    std::optional<SetupStop> stop = find_setup_stop(m);
    if (!stop) stop = find_input_value_stop(m);
    if (stop) {
        files.console.write_items(stop->layout, stop->values);
        files.report.write_items(stop->layout, stop->values);
        return false;
    }
    prepare_segment_column(m);
    return true;
}

}  // namespace kerop
