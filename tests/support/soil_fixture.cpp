#include "support/soil_fixture.hpp"

#include <gtest/gtest.h>

#include <utility>

#include "driver/soil_setup.hpp"
#include "driver/stages.hpp"

namespace kerop::testing {
namespace {

// A depth of zero or less counts as not given.
double default_depth(bool english, double depth) { return depth > 0 ? depth : (english ? 100.0 : 30.0); }

// Stores one point the way the reader (sand blow count to column 10, psf to
// ksf, no-limit defaults) and the echo (columns 11 and 12) leave it.
void store_point(Model& m, int i, const FixturePoint& p, bool english) {
    SoilPointTable& t = m.soil_point_table;
    t.soil_point_depth(i) = p.depth;
    // The entries follow soil columns 1 to 17, because values[c - 1] goes to column c; inserting
    // or moving one shifts those after it into the wrong column.
    const double values[soil_columns] = {
        static_cast<double>(p.soil_type), p.earth_pressure, p.unit_weight, p.friction_angle,
        p.bearing_factor, p.max_friction, p.max_bearing, p.su, p.su_remolded, p.blow_count_or_ysr,
        p.plasticity_index, p.cone_resistance, p.user_skin_friction, p.user_end_bearing,
        p.lrfd_friction, p.lrfd_bearing, p.override_value};
    for (int c = 1; c <= soil_columns; ++c) t.soil_table(i, c) = values[c - 1];
    // The backup is taken before the English branch below overwrites both columns, so it keeps the
    // plasticity index and cone resistance as given.
    t.cpt_input_backup(i, 1) = p.plasticity_index;
    t.cpt_input_backup(i, 2) = p.cone_resistance;
    // Columns 13 and 14 keep their psf values here; for example a user skin friction of 500 psf
    // stays 500 in its own column and appears as 0.5 in column 11.
    if (english && m.run_options.cpt_flag == 0) {
        t.soil_table(i, col_plasticity_index) = p.user_skin_friction / 1000;
        t.soil_table(i, col_cone_resistance) = p.user_end_bearing / 1000;
    }
    // A limit left at 0 falls under this tolerance and is replaced by no_limit, with the flag
    // recording that none was given; stored as 0 it would read as a real limit of zero.
    if (t.soil_table(i, col_max_unit_friction) < sp(1.0E-10f)) {
        t.unlimited_friction_flag(i) = 1;
        t.soil_table(i, col_max_unit_friction) = no_limit;
    }
    if (t.soil_table(i, col_max_unit_bearing) < sp(1.0E-10f)) {
        t.unlimited_bearing_flag(i) = 1;
        t.soil_table(i, col_max_unit_bearing) = no_limit;
    }
    // The first point lighter than this threshold fixes the water table; later ones find the depth
    // already below 99999 and leave it alone. English points at 0 and 20 ft with 120 pcf, then one
    // at 20 ft with 60 pcf, give a water table of 20 ft.
    const double water = english ? 75.0 : 12.0;
    if (t.water_table_depth >= 99999 && p.unit_weight < water) t.water_table_depth = p.depth;
}

}  // namespace

SoilFixture::SoilFixture(bool english, std::vector<FixturePoint> points, double profile_depth)
    : english_(english), points_(std::move(points)), profile_depth_(profile_depth),
      od_(english ? 24.0 : 600.0), id_(english ? 23.0 : 575.0), tl_(english ? 60.0 : 18.0),
      length_increment_(english ? 1.0 : 0.3), model_(std::make_unique<Model>()) {}

SoilFixture SoilFixture::uniform_clay(bool english, double su, double unit_weight, double depth) {
    FixtureLayer layer;
    layer.thickness = default_depth(english, depth);
    layer.soil.soil_type = clay;
    layer.soil.su = su;
    layer.soil.su_remolded = su;
    layer.soil.unit_weight = unit_weight;
    return layered(english, {layer});
}

SoilFixture SoilFixture::uniform_sand(bool english, double friction_angle, double unit_weight,
                                      double blow_count, double depth) {
    FixtureLayer layer;
    layer.thickness = default_depth(english, depth);
    layer.soil.soil_type = sand;
    layer.soil.friction_angle = friction_angle;
    layer.soil.unit_weight = unit_weight;
    layer.soil.blow_count_or_ysr = blow_count;
    return layered(english, {layer});
}

SoilFixture SoilFixture::layered(bool english, std::vector<FixtureLayer> layers) {
    std::vector<FixturePoint> list;
    double depth = 0.0;
    // Two layers of 10 give points at depths 0, 10, 10 and 20, where the two at 10 carry different
    // soils. The running depth ends at 20 and becomes the profile depth.
    for (const FixtureLayer& layer : layers) {
        FixturePoint p = layer.soil;
        p.depth = depth;
        list.push_back(p);
        depth += layer.thickness;
        p.depth = depth;
        list.push_back(p);
    }
    return SoilFixture(english, std::move(list), depth);
}

SoilFixture SoilFixture::points(bool english, std::vector<FixturePoint> points, double profile_depth) {
    return SoilFixture(english, std::move(points), profile_depth);
}

SoilFixture& SoilFixture::pile(double od, double id, double tl, double length_increment) {
    od_ = od;
    id_ = id;
    tl_ = tl;
    length_increment_ = length_increment;
    return *this;
}

SoilFixture& SoilFixture::batter_degrees(double degrees) {
    batter_degrees_ = degrees;
    return *this;
}

SoilFixture& SoilFixture::cpt_flag(int flag) {
    cpt_flag_ = flag;
    return *this;
}

SoilFixture& SoilFixture::with(std::function<void(Model&)> change) {
    changes_.push_back(std::move(change));
    return *this;
}

Model& SoilFixture::fill() {
    Model& m = *model_;
    RunOptions& o = m.run_options;
    o.unit_system = english_ ? 1 : 2;
    o.print_interval = 1;
    for (int i = 1; i <= 9; ++i) o.method_flags(static_cast<FlagOrder>(i)) = 1;
    o.load_transfer_method = 1;
    o.loading_type = 0;
    o.tension_reduction_factor = 1.0;
    o.critical_depth_option = 0;
    o.cpt_flag = cpt_flag_;
    set_unit_labels(o.unit_system, m.unit_labels);

    PileGeometry& g = m.pile_geometry;
    g.pile_type = 1;
    g.pile_end_condition = 0;
    g.OD = od_;
    g.ID = id_;
    g.TL = tl_;
    g.enhanced_end_length = tl_ - sp(1.0E-7f);
    g.enhanced_end_inner_diameter = id_;
    g.batter_angle = batter_degrees_ * sp(3.1415927f) / 180;
    g.elastic_modulus = english_ ? 29000000.0 : 200000000.0;
    g.length_increment = length_increment_;
    g.area_option = 0;
    const double ring = sp(0.7854f) * (od_ * od_ - id_ * id_);
    g.cross_section_area = english_ ? ring : ring / 1000 / 1000;
    g.cross_section_area_input = 0.0;

    SoilPointTable& t = m.soil_point_table;
    t.soil_point_count = static_cast<int>(points_.size());
    t.soil_profile_depth = profile_depth_;
    t.water_table_depth = 99999;
    for (int i = 1; i <= t.soil_point_count; ++i) store_point(m, i, points_[i - 1], english_);

    for (const auto& change : changes_) change(m);
    return m;
}

Model& SoilFixture::build() {
    Model& m = fill();
    if (const auto stop = find_setup_stop(m)) {
        // ADD_FAILURE records the failure without returning, which lets this function still hand
        // back a reference; the model then has no segment column.
        ADD_FAILURE() << "the fixture's column stops the run: " << stop->layout;
        return m;
    }
    prepare_segment_column(m);
    soil_discretisation(m);
    return m;
}

}  // namespace kerop::testing
