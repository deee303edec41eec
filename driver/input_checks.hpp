#pragma once
#include "model/model.hpp"

namespace kerop {

// Embedded pile length (along the batter) plus two pile diameters, in ft or m.
double required_soil_depth(const Model& m);

}  // namespace kerop
