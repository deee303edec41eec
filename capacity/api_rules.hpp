// API RP 2A rules shared with the tip step: the sand friction limits and the
// clay alpha.
#pragma once

namespace kerop {

// Cap on the segment-end friction by interface friction angle delta, ksf (the
// SI rule multiplies it by 47.8).
double api_friction_limit(const double& delta);

// Default row limit put in place of a sand maximum of 9999, by friction angle:
// ksf in English runs, kPa otherwise.
double api_default_friction_limit(const double& phi, bool english);

// Alpha of the clay rule for psi = su / p0 (already floored), at most 1.
double api_clay_alpha(double psi);

}  // namespace kerop
