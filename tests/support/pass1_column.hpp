// Small builders for the pass-1 method tests: a pile and a uniform soil column
// written straight into the segment arrays, with the stress profiles a uniform
// layer gives (capped below a chosen depth).
#pragma once
#include <algorithm>
#include <memory>

#include "model/model.hpp"

namespace kerop::testing {

inline std::unique_ptr<Model> fresh_model() { return std::make_unique<Model>(); }

struct PileSpec {
    bool english = true;
    double od = 24.0;                // in / mm
    double id = 0.0;                 // in / mm; also the inner diameter at the tip
    double length = 50.0;            // ft / m below ground
    double increment = 1.0;          // ft / m along the pile
    double vertical_increment = 0.0; // 0: the same as increment
    int pile_type = 1;
    int end_condition = 1;
    double elastic_modulus = 29.0e6; // psi / kPa
};

inline void set_pile(Model& m, const PileSpec& p) {
    m.run_options.unit_system = p.english ? 1 : 2;
    m.run_options.tension_reduction_factor = 1.0;
    auto& g = m.pile_geometry;
    g.OD = p.od;
    g.ID = p.id;
    g.enhanced_end_inner_diameter = p.id;
    g.TL = p.length;
    g.length_increment = p.increment;
    g.vertical_increment = p.vertical_increment > 0 ? p.vertical_increment : p.increment;
    g.pile_type = p.pile_type;
    g.pile_end_condition = p.end_condition;
    g.elastic_modulus = p.elastic_modulus;
    g.enhanced_end_length = p.length - 1.0E-7;
}

struct LayerSpec {
    int soil_type = 1;
    double unit_weight = 0.0;        // pcf / kN/m3
    double friction_angle = 0.0;
    double earth_pressure = 0.0;
    double su = 0.0;                 // ksf / kPa
    double sur = 0.0;
    double max_friction = 9999999.0;
    double lrfd_friction = 1.0;
    double user_skin = 0.0;          // ksf / kPa, as the segment arrays hold it
    double user_end = 0.0;
    double cap_depth = 1.0e9;        // the capped profile is constant below it
};

// Segments first..last take the layer; stresses are summed from the top of the column.
inline void set_layer(Model& m, const LayerSpec& s, int first, int last) {
    auto& seg = m.segment_arrays;
    const double dz = m.pile_geometry.vertical_increment;
    const double to_stress = m.run_options.unit_system <= 1 ? 1.0 / 1000 : 1.0;
    seg.segment_count = std::max(seg.segment_count, last);
    for (int j = first; j <= last; ++j) {
        seg.top_depth(j) = (j - 1) * dz;
        seg.bottom_depth(j) = j * dz;
        seg.thickness(j) = dz;
        seg.soil_type(j) = s.soil_type;
        seg.effective_unit_weight(j) = s.unit_weight;
        seg.friction_angle(j) = s.friction_angle;
        seg.lateral_earth_pressure(j) = s.earth_pressure;
        seg.undisturbed_shear_strength(j) = s.su;
        seg.remolded_shear_strength(j) = s.sur;
        seg.max_unit_friction(j) = s.max_friction;
        seg.max_unit_bearing(j) = 9999999.0;
        seg.lrfd_friction_factor(j) = s.lrfd_friction;
        seg.lrfd_bearing_factor(j) = 1.0;
        seg.user_unit_skin_friction(j) = s.user_skin;
        seg.user_unit_end_bearing(j) = s.user_end;
        const double top = j == 1 ? 0.0 : seg.effective_stress_profile(2 * j - 2);
        const double top_capped = j == 1 ? 0.0 : seg.capped_effective_stress_profile(2 * j - 2);
        seg.effective_stress_profile(2 * j - 1) = top;
        seg.effective_stress_profile(2 * j) = top + dz * s.unit_weight * to_stress;
        seg.capped_effective_stress_profile(2 * j - 1) = top_capped;
        const double below_cap = std::max(0.0, std::min(dz, s.cap_depth - seg.top_depth(j)));
        seg.capped_effective_stress_profile(2 * j) = top_capped + below_cap * s.unit_weight * to_stress;
    }
}

}  // namespace kerop::testing
