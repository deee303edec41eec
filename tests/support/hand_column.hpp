// A column of equal segments written straight into the records, for rules whose
// worked examples give the segment values themselves (end stresses, cone
// resistance) rather than a soil profile.
//
//   HandColumn c(false, 914, 864, 10, 10);   // SI, OD, IDe, TL, increment
//   c.add(clay_segment).add(clay_segment);      // segment i spans (i-1) to i increments
//   Model& m = c.model();
//
// Vertical pile, steel pipe, compression, ZFL 0, LRFD factors 1, unfactored
// saved curves, no CPT profile.
#pragma once
#include <memory>

#include "model/model.hpp"
#include "textio/run_files.hpp"

namespace kerop::testing {

struct HandSegment {
    int soil_type = sand;
    double su = 0.0, su_remolded = 0.0;
    double blow_count_or_ysr = 0.0;
    double plasticity_index = 0.0;
    double cone_resistance = 0.0;  // psf / kPa
    double friction_angle = 0.0;
    double p0_top = 0.0, p0_bottom = 0.0;
};

// The sand segment of the worked examples of ICP/MTD, FUGRO and UWA (SI).
inline HandSegment example_sand() {
    HandSegment s;
    s.soil_type = sand;
    s.cone_resistance = 10000;
    s.friction_angle = 35;
    s.p0_top = 100;
    s.p0_bottom = 110;
    return s;
}

class HandColumn {
public:
    HandColumn(bool english, double od, double ide, double tl, double length_increment);
    HandColumn& add(const HandSegment& segment);
    Model& model() { return *model_; }
    textio::RunFiles& files() { return *files_; }
    std::string report() const { return files_->report.text(); }

private:
    std::unique_ptr<Model> model_;
    std::unique_ptr<textio::RunFiles> files_;
};

}  // namespace kerop::testing
