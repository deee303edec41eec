#include "capacity/cpt_profile.hpp"

#include "capacity/table_lookup.hpp"

namespace kerop {

double interp_cpt_profile(const CptProfile& profile, const double& depth) {
    const int n = profile.cpt_point_count;
    if (n <= 0) return 0.0;
    const auto& d = profile.cpt_depth;
    const auto& qc = profile.cpt_cone_resistance;
    // An unordered profile is read as it stands: the first point from the top
    // at or below the depth closes the bracket.
    return clamped_linear_lookup(
        static_cast<std::size_t>(n), [&](std::size_t i) { return d(static_cast<long>(i) + 1); },
        [&](std::size_t i) { return qc(static_cast<long>(i) + 1); }, depth, LineFrom::upper_point,
        Bracket::at_or_beyond, profile.depths_ascending);
}

bool cpt_depths_ascending(const CptProfile& profile) {
    const auto& d = profile.cpt_depth;
    for (int i = 2; i <= profile.cpt_point_count; ++i) {
        // A NaN depth counts as out of order.
        if (!(d(i - 1) <= d(i))) return false;
    }
    return true;
}

double tip_atmospheric_pressure(const Model& m) { return m.english() ? sp(2.1168f) : 100.0; }

double segment_cone_resistance(const Model& m, long i, double z, double pa) {
    const SegmentArrays& s = m.segment_arrays;
    const long row = s.clamped_segment(i);
    const double unit = m.english() ? 1000.0 : 1.0;  // psf to ksf
    const double own = s.cone_resistance(row);
    if (own >= sp(0.00001f)) return own / unit;
    if (m.cpt_profile.cpt_point_count > 0) return interp_cpt_profile(m.cpt_profile, z) / unit;
    return sp(2.8f) * pa * s.blow_count_or_stress_ratio(row);
}

double tip_cone_resistance(const Model& m, long i, double z) {
    return segment_cone_resistance(m, i, z, tip_atmospheric_pressure(m));
}

}  // namespace kerop
