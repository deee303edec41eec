// UWA-05 side friction: radial stress with the effective area ratio plus
// dilation in sand, the ICP clay rule in clay and silt, then the common row
// frame.
#include <algorithm>
#include <cmath>

#include "capacity/cpt_side_rules.hpp"
#include "capacity/icp_clay_rule.hpp"
#include "capacity/methods.hpp"
#include "capacity/side_friction_frame.hpp"

namespace kerop {
namespace {

EndFriction uwa_sand(const Model& m, long i) {
    const SegmentArrays& s = m.segment_arrays;
    const PileGeometry& p = m.pile_geometry;
    const bool english = m.english();
    const double od = p.OD;
    const double ide = p.enhanced_end_inner_diameter;
    const double qc = sand_cone_resistance(m, i);
    // No shaft, or no cone resistance: the friction is zero (at qc = 0 the
    // shear modulus tends to zero, though q1^-0.75 does not).
    if (od <= 0 || qc <= 0) return {};
    const double pa = side_atmospheric_pressure(m);

    const double inner_metres = ide * (english ? sp(0.0254f) : sp(0.001f));
    const double size_factor = inner_metres > 0 ? std::min(1.0, std::pow(inner_metres / 1.5, sp(0.2f))) : 0.0;
    const double area_ratio = 1 - size_factor * std::pow(ide / od, 2);
    const double h = std::max(sp(0.00001f), (p.TL - segment_top_length(m, i)) * length_to_diameter_factor(m));
    const double height_ratio = std::max(2.0, h / od);
    // An area ratio at or below zero (IDe above OD) leaves no radial stress.
    const double radial =
        area_ratio > 0 ? sp(0.03f) * qc * std::pow(area_ratio, sp(0.3f)) * std::pow(height_ratio, -0.5) : 0.0;
    const double load_factor = m.run_options.tension() ? 0.75 : 1.0;
    const double tan_delta = std::tan((s.friction_angle(i) - 5) / degrees_per_radian);

    auto end_friction = [&](double p0) {
        const double q1 = (qc / pa) / std::sqrt(std::max(sp(1.0E-7f), p0 / pa));
        const double shear_modulus = 185 * qc * std::pow(q1, -0.75);
        // 4 G dr / OD with dr = 0.02 mm.
        const double dilation =
            english ? shear_modulus * sp(0.0031496063f) / od : shear_modulus * sp(0.08f) / od;
        return (radial + dilation) * load_factor * tan_delta;
    };
    return {end_friction(s.effective_stress_profile(2 * i - 1)), end_friction(s.effective_stress_profile(2 * i))};
}

}  // namespace

void compute_uwa_side_friction(Model& m, textio::RecordSink& report) {
    run_icp_family_method(m, report, MethodIndex::uwa, FlagOrder::uwa, uwa_sand);
}

}  // namespace kerop
