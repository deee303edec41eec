#include "support/pass1_ready.hpp"

#include "capacity/methods.hpp"

namespace kerop::testing {

Model& prefilled(SoilFixture& f) {
    Model& m = f.build();
    for (MethodIndex i : {MethodIndex::fhwa, MethodIndex::usace, MethodIndex::lambda}) {
        m.run_state.method_index = i;
        compute_tip_column(m);
    }
    return m;
}

}  // namespace kerop::testing
