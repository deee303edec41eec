// The two-pass method loop and the routines it calls, gathered in one table so
// tests can put recording fakes in their place.
#pragma once
#include <functional>

#include "model/model.hpp"
#include "textio/run_files.hpp"

namespace kerop {

using ModelRoutine = std::function<void(Model&)>;
using FileRoutine = std::function<void(Model&, textio::RunFiles&)>;
using ReportRoutine = std::function<void(Model&, textio::RecordSink&)>;

// Every member must be set; tests put recording fakes in their place.
struct MethodRoutines {
    ModelRoutine soil_discretisation;
    ModelRoutine compute_tip_column;
    ModelRoutine compute_general_method_capacity;
    ModelRoutine compute_fhwa_side_friction;
    ModelRoutine compute_usace_side_friction;
    ModelRoutine compute_lambda_side_capacity;
    ModelRoutine compute_api_side_friction;
    ModelRoutine compute_ngi_side_friction;
    ReportRoutine compute_icp_side_friction;
    ReportRoutine compute_fugro_side_friction;
    ReportRoutine compute_uwa_side_friction;
    ModelRoutine load_settlement_handover;
    FileRoutine run_load_settlement;
    FileRoutine make_verification_tz_curves;
};

// The routines of the library (defined in method_routines.cpp).
const MethodRoutines& default_method_routines();

void run_method_loop(Model& m, textio::RunFiles& files, const MethodRoutines& routines);

}  // namespace kerop
