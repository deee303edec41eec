// The library's own routines for the method loop.
#include "capacity/methods.hpp"
#include "driver/method_loop.hpp"
#include "driver/stages.hpp"
#include "settlement/settlement.hpp"

namespace kerop {

// Fills the table that run_method_loop works from, pairing each of the fourteen members with the
// function of the same name.
const MethodRoutines& default_method_routines() {
    // The lambda runs once, on the first call, and later calls return a reference to the same
    // constant table. A member added to MethodRoutines needs its assignment here too: an empty
    // std::function throws std::bad_function_call when it is invoked.
    static const MethodRoutines routines = [] {
        MethodRoutines r;
        r.soil_discretisation = soil_discretisation;
        r.compute_tip_column = compute_tip_column;
        r.compute_api_side_friction = compute_api_side_friction;
        r.compute_fhwa_side_friction = compute_fhwa_side_friction;
        r.compute_general_method_capacity = compute_general_method_capacity;
        r.compute_usace_side_friction = compute_usace_side_friction;
        r.compute_lambda_side_capacity = compute_lambda_side_capacity;
        r.load_settlement_handover = load_settlement_handover;
        r.run_load_settlement = run_load_settlement;
        r.make_verification_tz_curves = make_verification_tz_curves;
        r.compute_ngi_side_friction = compute_ngi_side_friction;
        r.compute_icp_side_friction = compute_icp_side_friction;
        r.compute_fugro_side_friction = compute_fugro_side_friction;
        r.compute_uwa_side_friction = compute_uwa_side_friction;
        return r;
    }();
    return routines;
}

}  // namespace kerop
