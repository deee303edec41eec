// ICP/MTD side friction: stationary radial stress plus dilation in sand, the
// ICP clay rule in clay and silt, then the common row frame.
#include <algorithm>
#include <cmath>

#include "capacity/cpt_side_rules.hpp"
#include "capacity/icp_clay_rule.hpp"
#include "capacity/methods.hpp"
#include "capacity/side_friction_frame.hpp"

namespace kerop {
namespace {

EndFriction icp_sand(const Model& m, long i) {
    const SegmentArrays& s = m.segment_arrays;
    const PileGeometry& p = m.pile_geometry;
    const double od = p.OD;
    const double ide = p.enhanced_end_inner_diameter;
    if (od <= 0) return {};  // no shaft to carry friction
    const double pa = side_atmospheric_pressure(m);
    const double qc = sand_cone_resistance(m, i);
    const double p0t = s.effective_stress_profile(2 * i - 1);
    const double p0b = s.effective_stress_profile(2 * i);

    const double radius = od / 2;
    const double radius_base = (od * od - ide * ide) / 4;
    const double h = std::max(sp(0.00001f), (p.TL - segment_top_length(m, i)) * length_to_diameter_factor(m));
    // Without an equivalent radius (IDe at or above OD) h/R* is unbounded and
    // its power vanishes.
    const double height_factor = radius_base > 0 ? std::pow(std::max(8.0, h / std::sqrt(radius_base)), sp(-0.38f)) : 0.0;
    // At zero stress the radial stress is zero; below it the power has no value.
    auto radial = [&](double p0) {
        return p0 > 0 ? sp(0.029f) * qc * std::pow(p0 / pa, sp(0.13f)) * height_factor : 0.0;
    };

    // Beyond the eta where the denominator reaches zero (about 1044), and at a
    // zero bottom stress, the denominator takes its value at eta = 0.
    double denominator = sp(0.0203f);
    if (p0b > 0) {
        const double eta = qc / std::sqrt(pa * p0b);
        const double d = sp(0.0203f) + sp(0.00125f) * eta - sp(1.216E-6f) * eta * eta;
        if (d > 0) denominator = d;
    }
    const double shear_modulus = qc / denominator;
    const double dr = m.english() ? sp(0.0007874016f) : sp(0.02f);  // 0.02 mm
    const double dilation = 2 * shear_modulus * dr / radius;
    const double tan_delta = std::tan((s.friction_angle(i) - 5) / degrees_per_radian);

    if (m.run_options.tension()) {
        const double k = ide > sp(0.00001f) ? sp(0.9f) : 1.0;
        return {(sp(0.8f) * radial(p0t) + dilation) * k * tan_delta,
                (sp(0.8f) * radial(p0b) + dilation) * k * tan_delta};
    }
    return {(radial(p0t) + dilation) * tan_delta, (radial(p0b) + dilation) * tan_delta};
}

}  // namespace

void compute_icp_side_friction(Model& m, textio::RecordSink& report) {
    run_icp_family_method(m, report, MethodIndex::icp_mtd, FlagOrder::icp_mtd, icp_sand);
}

}  // namespace kerop
