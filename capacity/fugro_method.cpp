// FUGRO 2004 side friction: CPT-based compression and tension forms in sand,
// the ICP clay rule in clay and silt, then the common row frame.
#include <algorithm>
#include <cmath>

#include "capacity/cpt_side_rules.hpp"
#include "capacity/icp_clay_rule.hpp"
#include "capacity/methods.hpp"
#include "capacity/side_friction_frame.hpp"

namespace kerop {
namespace {

EndFriction fugro_sand(const Model& m, long i) {
    const SegmentArrays& s = m.segment_arrays;
    const PileGeometry& p = m.pile_geometry;
    const double od = p.OD;
    if (od <= 0) return {};  // no shaft to carry friction
    const double diameter_ratio = p.enhanced_end_inner_diameter / od;
    const double radius_base = 1 - std::pow(diameter_ratio, 2);
    // IDe at or above OD: R* is zero or has no value, h/R* is unbounded and
    // both forms tend to zero.
    if (radius_base <= 0) return {};
    const double pa = side_atmospheric_pressure(m);
    const double qc = sand_cone_resistance(m, i);
    const double equivalent_radius = od / 2 * std::sqrt(radius_base);
    const double h = std::max(sp(0.00001f), (p.TL - segment_top_length(m, i)) * length_to_diameter_factor(m));
    const double ratio = h / equivalent_radius;
    // Zero stress gives zero friction; below it the power has no value.
    auto stress_term = [&](double p0, double exponent) { return p0 > 0 ? std::pow(p0 / pa, exponent) : 0.0; };

    auto end_friction = [&](double p0) {
        if (m.run_options.tension()) {
            return sp(0.045f) * qc * stress_term(p0, sp(0.15f)) * std::pow(std::max(ratio, 4.0), sp(-0.85f));
        }
        if (ratio > 4) return sp(0.08f) * qc * stress_term(p0, sp(0.05f)) * std::pow(ratio, sp(-0.9f));
        return sp(0.08f) * qc * stress_term(p0, sp(0.05f)) * std::pow(4.0, sp(-0.9f)) * ratio / 4;
    };
    return {end_friction(s.effective_stress_profile(2 * i - 1)), end_friction(s.effective_stress_profile(2 * i))};
}

}  // namespace

void compute_fugro_side_friction(Model& m, textio::RecordSink& report) {
    run_icp_family_method(m, report, MethodIndex::fugro, FlagOrder::fugro, fugro_sand);
}

}  // namespace kerop
