// The four t-z curve shapes: general and USACE, clay and sand.
#pragma once
#include "model/model.hpp"

namespace kerop {

// Write the 10 points of node n's curve from its peak friction (and, for the
// USACE sand shape, its friction angle). load_transfer_method 2 selects USACE.
void make_clay_tz_curve(Model& m, const int& n);
void make_sand_tz_curve(Model& m, const int& n);

// Initial stiffness of the USACE sand hyperbola (psf per in).
double usace_sand_stiffness(double friction_angle);

}  // namespace kerop
