// Revised Lambda side capacity: the cumulative capacity at each row comes from
// the depth-averaged stress and strength and a lambda that falls with the
// pile-soil stiffness term; the unit friction follows from its growth.
#include <algorithm>
#include <cmath>

#include "capacity/methods.hpp"
#include "capacity/row_segment.hpp"
#include "capacity/side_friction_frame.hpp"

namespace kerop {
namespace {

constexpr double eps = sp(0.000001f);
constexpr double friction_floor = sp(0.0000001f);

void segment_pass(Model& m) {
    auto& seg = m.segment_arrays;
    auto& p0 = seg.effective_stress_profile;
    auto& lp = m.lambda_work;
    for (long i = 1; i <= seg.segment_count; ++i) {
        // Written back: the tip step of this method sees the 1.0 too.
        if (seg.lateral_earth_pressure(i) == 0.0) seg.lateral_earth_pressure(i) = 1.0;
        lp.segment_strength(i) =
            seg.soil_type(i) == SoilType::sand
                ? seg.lateral_earth_pressure(i) * (p0(2 * i - 1) + p0(2 * i)) / 2 *
                      std::tan(seg.friction_angle(i) / degrees_per_radian)
                : seg.undisturbed_shear_strength(i);
    }
    // Zero friction length: segments whose bottom lies at or above ZFL carry no
    // strength; the segment that ZFL cuts keeps all of it.
    double bottom = 0.0;
    for (long i = 1; i <= seg.segment_count; ++i) {
        bottom += seg.thickness(i);
        const double d = m.pile_geometry.ZFL - bottom;
        if (d < -eps) break;
        lp.segment_strength(i) = 0.0;
        if (std::fabs(d) <= eps) break;
    }
    for (long i = 1; i <= seg.segment_count; ++i) {
        lp.stress_integral(i) = (p0(2 * i - 1) + p0(2 * i)) / 2 * seg.thickness(i);
        lp.strength_integral(i) = lp.segment_strength(i) * seg.thickness(i);
    }
}

// Section area in in2 (English) or mm2 (SI).
double section_area(const PileGeometry& pile, bool english) {
    if (pile.tip_area > sp(0.0001f)) return pile.tip_area * (english ? 144.0 : 1000000.0);
    const double ide = pile.enhanced_end_inner_diameter;
    return sp(0.7853975f) * (pile.OD * pile.OD - ide * ide);
}

double lambda_factor(const Model& m, double z, double p0m, double sm, bool english) {
    const auto& pile = m.pile_geometry;
    // A strength of 0 or less carries no friction (and has no logarithm).
    if (sm <= 0 || z == 0) return 0.0;
    const double c1 = english ? sp(3.14159f) * 1000 : sp(3.14159f) * 1000000;
    const double c2 = english ? sp(0.1f) : sp(2.54f);
    const double stiffness = section_area(pile, english) * c2 * pile.elastic_modulus;
    // A stiffness of 0 or less sends the stiffness term to infinity: lambda's floor.
    if (stiffness <= 0) return sp(0.14f);
    const double pi2 = c1 * pile.OD * z * z * sm / stiffness;
    if (pi2 == 0) return 0.0;
    const bool strong = p0m == 0 || sm / p0m >= sp(0.4f);
    const double lambda = strong ? sp(0.232f) - sp(0.032f) * std::log(pi2)
                                 : sp(0.178f) - sp(0.016f) * std::log(pi2);
    return std::max(lambda, sp(0.14f));
}

}  // namespace

void compute_lambda_side_capacity(Model& m) {
    const bool english = m.english();
    auto& seg = m.segment_arrays;
    const auto& pile = m.pile_geometry;
    const auto& ro = m.run_options;
    auto& rows = m.capacity_rows;
    auto& lp = m.lambda_work;
    auto& q = rows.lambda_cumulative_side_capacity;
    auto& f_row = rows.lambda_unit_side_friction;
    auto& saved = m.method_result_columns.saved_capacity_curves;
    const auto& p0 = seg.effective_stress_profile;

    segment_pass(m);

    const int n = capacity_row_count(m);
    const double perimeter = side_friction_perimeter(m);
    const double side_area = perimeter * pile.length_increment;
    const bool tension = ro.tension();
    // A pile without a perimeter has no side area, so no unit friction.
    auto per_side_area = [&](double force) { return side_area > 0 ? force / side_area : 0.0; };
    rows.penetration(1) = 0.0;

    SegmentCursor cursor{seg};
    // Stress and strength integrals of the segments above the row's segment,
    // summed from the top as the cursor moves down.
    long summed_to = 1;
    double b = 0.0;
    double c = 0.0;
    for (long k = 1; k <= n; ++k) {
        lp.row_friction_limit(k) = seg.max_unit_friction(seg.clamped_segment(k));
        // The vertical depth, also in the stiffness term of a battered pile.
        const double z = static_cast<double>(k - 1) * pile.vertical_increment;
        const RowSegment at = locate_row_segment(cursor, z);
        const long j = at.j;
        const double top = p0(seg.clamped_end(2 * j - 1));
        const double bottom = p0(seg.clamped_end(2 * j));
        const double pz = top + (bottom - top) * at.depth_into / seg.thickness(seg.clamped_segment(j));
        double p0m = (p0(1) + pz) / 2;
        double sm = lp.segment_strength(1);
        if (j < summed_to) {
            summed_to = 1;
            b = 0.0;
            c = 0.0;
        }
        for (; summed_to < j; ++summed_to) {
            b += lp.stress_integral(seg.clamped_segment(summed_to));
            c += lp.strength_integral(seg.clamped_segment(summed_to));
        }
        if (j >= 2) {
            p0m = (b + (top + pz) / 2 * at.depth_into) / z;
            sm = (c + lp.segment_strength(seg.clamped_segment(j)) * at.depth_into) / z;
        }

        const double lambda = lambda_factor(m, z, p0m, sm, english);
        const double qs = lambda * (p0m + 2 * sm) * perimeter * z;
        const double q_above = k == 1 ? 0.0 : q(k - 1);
        double f = per_side_area(qs - q_above);
        if (k >= 2 && f < friction_floor) f = f_row(k - 1);
        f = std::min(lp.row_friction_limit(k), f);
        double qk = q_above + f * side_area;

        if (!tension) {
            f_row(k) = f;
        } else {
            // The next row measures against the scaled value, so the factor is
            // applied once, not compounded.
            qk *= ro.tension_reduction_factor;
            double ft = per_side_area(qk - q_above);
            if (k >= 2 && ft < friction_floor) ft = f_row(k - 1);
            f_row(k) = ft;
        }
        q(k) = qk;
        saved(k, FlagOrder::lambda) = qk;
        if (k + 1 <= max_capacity_rows) rows.penetration(k + 1) = static_cast<double>(k) * pile.vertical_increment;
    }

    double factored = 0.0;
    for (long k = 1; k <= n; ++k) {
        const double increment = k == 1 ? q(1) : q(k) - q(k - 1);
        factored += increment * seg.lrfd_friction_factor(seg.clamped_segment(k));
        rows.factored_side_capacity(k) = factored;
    }
    for (long k = 1; k <= n; ++k) {
        q(k) = rows.factored_side_capacity(k);
        if (ro.reduced_side_friction_flag == 1) saved(k, FlagOrder::lambda) = rows.factored_side_capacity(k);
    }
}

}  // namespace kerop
