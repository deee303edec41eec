// Cone resistance from the CPT profile, and the cone resistance of a segment as
// the tip rules use it.
#pragma once
#include "model/model.hpp"

namespace kerop {

// Cone resistance of the profile at a depth, in the unit of the profile (psf or
// kPa); constant above the first and below the last point, 0 without points.
double interp_cpt_profile(const CptProfile& profile, const double& depth);

// Whether the profile's depths never decrease (the reader stores it in
// depths_ascending).
bool cpt_depths_ascending(const CptProfile& profile);

// Cone resistance of segment i, ksf or kPa: the segment's own value, else the
// profile at z, else 2.8 pa times the blow count. A segment below the column
// reads the last segment. The tip and the side rules differ only in z and pa.
double segment_cone_resistance(const Model& m, long i, double z, double pa);

// The tip rules read the profile at depth z with the tip pa.
double tip_cone_resistance(const Model& m, long i, double z);

// Atmospheric pressure of the tip rules: ksf or kPa.
double tip_atmospheric_pressure(const Model& m);

}  // namespace kerop
