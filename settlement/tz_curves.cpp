#include "settlement/tz_curves.hpp"

#include <array>

namespace kerop {

namespace {

using Ratios = std::array<double, tz_points>;

// Fractions of OD: the peak comes at 0.01 OD, or 0.24 in for OD 24 in, and then drops to 0.9 of
// itself.
constexpr Ratios general_clay_movement{0, sp(0.0016f), sp(0.0031f), sp(0.0057f), sp(0.008f),
                                       sp(0.01f), sp(0.02f), sp(0.03f), sp(0.05f), sp(0.2f)};
constexpr Ratios general_clay_transfer{0, sp(0.3f), 0.5, 0.75, sp(0.9f), 1, sp(0.9f), sp(0.9f), sp(0.9f), sp(0.9f)};

// Movements in inches of the USACE shapes, clay and sand alike.
constexpr Ratios usace_movement_in{0, sp(0.01f), sp(0.02f), sp(0.04f), sp(0.06f),
                                   sp(0.08f), sp(0.12f), sp(0.16f), 0.5, 10};
constexpr Ratios usace_clay_transfer{0, sp(0.18f), sp(0.38f), sp(0.79f), sp(0.97f),
                                     1, sp(0.97f), sp(0.93f), sp(0.93f), sp(0.93f)};

constexpr Ratios general_sand_movement_in{0, sp(0.01f), sp(0.02f), sp(0.04f), sp(0.06f),
                                          sp(0.08f), sp(0.09f), sp(0.1f), 0.5, 2};
constexpr Ratios general_sand_transfer{0, sp(0.1f), sp(0.2f), sp(0.4f), sp(0.6f),
                                       sp(0.8f), sp(0.9f), 1, 1, 1};

bool usace_shape(const Model& m) { return m.run_options.load_transfer_method == 2; }

// Movements given in inches, held in metres in SI runs.
double run_movement(const Model& m, double inches) { return m.english() ? inches : inches / inches_per_metre; }

void fill_scaled(TzCurve& c, const Ratios& movement, double movement_scale, const Ratios& transfer,
                 double peak) {
    for (int p = 1; p <= tz_points; ++p) {
        c.tz_movement(p) = movement[p - 1] * movement_scale;
        c.tz_transfer(p) = peak * transfer[p - 1];
    }
}

}  // namespace

// Ramps join flat steps, so the stiffness has no real jump: 30 degrees gives 6000 + 1333.3 x 2 =
// 8666.6, and 31 to 32 stays at 10000.
double usace_sand_stiffness(double phi) {
    constexpr double slope = sp(1333.3f);  // psf per in per degree
    if (phi <= 28) return 6000;
    if (phi <= 31) return 6000 + slope * (phi - 28);
    if (phi <= 32) return 10000;
    if (phi <= 34) return 10000 + slope * (phi - 32);
    if (phi <= 35) return 14000;
    if (phi <= 38) return 14000 + slope * (phi - 35);
    return 18000;
}

void make_clay_tz_curve(Model& m, const int& n) {
    TzNode& node = m.settlement.tz_node(n);
    const double f = node.peak_unit_friction;
    if (!usace_shape(m)) {
        fill_scaled(node.tz_curve, general_clay_movement, m.pile_geometry.OD, general_clay_transfer, f);
        return;
    }
    fill_scaled(node.tz_curve, usace_movement_in, 1.0, usace_clay_transfer, f);
    // Replaces the inches just stored with the run's unit; the general shape needs no such step,
    // as its movements scale with OD.
    for (int p = 1; p <= tz_points; ++p) node.tz_curve.tz_movement(p) = run_movement(m, usace_movement_in[p - 1]);
}

void make_sand_tz_curve(Model& m, const int& n) {
    TzNode& node = m.settlement.tz_node(n);
    const double f = node.peak_unit_friction;
    TzCurve& c = node.tz_curve;
    if (!usace_shape(m)) {
        fill_scaled(c, general_sand_movement_in, 1.0, general_sand_transfer, f);
        for (int p = 1; p <= tz_points; ++p) c.tz_movement(p) = run_movement(m, general_sand_movement_in[p - 1]);
        return;
    }
    // A hyperbola in psf and inches.
    const double psf_per_unit = m.english() ? 144 : sp(20.89f);
    const double tmax = f * psf_per_unit;
    const double k = usace_sand_stiffness(node.node_friction_angle);
    for (int p = 1; p <= tz_points; ++p) {
        const double z = usace_movement_in[p - 1];
        // Starts at slope k and nears tmax without reaching it: a 5 psi peak is 720 psf, and with
        // k 10000 a movement of 0.08 in gives 379 psf, or 2.63 psi. A zero or negative peak gives
        // a curve of zeros instead of a division by zero.
        const double t = tmax > sp(1.0E-9f) ? z / (z / tmax + 1 / k) : 0.0;
        c.tz_transfer(p) = t / psf_per_unit;
        c.tz_movement(p) = run_movement(m, z);
    }
}

}  // namespace kerop
