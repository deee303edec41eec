#include "bench/maximal_run.hpp"

#include <cstdio>

namespace kerop::bench {
namespace {

constexpr int soil_points = 80;
constexpr int cpt_points = 1000;
constexpr int verification_depths = 100;
constexpr double soil_profile_depth = 500.0;  // ft, one segment per foot
constexpr double pile_length = 490.0;         // ft, with 1 ft stick-up: 490 rows

void line(std::string& out, const char* format, auto... values) {
    char buf[256];
    const int n = std::snprintf(buf, sizeof buf, format, values...);
    out.append(buf, static_cast<std::size_t>(n));
    out += "\r\n";
}

// One soil point: clay, sand and silt in turn, properties growing with depth.
void soil_point(std::string& out, int i) {
    const double depth = soil_profile_depth * (i - 1) / (soil_points - 1);
    const int type = 1 + (i + 1) % 3;  // 2 clay, 3 silt, 1 sand, ...
    const double weight = i == 1 ? 115.0 : 52.6 + 0.1 * i;
    const double friction_angle = type == 2 ? 0.0 : 28.0 + 0.1 * i;
    const double earth_pressure = type == 2 ? 0.0 : 1.0;
    const double shear_strength = type == 1 ? 0.0 : 800.0 + 20.0 * i;
    const double blow_count = type == 1 ? 20.0 + 0.2 * i : 0.5 * shear_strength;
    const double ratio = type == 1 ? 0.0 : 1.5;
    line(out, "%.2f, %d, %.1f, %.1f, %.1f, 0.0", depth, type, earth_pressure, weight, friction_angle);
    line(out, "0.0, 0.0, %.1f, %.1f, %.1f, 25.0, 0.0, %.1f, %.1f, 1.0, 1.0, 0.0", shear_strength, blow_count,
         ratio, 400.0 + 10.0 * i, 8000.0 + 500.0 * i);
}

}  // namespace

std::string maximal_input_file() {
    std::string out;
    line(out, "MAXIMAL RUN: 500 SEGMENTS, 490 ROWS, 80 SOIL POINTS, 1000 CPT POINTS");
    line(out, "KEROP BENCHMARK");
    line(out, "BENCH-MAX");
    line(out, "1, 1, %d, 0", soil_points);
    line(out, "0.0, 0.0, 24.0, 23.0, 29000000.0, %.1f, 1.0", pile_length);
    line(out, "0.0, 0.0, 0.0");
    line(out, "0.0, 1.0, 1, 0.0, 4, 1, 0");
    line(out, "1, 1, 1, 1, 1, 1, 1, 1, 1");
    line(out, "%.1f, 0.0", soil_profile_depth);
    for (int i = 1; i <= soil_points; ++i) soil_point(out, i);
    line(out, "1");
    line(out, "%d", verification_depths);
    for (int i = 1; i <= verification_depths; ++i) line(out, "%.2f", 4.8 * i);
    line(out, "0, 1.0");
    line(out, "0, 0, 0");
    line(out, "0, 0");
    line(out, "0, 0.0");
    return out;
}

std::string maximal_cpt_file() {
    std::string out;
    line(out, "1 %d", cpt_points);
    for (int i = 0; i < cpt_points; ++i) line(out, "%.2f %.0f", 0.5 * i, 15000.0 + 700.0 * i);
    return out;
}

}  // namespace kerop::bench
