#include "capacity/cpt_profile.hpp"

namespace kerop {

double interp_cpt_profile(const CptProfile& profile, const double& depth) {
    const int n = profile.cpt_point_count;
    if (n <= 0) return 0.0;
    const auto& d = profile.cpt_depth;
    const auto& qc = profile.cpt_cone_resistance;
    if (depth <= d(1)) return qc(1);
    // The first point from the second on at or below the depth; an unordered
    // profile is read as it stands, taking the first such point from the top.
    int i = 2;
    if (profile.depths_ascending) {
        int count = n - 1;  // points 2..n, of which d(i) >= depth holds for a tail
        while (count > 0) {
            const int half = count / 2;
            if (!(d(i + half) >= depth)) {
                i += half + 1;
                count -= half + 1;
            } else {
                count = half;
            }
        }
    } else {
        while (i <= n && !(d(i) >= depth)) ++i;
    }
    if (i <= n) return qc(i) - (d(i) - depth) * (qc(i) - qc(i - 1)) / (d(i) - d(i - 1));
    return qc(n);
}

bool cpt_depths_ascending(const CptProfile& profile) {
    const auto& d = profile.cpt_depth;
    for (int i = 2; i <= profile.cpt_point_count; ++i) {
        // A NaN depth counts as out of order.
        if (!(d(i - 1) <= d(i))) return false;
    }
    return true;
}

double tip_atmospheric_pressure(const Model& m) { return m.capacity_english() ? sp(2.1168f) : 100.0; }

double tip_cone_resistance(const Model& m, long i, double z) {
    const SegmentArrays& s = m.segment_arrays;
    const long row = s.row(i);
    const double unit = m.capacity_english() ? 1000.0 : 1.0;  // psf to ksf
    const double own = s.cone_resistance(row);
    if (own >= sp(0.00001f)) return own / unit;
    if (m.cpt_profile.cpt_point_count > 0) return interp_cpt_profile(m.cpt_profile, z) / unit;
    return sp(2.8f) * tip_atmospheric_pressure(m) * s.blow_count_or_stress_ratio(row);
}

}  // namespace kerop
