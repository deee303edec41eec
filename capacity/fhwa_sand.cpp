// Nordlund's rule for a sand segment: displaced volume, delta/phi, CF and
// K-delta from the charts, then f = K-delta CF p0 sin(delta + omega) / cos(omega).
#include <cmath>

#include "capacity/fhwa_rules.hpp"
#include "capacity/nordlund_charts.hpp"

namespace kerop {
namespace {

constexpr double quarter_pi = sp(0.7853975f);

// Blends the two charts that bracket phi: 32 degrees takes the 30-degree value plus 2/5 of the
// step to the 35-degree one. Below 25 and from 40 up the end chart is used alone, without
// extrapolation.
double kdelta_by_phi(double phi, double omega, double V) {
    if (phi < 25) return nordlund_kdelta_phi25(omega, V);
    if (phi < 30) {
        const double k25 = nordlund_kdelta_phi25(omega, V);
        return k25 + (nordlund_kdelta_phi30(omega, V) - k25) * (phi - 25) / 5;
    }
    if (phi < 35) {
        const double k30 = nordlund_kdelta_phi30(omega, V);
        return k30 + (nordlund_kdelta_phi35(omega, V) - k30) * (phi - 30) / 5;
    }
    if (phi < 40) {
        const double k35 = nordlund_kdelta_phi35(omega, V);
        return k35 + (nordlund_kdelta_phi40(omega, V) - k35) * (phi - 35) / 5;
    }
    return nordlund_kdelta_phi40(omega, V);
}

}  // namespace

double nordlund_displaced_volume(const Model& m, long i) {
    const PileGeometry& g = m.pile_geometry;
    const bool english = m.english();
    const double area_unit = english ? 144.0 : 1000000.0;
    const double od2 = g.OD * g.OD;
    const double annulus = quarter_pi * (od2 - g.ID * g.ID) / area_unit;
    const bool tip_area_given = g.tip_area > sp(0.000001f);

    // Each step replaces the one before when its condition holds.
    double V = tip_area_given ? g.tip_area : annulus;
    const int flag = m.method_result_columns.plug_flag(i, MethodIndex::fhwa);
    if (flag == 1) {
        V = english ? quarter_pi * od2 / 144 : sp(0.7854f) * od2 / 1000000;
    } else if (flag == 2 && english) {
        // The coring pipe displaces its steel only (from OD and ID, not tip_area).
        V = annulus;
    }
    if (g.enhanced_end_length > sp(0.001f) && g.enhanced_end_inner_diameter < sp(0.00001f)) {
        if (g.taper_angle > 0) {
            const double D = g.OD / (english ? 12.0 : 1000.0);
            const double d = D - 2 * std::tan(g.taper_angle * radians_per_degree) *
                                     (g.PSL + m.segment_arrays.bottom_depth(i));
            V = quarter_pi * d * d;
        } else {
            V = sp(0.7854f) * od2 / area_unit;
        }
    }
    if (g.type() == PileType::h_pile && tip_area_given) V = g.tip_area;
    // The charts read ft3/ft.
    if (!english) V /= sp(0.0929f);
    return V;
}

// The order matters: V selects the delta ratio, the ratio sets both delta and CF, and V enters
// again in K-delta. These are found once per segment, so its two ends differ only by their
// effective stress.
void nordlund_sand_segment(Model& m, long i) {
    const PileGeometry& g = m.pile_geometry;
    const SegmentArrays& s = m.segment_arrays;
    const double phi = s.friction_angle(i);
    const double V = nordlund_displaced_volume(m, i);
    const double delta_ratio = nordlund_delta_ratio(V, g.pile_type);
    const double delta = phi * delta_ratio;
    const double cf = nordlund_cf(delta_ratio, phi);
    const double kdelta = kdelta_by_phi(phi, g.taper_angle, V);

    // The charts take the taper in degrees, while the sine and cosine need radians. Without taper
    // omega is 0 and the friction reduces to K-delta CF p0 sin(delta).
    const double omega = g.taper_angle / degrees_per_radian;
    const double deltar = delta / degrees_per_radian;
    auto friction = [&](double p0) { return kdelta * cf * p0 * std::sin(deltar + omega) / std::cos(omega); };
    SegmentEndColumn& f = m.segment_end_arrays.fhwa_unit_friction_top_bottom;
    auto& plug = m.method_result_columns.plug_unit_friction;
    f(2 * i - 1) = friction(s.effective_stress_profile(2 * i - 1));
    f(2 * i) = friction(s.effective_stress_profile(2 * i));
    // In sand the plug takes the same friction as the shaft, whereas the clay rule uses the
    // remolded strength for it.
    plug(2 * i - 1, MethodIndex::fhwa) = f(2 * i - 1);
    plug(2 * i, MethodIndex::fhwa) = f(2 * i);
}

}  // namespace kerop
