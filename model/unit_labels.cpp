#include "model/input_records.hpp"

namespace kerop {

void set_unit_labels(const int& unit_system, UnitLabels& labels) {
    const bool english = UnitSystem{unit_system} == UnitSystem::english;
    labels.length_label = english ? "FT." : "M. ";
    labels.diameter_label = english ? "IN." : "MM.";
    labels.force_label = english ? "KIP" : "KN.";
    labels.stress_label = english ? "KSF" : "KPA";
    labels.unit_weight_label = english ? "LB/CF" : "KN/CM";
    labels.area_label = english ? "IN2" : "M2 ";
}

}  // namespace kerop
