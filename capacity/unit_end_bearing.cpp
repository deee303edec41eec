// Unit end bearing of the current method at the top and bottom of every
// segment: each method's sand rule, the clay rule, and the segment caps.
#include <algorithm>
#include <cmath>
#include <limits>

#include "capacity/bearing_charts.hpp"
#include "capacity/cpt_profile.hpp"
#include "capacity/methods.hpp"

namespace kerop {
namespace {

struct EndPair {
    double top;
    double bottom;
};

struct BearingContext {
    const Model& m;
    bool english;
    double u;   // diameter unit per length unit: 12 in/ft or 1000 mm/m
    double pa;  // ksf or kPa
    double ide;
    double od;
};

// Cap A of the sand rules: a limit given for the segment, above 0.001.
EndPair cap_a(EndPair q, double qmax) {
    if (qmax != no_limit && qmax > sp(0.001f)) return {std::min(qmax, q.top), std::min(qmax, q.bottom)};
    return q;
}

EndPair fhwa_sand(const BearingContext& c, const SegmentArrays& s, long i) {
    const double phi = s.friction_angle(i);
    // A zero diameter stands for an infinitely slender pile: the last column.
    const double ratio = (c.od > 0.0) ? c.m.pile_geometry.TL / (c.od / c.u) : no_limit;
    const double n1 = fhwa_alpha_t(phi, ratio) * interp_fhwa_nq(phi);
    const double limit_tsf = interp_fhwa_tip_limit(phi);
    const double l = c.english ? 2 * limit_tsf : 2 * sp(47.88f) * limit_tsf;
    const double lim = std::min(s.max_unit_bearing(i), l);
    return {std::min(lim, n1 * s.effective_stress_profile(2 * i - 1)),
            std::min(lim, n1 * s.effective_stress_profile(2 * i))};
}

// USACE: the stress in use is that of the first segment below the critical
// depth of its density class, kept across the segments of one call.
struct UsaceMemory {
    double dc10;
    double dc15;
    double dc20;
    double s = 0.0;
    double s15 = 0.0;
    double s20 = 0.0;
};

UsaceMemory usace_critical_depths(const BearingContext& c) {
    const RunOptions& o = c.m.run_options;
    if (o.critical_depth_method() != CriticalDepthOption::pile_diameters) {
        // Option 1 without a stress-based depth in the column: nothing is capped.
        if (o.critical_depth_method() == CriticalDepthOption::effective_stress && o.critical_depth < sp(1.0E-5f)) {
            constexpr double none = std::numeric_limits<double>::max();
            return {none, none, none};
        }
        return {o.critical_depth, o.critical_depth, o.critical_depth};
    }
    return {10 * c.od / c.u + 1.0, 15 * c.od / c.u + 1.0, 20 * c.od / c.u + 1.0};
}

EndPair usace_sand(const SegmentArrays& s, long i, double z, UsaceMemory& mem) {
    const double phi = s.friction_angle(i);
    const double nu = interp_usace_nq(phi);
    const double p0c = s.capped_effective_stress_profile(2 * i);
    const double unset = sp(0.00001f);
    if (phi <= 33 && z > mem.dc10 && mem.s < unset) mem.s = p0c;
    if (phi > 33 && z > mem.dc15) {
        if (phi <= 36 && mem.s15 < unset) mem.s15 = p0c;
        mem.s = mem.s15;
    }
    if (phi > 36 && z > mem.dc20) {
        if (mem.s20 < unset) mem.s20 = p0c;
        mem.s = mem.s20;
    }
    const double p0b = s.effective_stress_profile(2 * i);
    EndPair q{nu * s.effective_stress_profile(2 * i - 1), nu * p0b};
    if (p0b > mem.s && mem.s > unset) q = {nu * mem.s, nu * mem.s};
    return cap_a(q, s.max_unit_bearing(i));
}

EndPair api_sand(const BearingContext& c, const SegmentArrays& s, long i) {
    const double qmax = s.max_unit_bearing(i);
    const double lim = (qmax == no_limit) ? api_default_bearing_limit(s.friction_angle(i), c.english) : qmax;
    const double nq = s.bearing_capacity_factor(i);
    return {std::min(lim, nq * s.effective_stress_profile(2 * i - 1)),
            std::min(lim, nq * s.effective_stress_profile(2 * i))};
}

double ngi_end(const BearingContext& c, double qc, double p0) {
    // With no cone resistance or no stress the relative density is unbounded
    // and the formula tends to 0.
    if (qc <= 0.0 || p0 <= 0.0) return 0.0;
    const double dr = sp(0.4f) * std::log(qc / (22 * std::sqrt(c.pa * p0)));
    if (c.ide <= sp(0.0001f)) return sp(0.8f) * qc / (1 + dr * dr);
    return sp(0.7f) * qc / (1 + 3 * dr * dr);
}

double icp_sand(const BearingContext& c, double qc) {
    const PlugCondition plug = c.m.run_options.plug();
    const double d = c.english ? c.od * sp(25.4f) : c.od;  // mm
    const bool closed = c.ide < sp(0.0001f);
    if (!closed && plug == PlugCondition::unplugged) return qc;
    if (d <= 0.0) return 0.0;  // the formula grows without bound as D tends to 0
    if (closed) {
        double v = qc * (1 - 0.5 * std::log10(d / 36));
        if (d > 900) v = std::max(sp(0.3f) * qc, v);
        return v;
    }
    double v = qc * (0.5 - 0.25 * std::log10(d / 36));
    if (d > 900) v = std::max(sp(0.15f) * qc, v);
    return v;
}

// Inner over outer diameter, at most 1: an inner diameter above OD takes the
// value the formulas reach at IDe = OD.
double diameter_ratio(const BearingContext& c) { return std::min(1.0, c.ide / c.od); }

double fugro_sand(const BearingContext& c, double qc) {
    if (c.od <= 0.0) return 0.0;
    const double r = diameter_ratio(c);
    return sp(8.5f) * c.pa * std::sqrt(std::max(0.0, qc / c.pa)) * std::pow(1 - r * r, 0.25);
}

double uwa_sand(const BearingContext& c, double qc) {
    if (c.od <= 0.0) return 0.0;
    const double dm = std::max(0.0, c.english ? c.ide * sp(0.0254f) : c.ide * sp(0.001f));
    const double r = diameter_ratio(c);
    const double ars = 1 - std::min(1.0, std::pow(dm / sp(1.5f), sp(0.2f))) * r * r;
    const double v = qc * (sp(0.15f) + sp(0.45f) * ars);
    if (c.ide < sp(0.0001f) || c.m.run_options.plug() == PlugCondition::plugged) return std::max(sp(0.3f) * qc, v);
    return std::max(sp(0.15f) * qc, v);
}

// Clay tip of ICP/MTD, FUGRO and UWA from the cone resistance; 9 su where no
// case applies.
double icp_clay_tip(const BearingContext& c, double qc, double nine_su) {
    const RunOptions& o = c.m.run_options;
    const ClayDrainage drainage = o.clay_drainage();
    if (drainage != ClayDrainage::undrained && drainage != ClayDrainage::drained) return nine_su;
    const bool drained = drainage == ClayDrainage::drained;
    const bool closed = c.ide < sp(0.000001f);
    if (closed || o.plug() == PlugCondition::plugged) {
        // A closed section with the plugged condition takes the halved plugged
        // value as well; kept as the rule states it.
        if (o.plug() == PlugCondition::plugged) return drained ? sp(0.65f) * qc : sp(0.4f) * qc;
        return drained ? sp(1.3f) * qc : sp(0.8f) * qc;
    }
    if (o.plug() == PlugCondition::unplugged) return drained ? sp(1.6f) * qc : qc;
    return nine_su;
}

}  // namespace

void compute_unit_end_bearing(Model& m) {
    SegmentArrays& s = m.segment_arrays;
    SegmentEndColumn& q = m.segment_end_arrays.unit_tip_resistance;
    const PileGeometry& p = m.pile_geometry;
    const MethodIndex method = m.run_state.method_index;
    const bool english = m.english();
    const BearingContext c{m, english, english ? 12.0 : 1000.0, tip_atmospheric_pressure(m),
                           p.enhanced_end_inner_diameter, p.OD};
    UsaceMemory usace = usace_critical_depths(c);

    for (long i = 1; i <= s.segment_count; ++i) {
        const double z = (i - 1) * p.vertical_increment;  // segment top
        const double qmax = s.max_unit_bearing(i);
        if (s.soil_type(i) - 1 <= sp(0.000001f)) {
            // Filled for every method, so the first call of a pass fills it for all.
            if (s.bearing_capacity_factor(i) == 0.0) s.bearing_capacity_factor(i) = interp_api_nq(s.friction_angle(i) - 5);
            EndPair v{};
            switch (method) {
                case MethodIndex::fhwa: v = fhwa_sand(c, s, i); break;
                case MethodIndex::usace: v = usace_sand(s, i, z, usace); break;
                case MethodIndex::lambda:
                case MethodIndex::api: v = api_sand(c, s, i); break;
                case MethodIndex::ngi: {
                    const double qc = tip_cone_resistance(m, i, z);
                    v = cap_a({ngi_end(c, qc, s.effective_stress_profile(2 * i - 1)),
                               ngi_end(c, qc, s.effective_stress_profile(2 * i))},
                              qmax);
                    break;
                }
                case MethodIndex::icp_mtd: {
                    const double t = icp_sand(c, tip_cone_resistance(m, i, z));
                    v = cap_a({t, t}, qmax);
                    break;
                }
                case MethodIndex::fugro: {
                    const double t = fugro_sand(c, tip_cone_resistance(m, i, z));
                    v = cap_a({t, t}, qmax);
                    break;
                }
                case MethodIndex::uwa: {
                    const double t = uwa_sand(c, tip_cone_resistance(m, i, z));
                    v = cap_a({t, t}, qmax);
                    break;
                }
                case MethodIndex::general: continue;  // its sand elements keep the previous call's values
            }
            q(2 * i - 1) = v.top;
            q(2 * i) = v.bottom;
            continue;
        }

        double v = 9 * s.undisturbed_shear_strength(i);
        if (method == MethodIndex::icp_mtd || method == MethodIndex::fugro || method == MethodIndex::uwa) {
            v = icp_clay_tip(c, tip_cone_resistance(m, i, z), v);
        }
        // Unlike cap A, any limit given acts here.
        if (qmax != no_limit) v = std::min(qmax, v);
        q(2 * i - 1) = q(2 * i) = v;
    }
}

}  // namespace kerop
