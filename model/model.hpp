// The one problem object: every record of a run. A call of the library starts
// from a freshly constructed Model, so the same input gives the same report.
#pragma once
#include "model/constants.hpp"
#include "model/input_records.hpp"
#include "model/method_work/capacity_core.hpp"
#include "model/method_work/fhwa.hpp"
#include "model/method_work/lambda.hpp"
#include "model/method_work/method_loop.hpp"
#include "model/method_work/soil_column.hpp"
#include "model/method_work/usace.hpp"
#include "model/settlement_records.hpp"
#include "model/work_records.hpp"

namespace kerop {

struct Model {
    RunOptions run_options;
    PileGeometry pile_geometry;
    SoilPointTable soil_point_table;
    CptProfile cpt_profile;
    UnitLabels unit_labels;
    RunDate run_date;
    SegmentArrays segment_arrays;
    SegmentEndArrays segment_end_arrays;
    CapacityRows capacity_rows;
    MethodResultColumns method_result_columns;
    RunState run_state;
    // Work records of single methods and stages (model/method_work/): columns one
    // routine keeps for itself between its steps, reset with the rest.
    FhwaWork fhwa_work;
    UsaceWork usace_work;
    LambdaWork lambda_work;
    CapacityCoreWork capacity_core_work;
    MethodLoopColumns method_loop;
    SoilColumnWork soil_column_work;
    SettlementRecords settlement;

    // The unit rules of the stages are set out in model/codes.hpp.
    bool english() const { return run_options.units() == UnitSystem::english; }
    bool si() const { return run_options.units() == UnitSystem::si; }
    bool known_units() const { return english() || si(); }
};

// Capacity rows of a pile of length TL below ground; the epsilon keeps
// 0.7 / 0.1 = 6.999999999999999 from losing a row.
inline int count_penetration_rows(double TL, double length_increment) {
    return static_cast<int>(TL / length_increment + truncation_epsilon) + 1;
}

// Returns the model to its freshly loaded state in place (it is too large for
// the stack, so no temporary is made).
void reset_model(Model& model);

}  // namespace kerop
