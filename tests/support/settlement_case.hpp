// Small load-settlement cases built by hand: capacity rows as the hand-over
// leaves them, a few soil points and a plain pipe pile.
#pragma once
#include <functional>
#include <memory>

#include "model/model.hpp"

namespace kerop::testing {

struct SettlementCase {
    std::unique_ptr<Model> owner = std::make_unique<Model>();
    Model& m = *owner;

    // English: OD, ID in in, TL in ft, E in psi. SI: mm, m, kPa.
    explicit SettlementCase(bool english, double od = 12, double id = 11, double tl = 10,
                            double modulus = 29000000) {
        m.run_options.unit_system = english ? 1 : 2;
        m.run_options.print_interval = 1;
        m.run_options.load_transfer_method = 1;
        m.pile_geometry.OD = od;
        m.pile_geometry.ID = id;
        m.pile_geometry.TL = tl;
        m.pile_geometry.elastic_modulus = modulus;
    }
    // Rows every `increment` down the embedded length, all printed; friction
    // (ksf / kPa) as a function of the length, the tip (kip / kN) at every row.
    SettlementCase& rows(double increment, const std::function<double(double)>& friction, double tip) {
        CapacityRows& r = m.capacity_rows;
        r.penetration_count = static_cast<int>(m.pile_geometry.TL / increment + 1.0E-6) + 1;
        r.printed_row_count = r.penetration_count;
        for (int k = 1; k <= r.penetration_count; ++k) {
            r.penetration(k) = (k - 1) * increment;
            r.limited_unit_side_friction(k) = friction(r.penetration(k));
            r.tip_capacity(k) = tip;
        }
        return *this;
    }
    SettlementCase& point(double depth, int soil_type, double friction_angle) {
        SoilPointTable& t = m.soil_point_table;
        const int j = ++t.soil_point_count;
        t.soil_point_depth(j) = depth;
        t.soil_table(j, col_soil_type) = soil_type;
        t.soil_table(j, col_friction_angle) = friction_angle;
        return *this;
    }
};

}  // namespace kerop::testing
