// Built-in end-bearing charts: bearing capacity factors and limiting unit end
// bearing. Piecewise linear, clamped to the first and last value.
#pragma once

namespace kerop {

// API Nq by delta = friction angle - 5 degrees.
double interp_api_nq(const double& delta);
// USACE Nq by friction angle (1 at or below 0 degrees).
double interp_usace_nq(const double& phi);
// FHWA N'q by friction angle.
double interp_fhwa_nq(const double& phi);
// FHWA limiting unit tip resistance, tsf, by friction angle.
double interp_fhwa_tip_limit(const double& phi);
// FHWA tip coefficient alpha_t by friction angle and embedded length / diameter.
double fhwa_alpha_t(const double& phi, const double& ratio);
// API limiting unit end bearing by friction angle when a segment gives none:
// ksf in English runs, kPa otherwise (its own list, not a converted one).
double api_default_bearing_limit(const double& phi, bool english);

}  // namespace kerop
