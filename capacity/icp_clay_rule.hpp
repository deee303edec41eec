// The ICP clay rule: unit side friction at both ends of a clay or silt segment,
// shared by the ICP/MTD, FUGRO and UWA methods.
#pragma once
#include "capacity/cpt_side_rules.hpp"
#include "capacity/side_friction_frame.hpp"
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

// ICP/MTD, FUGRO and UWA: the method's sand rule with the ICP clay rule over
// every segment, then the shared row frame into the method's saved column.
template <class SandRule>
void run_icp_family_method(Model& m, textio::RecordSink& report, MethodIndex method, FlagOrder saved,
                           SandRule sand_rule) {
    run_cpt_segment_pass(m, method, sand_rule,
                         [&](const Model& model, long i) { return icp_clay_friction(model, i, report); });
    run_side_friction_frame(m, {.saved_column = saved});
}

}  // namespace kerop
