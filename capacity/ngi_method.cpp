// NGI side friction: an alpha rule on su / p0 with the plasticity index in
// clay, the relative density from the cone resistance in sand, then the
// common row frame.
#include <algorithm>
#include <cmath>

#include "capacity/cpt_side_rules.hpp"
#include "capacity/methods.hpp"
#include "capacity/side_friction_frame.hpp"

namespace kerop {
namespace {

struct ClayResult {
    double friction;
    double plug;
};

// Clay: one value for both ends. The bottom stress is floored and written back.
ClayResult ngi_clay(Model& m, long i) {
    SegmentArrays& s = m.segment_arrays;
    const double p0b = std::max(sp(1.0E-10f), s.effective_stress_profile(2 * i));
    s.effective_stress_profile(2 * i) = p0b;
    const double su = s.undisturbed_shear_strength(i);
    const double sur = s.remolded_shear_strength(i);
    const double plasticity_index = s.plasticity_index(i);
    const double psi = std::max(sp(1.0E-10f), su / p0b);

    // Only the English rule has the tip factor in clay; the SI rule is kept
    // without it, as the method gives it.
    double ftip = 1.0;
    if (m.english() && m.pile_geometry.enhanced_end_inner_diameter >= sp(0.00001f)) {
        ftip = sp(0.8f) + sp(0.2f) * std::pow(psi, 0.5);
    }

    // Lower bound g and alpha of the middle band; the plug column uses g in
    // every band.
    const double pi12 = plasticity_index <= 12 ? sp(12.000001f) : plasticity_index;
    const double g = sp(0.06f) * p0b * std::pow(pi12 - 12, sp(0.33f));
    const double a = sp(0.32f) * std::pow(pi12 - 10, sp(0.3f));
    const double upper_alpha = 0.5 * std::pow(psi, sp(-0.3f));

    if (psi < 0.25) {
        const double pi10 = plasticity_index <= 10 ? sp(10.000001f) : plasticity_index;
        const double f = sp(0.08f) * p0b * std::pow(pi10 - 10, sp(0.3f));
        return {f, std::max(g, ftip * a * sur)};
    }
    if (psi > 1.0) return {ftip * upper_alpha * su, std::max(g, ftip * upper_alpha * sur)};
    const double alpha = a + (psi - 0.25) * (upper_alpha - a) / 0.75;
    return {std::max(g, ftip * alpha * su), std::max(g, ftip * alpha * sur)};
}

// Sand: relative density from qc at each end, bottom first.
EndFriction ngi_sand(const Model& m, long i) {
    const SegmentArrays& s = m.segment_arrays;
    const PileGeometry& p = m.pile_geometry;
    const bool english = m.english();
    const double pa = side_atmospheric_pressure(m);
    const double density_floor = english ? sp(0.200001f) : sp(0.20001f);
    double qc = sand_cone_resistance(m, i);

    const double depth_ratio = p.TL > 0 ? s.top_depth(i) / p.TL : 0.0;
    const double ftip = p.enhanced_end_inner_diameter > sp(0.00001f) ? 1.0 : sp(1.6f);
    const double fload = m.run_options.tension() ? 1.0 : sp(1.3f);
    const double fmat = (p.type() == PileType::timber || p.type() == PileType::precast_concrete) ? sp(1.2f) : 1.0;

    auto end_friction = [&](double p0) {
        // (p0 / pa)^0.25 takes the friction to zero as p0 falls to zero, however
        // large the relative density grows; this also covers the top of segment
        // 1, which would borrow the bottom's relative density.
        if (p0 <= 0) return 0.0;
        const double ref = 22 * std::sqrt(pa * p0);
        // The raised qc stays in use for the top end.
        if (!english && ref > qc) qc = sp(1.01f) * ref;
        // ln of zero: the relative density falls to its floor.
        const double dr = qc > 0 ? sp(0.4f) * std::log(qc / ref) : density_floor;
        const double drf = std::max(dr, density_floor);
        return pa * sp(2.1f) * std::pow(drf - sp(0.1f), sp(1.7f)) * std::pow(p0 / pa, 0.25) * depth_ratio * ftip *
               fload * fmat;
    };
    EndFriction f;
    f.bottom = end_friction(s.effective_stress_profile(2 * i));
    f.top = end_friction(s.effective_stress_profile(2 * i - 1));
    return f;
}

}  // namespace

void compute_ngi_side_friction(Model& m) {
    SegmentArrays& s = m.segment_arrays;
    for (long i = 1; i <= s.segment_count; ++i) {
        if (s.soil_type(i) == sand) {
            const EndFriction f = ngi_sand(m, i);
            store_end_friction(m, i, f, f, MethodIndex::ngi);
            if (m.english()) {
                s.effective_stress_profile(2 * i - 1) = std::max(sp(1.0E-8f), s.effective_stress_profile(2 * i - 1));
            }
        } else {
            const ClayResult c = ngi_clay(m, i);
            store_end_friction(m, i, {c.friction, c.friction}, {c.plug, c.plug}, MethodIndex::ngi);
        }
    }
    // Tension acts through the load factor of the sand rule, not on the rows.
    run_side_friction_frame(m, {.saved_column = FlagOrder::ngi});
}

}  // namespace kerop
