// Friction angle of a soil from its SPT blow count and effective vertical
// stress, in psi whatever the unit system of the run.
#pragma once

namespace kerop {

// angle receives the angle (degrees), limited by spt_friction_angle_limit;
// every blow count and stress has a value, so the angle passed in is not
// carried through. blow_count must be positive.
void spt_friction_angle(double& angle, const double& blow_count, const double& stress_psi);

// The cap on the angle for this blow count and stress (degrees).
void spt_friction_angle_limit(double& limit, const double& blow_count, const double& stress_psi);

}  // namespace kerop
