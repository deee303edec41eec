// Nordlund charts of the FHWA sand rule: delta/phi by pile type and displaced
// volume, K-delta for 25, 30, 35 and 40 degrees by taper angle and displaced
// volume, and the correction factor CF. The displaced volume V is always in
// ft3 per ft of pile (SI callers convert first).
#pragma once

namespace kerop {

// delta/phi for pile_type 1 to 7 (a type outside takes the nearest column).
double nordlund_delta_ratio(const double& V, const int& pile_type);
// K-delta by taper angle omega (degrees) and V, linear in V between 0.1, 1 and 10.
double nordlund_kdelta_phi25(const double& omega, const double& V);
double nordlund_kdelta_phi30(const double& omega, const double& V);
double nordlund_kdelta_phi35(const double& omega, const double& V);
double nordlund_kdelta_phi40(const double& omega, const double& V);
// CF by delta/phi and friction angle phi (degrees).
double nordlund_cf(const double& delta_ratio, const double& phi);

}  // namespace kerop
