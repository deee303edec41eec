// Entry points of the capacity methods, called by the method loop. Each works on
// the shared records of the Model; those built on the ICP clay rule, which may
// write one report record, take the report.
#pragma once
#include "model/model.hpp"
#include "textio/run_files.hpp"

namespace kerop {

void compute_general_method_capacity(Model& m);
void compute_fhwa_side_friction(Model& m);
void compute_usace_side_friction(Model& m);
void compute_lambda_side_capacity(Model& m);
void compute_api_side_friction(Model& m);
void compute_ngi_side_friction(Model& m);
void compute_icp_side_friction(Model& m, textio::RecordSink& report);
void compute_fugro_side_friction(Model& m, textio::RecordSink& report);
void compute_uwa_side_friction(Model& m, textio::RecordSink& report);

// Unit end bearing at every segment end for run_state.method_index.
void compute_unit_end_bearing(Model& m);
// Tip column of run_state.method_index, with the plug check and the self weight in tension.
void compute_tip_column(Model& m);

}  // namespace kerop
