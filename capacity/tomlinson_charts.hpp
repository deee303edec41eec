// Tomlinson adhesion charts of the FHWA clay rule: alpha by undrained shear
// strength su and penetration ratio R, one chart per adhesion case (1 sand
// over the clay, 2 soft clay over stiff clay, 3 stiff clay).
#pragma once
#include "model/model.hpp"

namespace kerop {

// Alpha of one case (1, 2 or 3) with su in ksf; su below 0 takes the chart's
// value at 0.
double tomlinson_alpha(int adhesion_case, double su_ksf, double R);

// The lookups of the clay rule: su in the run's unit (kPa in SI runs); the
// result goes to fhwa_work.tomlinson_adhesion_factor. Each routine is its own
// chart.
void alpha_sand_over_clay(Model& m, const double& su, const double& R);
void alpha_soft_over_stiff(Model& m, const double& su, const double& R);
void alpha_stiff_clay(Model& m, const double& su, const double& R);

}  // namespace kerop
