// Builds a Model whose soil column is ready for the capacity methods, so a test
// states only the soil and pile values that matter to it.
//
//   SoilFixture f = SoilFixture::uniform_clay(true, 1.2, 60);   // English, su 1.2 ksf, 60 pcf
//   f.pile(24, 23, 60, 1).batter_degrees(10);
//   Model& m = f.build();          // segment_setup + one soil_discretisation
//
// Values are given as the records hold them after the reader: English runs in
// ft, in, pcf and ksf (user unit friction and bearing in psf), SI runs in m,
// mm, kN/m3 and kPa; each point is stored through the reader's own routine and
// columns 11 and 12 through the working inputs'. TL is the length below
// ground; the batter is given in degrees and stored in radians. Defaults: a steel pipe (type 1),
// open end, E 29000000 psi / 200000000 kPa, cross-section area of the ring,
// print interval 1, tension factor 1, compression, critical-depth option 0,
// every method selected, no CPT.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "model/model.hpp"

namespace kerop::testing {

// One soil point: its depth and soil columns 1 to 17 by name.
struct FixturePoint {
    double depth = 0.0;
    int soil_type = sand;
    double earth_pressure = 0.0;       // column 2
    double unit_weight = 0.0;          // column 3, effective (pcf / kN/m3)
    double friction_angle = 0.0;       // column 4, degrees
    double bearing_factor = 0.0;       // column 5
    double max_friction = 0.0;         // column 6 (ksf / kPa), 0 = no limit
    double max_bearing = 0.0;          // column 7 (ksf / kPa), 0 = no limit
    double su = 0.0;                   // column 8 (ksf / kPa)
    double su_remolded = 0.0;          // column 9 (ksf / kPa); none for sand, as the reader leaves it
    double blow_count_or_ysr = 0.0;    // column 10: blow count (sand), yield stress ratio (clay)
    double plasticity_index = 0.0;     // column 11, kept only with cpt_flag 1
    double cone_resistance = 0.0;      // column 12 (psf / kPa), kept only with cpt_flag 1
    double user_skin_friction = 0.0;   // column 13 (psf / kPa)
    double user_end_bearing = 0.0;     // column 14 (psf / kPa)
    double lrfd_friction = 1.0;        // column 15
    double lrfd_bearing = 1.0;         // column 16
    double override_value = 0.0;       // column 17
};

// A layer of constant soil: two points of the same values at its top and
// bottom, so neighbouring layers meet in a sharp boundary.
struct FixtureLayer {
    double thickness = 0.0;
    FixturePoint soil;  // its depth is ignored
};

// Clay of undrained strength su (remoulded the same) and sand of friction
// angle phi, in soil of 60 pcf unless given; every other column as above.
FixturePoint clay_point(double depth, double su, double unit_weight = 60);
FixturePoint sand_point(double depth, double phi, double unit_weight = 60);
// A clay layer of 60 pcf with a limit on its unit friction (0 = none).
FixtureLayer clay_layer(double thickness, double su, double max_friction = 0.0);

class SoilFixture {
public:
    // Uniform soil from 0 to depth (default 100 ft / 30 m).
    static SoilFixture uniform_clay(bool english, double su, double unit_weight, double depth = 0.0);
    static SoilFixture uniform_sand(bool english, double friction_angle, double unit_weight,
                                    double blow_count = 0.0, double depth = 0.0);
    // Layers from the surface down; the profile ends at the last layer's bottom.
    static SoilFixture layered(bool english, std::vector<FixtureLayer> layers);
    // Soil points as given; profile_depth may reach below the last one.
    static SoilFixture points(bool english, std::vector<FixturePoint> points, double profile_depth);

    // OD and ID in in / mm, TL below ground and the length increment in ft / m.
    // Default 24 in, 23 in, 60 ft, 1 ft (SI: 600 mm, 575 mm, 18 m, 0.3 m).
    SoilFixture& pile(double od, double id, double tl, double length_increment);
    SoilFixture& batter_degrees(double degrees);
    // CPT switch 1 keeps columns 11 and 12 as given; 0 (default) puts the
    // user unit values / 1000 there in English runs, as the reader does.
    SoilFixture& cpt_flag(int flag);
    // Any other change to the records before the column is built.
    SoilFixture& with(std::function<void(Model&)> change);

    // Fills the records, runs segment_setup's checks (a stop fails the test)
    // and state changes, then one soil_discretisation. Call once.
    Model& build();
    // The records as filled, before segment_setup (for tests of the setup itself).
    Model& fill();
    Model& model() { return *model_; }

private:
    SoilFixture(bool english, std::vector<FixturePoint> points, double profile_depth);
    bool english_;
    std::vector<FixturePoint> points_;
    double profile_depth_;
    double od_, id_, tl_, length_increment_;
    double batter_degrees_ = 0.0;
    int cpt_flag_ = 0;
    std::vector<std::function<void(Model&)>> changes_;
    std::unique_ptr<Model> model_;
};

}  // namespace kerop::testing
