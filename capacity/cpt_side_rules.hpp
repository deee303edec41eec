// What the side-friction rules of the CPT-based methods (NGI, ICP/MTD, FUGRO,
// UWA) share: the side atmospheric pressure, the pile length to a segment top,
// the cone resistance of a sand segment and the storing of segment-end values.
#pragma once
#include "model/model.hpp"

namespace kerop {

// Unit side friction at the top and the bottom of one segment, ksf or kPa.
struct EndFriction {
    double top = 0.0;
    double bottom = 0.0;
};

// Atmospheric pressure of the side rules: 2.0885546 ksf or 100 kPa. The tip
// rules use 2.1168 ksf; the two are kept apart on purpose.
double side_atmospheric_pressure(const Model& m);

// Pile length from the ground surface to the top of segment i, (i - 1) x
// length_increment, ft or m: the value the method loop leaves in penetration
// for the rows down to the tip, and the same rule for the segments below.
double segment_top_length(const Model& m, long i);

// Inches per foot or millimetres per metre: pile lengths to diameter units.
double length_to_diameter_factor(const Model& m);

// Cone resistance of sand segment i for the side rules, ksf or kPa: the
// segment's own value, else the CPT profile at segment_top_length, else 2.8 pa
// times the blow count (with the side pa, unlike the tip rules).
double sand_cone_resistance(const Model& m, long i);

// Writes the segment's friction into unit_friction_top_bottom and the plug
// friction into the method's plug column.
void store_end_friction(Model& m, long i, const EndFriction& friction, const EndFriction& plug,
                        MethodIndex method);

// The three side rules that build on the ICP clay rule run this pass over
// every segment: the sand rule for soil type 1 and below, the clay rule
// (which may write the plasticity-index record) for the others; the plug
// column takes the friction itself.
template <class SandRule, class ClayRule>
void run_cpt_segment_pass(Model& m, MethodIndex method, SandRule sand_rule, ClayRule clay_rule) {
    for (long i = 1; i <= m.segment_arrays.segment_count; ++i) {
        const EndFriction f = m.segment_arrays.soil_type(i) <= sand ? sand_rule(m, i) : clay_rule(m, i);
        store_end_friction(m, i, f, f, method);
    }
}

}  // namespace kerop
