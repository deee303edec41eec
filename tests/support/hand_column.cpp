/*
 * The constructor allocates an empty model and its run files, then sets the run options and pile
 * geometry. Each add() call appends one segment below the last, taking its thickness from the
 * length increment stored by the constructor, and returns the column so that calls can be chained.
 */
#include "support/hand_column.hpp"

namespace kerop::testing {

HandColumn::HandColumn(bool english, double od, double ide, double tl, double length_increment)
    : model_(std::make_unique<Model>()), files_(std::make_unique<textio::RunFiles>()) {
    Model& m = *model_;
    m.run_options.unit_system = english ? 1 : 2;
    m.run_options.loading_type = 2;
    m.run_options.tension_reduction_factor = 1.0;
    m.run_options.reduced_side_friction_flag = 0;
    PileGeometry& g = m.pile_geometry;
    g.pile_type = 1;
    g.OD = od;
    g.ID = ide;
    g.enhanced_end_inner_diameter = ide;
    g.TL = tl;
    g.ZFL = 0.0;
    g.length_increment = length_increment;
    g.vertical_increment = length_increment;
}

HandColumn& HandColumn::add(const HandSegment& h) {
    SegmentArrays& s = model_->segment_arrays;
    // Segments count from 1, so the raised count is also the new index: with an increment of 10
    // the second call gets i = 2, depths 10 to 20 and stress slots 3 (top) and 4 (bottom).
    const long i = ++s.segment_count;
    const double dz = model_->pile_geometry.length_increment;
    s.top_depth(i) = (i - 1) * dz;
    s.bottom_depth(i) = i * dz;
    s.thickness(i) = dz;
    s.soil_type(i) = h.soil_type;
    s.undisturbed_shear_strength(i) = h.su;
    s.remolded_shear_strength(i) = h.su_remolded;
    s.blow_count_or_stress_ratio(i) = h.blow_count_or_ysr;
    s.plasticity_index(i) = h.plasticity_index;
    s.cone_resistance(i) = h.cone_resistance;
    s.friction_angle(i) = h.friction_angle;
    s.effective_stress_profile(2 * i - 1) = h.p0_top;
    s.effective_stress_profile(2 * i) = h.p0_bottom;
    s.lrfd_friction_factor(i) = 1.0;
    s.lrfd_bearing_factor(i) = 1.0;
    s.max_unit_friction(i) = no_limit;
    s.max_unit_bearing(i) = no_limit;
    return *this;
}

}  // namespace kerop::testing
