// The ICP clay rule: unit side friction at both ends of a clay or silt segment,
// shared by the ICP/MTD, FUGRO and UWA methods.
#pragma once
#include "capacity/cpt_side_rules.hpp"
#include "model/model.hpp"
#include "textio/run_files.hpp"

namespace kerop {

// Interface friction angle (degrees) from the plasticity index (%), clamped to
// the ends of the table.
double interp_delta_from_pi(const double& plasticity_index);

// Friction of segment i by the ICP clay rule. A segment without plasticity
// index (negative) writes the missing-plasticity-index record to the report
// and is computed with the first angle of the table.
EndFriction icp_clay_friction(const Model& m, long i, textio::RecordSink& report);

}  // namespace kerop
