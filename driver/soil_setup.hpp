// The once-per-run preparation of the soil column, split so that the decision
// and the state changes can be used without the run's files.
#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "model/model.hpp"
#include "textio/layout.hpp"

namespace kerop {

// A stop of segment_setup: its message layout (two empty records and its
// lines) and the values the message shows. The stop outlives the check that
// made it, so its texts must be literals: an item views its characters.
struct SetupStop {
    std::string_view layout;
    std::vector<textio::Item> values;
};

// Segments of the column: trunc(soil_profile_depth / vertical increment + eps),
// with the vertical increment length_increment x cos(batter). Clamped to the
// int range so that an absurd count still prints (as asterisks).
long count_segments(const Model& m);

// The first input fault that leaves the column or the capacity rows unusable,
// in the order the run checks them; nothing when the input can be used.
std::optional<SetupStop> find_setup_stop(const Model& m);

// The first code or value outside what the input allows (codes, soil points,
// CPT profile, pile section), in the order the run checks them after the stops
// of find_setup_stop; nothing when every value is allowed.
std::optional<SetupStop> find_input_value_stop(const Model& m);

// The state changes of segment_setup once the input passed: cleared Lambda and
// USACE ultimate capacities, snapped soil-point depths, vertical increment,
// pass number, segment count for the passes.
void prepare_segment_column(Model& m);

}  // namespace kerop
