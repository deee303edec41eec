// Tip column of the current method: the full-area end bearing averaged over
// 1.5 OD above and below the tip against the coring pipe (annulus plus soil
// plug friction), the plug flags, and the self weight under tension.
#include <algorithm>
#include <cmath>

#include "capacity/api_rules.hpp"
#include "capacity/cpt_profile.hpp"
#include "capacity/methods.hpp"
#include "capacity/segment_cursor.hpp"
#include "capacity/side_friction_frame.hpp"

namespace kerop {
namespace {

// Besides depths, this tolerance serves the soil type test, the cap on the averaged tip force and
// the choice between plugged and coring tip, so a change here moves more than the segment lookup.
constexpr double depth_tolerance = sp(0.000001f);
// Slightly below pi / 4; the factor 1.570795 in the plug friction is twice this value.
constexpr double quarter_pi = sp(0.7853975f);

struct TipContext {
    Model& m;
    bool english;
    double u;          // 12 in/ft or 1000 mm/m
    double area_unit;  // 144 in2/ft2 or 1e6 mm2/m2
    int n;             // segments
    // The count comes from length_increment, while the depth of row k is (k - 1) *
    // vertical_increment.
    int rows;
    MethodIndex method;
};

// The tip step's walkers sum over the segments they pass, so they only move
// down; a segment's height is its bottom less its top.
SegmentCursor tip_cursor(const SegmentArrays& s) { return SegmentCursor{s, SegmentCursor::Height::top_to_bottom}; }

double value_at(const SegmentArrays& s, const SegmentEndColumn& x, SegmentCursor& w, double d) {
    w.advance_to(d);
    const double top = x(s.clamped_end(2 * w.segment() - 1));
    const double bottom = x(s.clamped_end(2 * w.segment()));
    // Fraction of the way from the top to the bottom of the segment.
    const double t = w.height();
    const double fraction = t > 0.0 ? (d - w.above()) / t : 0.0;
    return top + (bottom - top) * fraction;
}

// Where this is true, the plug friction is read from the method's own column, which must be filled
// beforehand; for USACE, segment_pass does that. The two other methods get it from the soil rules
// in compute_plug_friction.
bool has_plug_column(MethodIndex method) { return method != MethodIndex::lambda && method != MethodIndex::general; }

void compute_annulus_tip(const TipContext& c) {
    const PileGeometry& p = c.m.pile_geometry;
    SegmentEndArrays& e = c.m.segment_end_arrays;
    const double ide = p.enhanced_end_inner_diameter;
    const bool cone_at_ends = number(c.method) >= 5 && ide > sp(0.0001f);
    for (long j = 1; j <= 2L * c.n; ++j) {
        double q = e.unit_tip_resistance(j);
        // The bottom end of a segment reads the segment that begins there.
        if (cone_at_ends) q = tip_cone_resistance(c.m, j / 2 + 1, (j / 2) * p.vertical_increment);
        // A given tip_area wins over the diameters and must already be in ft2 or m2, as it is not
        // converted. Otherwise OD 24 in and an inner diameter of 22 in give 0.7854 * (576 - 484) /
        // 144 = 0.50 ft2.
        e.annulus_tip_force(j) = (p.tip_area > sp(0.0001f))
                                     ? q * p.tip_area
                                     : q * quarter_pi * (p.OD * p.OD - ide * ide) / c.area_unit;
    }
}

void compute_plug_friction(const TipContext& c) {
    SegmentArrays& s = c.m.segment_arrays;
    SegmentEndArrays& e = c.m.segment_end_arrays;
    const auto& plug = c.m.method_result_columns.plug_unit_friction;
    const double ide = c.m.pile_geometry.enhanced_end_inner_diameter;
    const bool own_column = has_plug_column(c.method);
    e.cumulative_plug_friction(1) = 0.0;
    for (long i = 1; i <= c.n; ++i) {
        double ft = 0.0;
        double fb = 0.0;
        if (s.soil_type(i) - 1 <= depth_tolerance) {
            const double fmax = s.max_unit_friction(i);
            const double beta = s.lateral_earth_pressure(i) * std::tan((s.friction_angle(i) - 5) / degrees_per_radian);
            ft = std::min(fmax, beta * s.effective_stress_profile(2 * i - 1));
            fb = std::min(fmax, beta * s.effective_stress_profile(2 * i));
            if (own_column) {
                ft = plug(2 * i - 1, c.method);
                fb = plug(2 * i, c.method);
            }
        } else {
            const double floor = sp(1.0E-10f);
            s.effective_stress_profile(2 * i) = std::max(s.effective_stress_profile(2 * i), floor);
            const double psi = std::max(floor, s.undisturbed_shear_strength(i) / s.effective_stress_profile(2 * i));
            double f = api_clay_alpha(psi) * s.remolded_shear_strength(i);
            if (own_column) f = plug(2 * i - 1, c.method);
            ft = fb = f;
        }
        e.current_plug_unit_friction(2 * i - 1) = ft;
        e.current_plug_unit_friction(2 * i) = fb;
        if (i > 1) e.cumulative_plug_friction(2 * i - 1) = e.cumulative_plug_friction(2 * i - 2);
        e.cumulative_plug_friction(2 * i) = e.cumulative_plug_friction(2 * i - 1) +
                                            (s.bottom_depth(i) - s.top_depth(i)) * sp(1.570795f) * ide *
                                                (ft + fb) / c.u;
    }
}

void combine_annulus_and_plug(const TipContext& c) {
    SegmentEndArrays& e = c.m.segment_end_arrays;
    for (long j = 1; j <= 2L * c.n; ++j) {
        if (c.m.run_options.plug() == PlugCondition::unplugged) e.cumulative_plug_friction(j) = 0.0;  // unplugged
        e.annulus_plus_plug_force(j) = e.annulus_tip_force(j) + e.cumulative_plug_friction(j);
    }
}

void plug_capacity_at_rows(const TipContext& c) {
    const SegmentArrays& s = c.m.segment_arrays;
    const SegmentEndArrays& e = c.m.segment_end_arrays;
    const PileGeometry& p = c.m.pile_geometry;
    SegmentCursor at_row = tip_cursor(s);
    SegmentCursor above_end = tip_cursor(s);
    for (int k = 1; k <= c.rows; ++k) {
        const double z = (k - 1) * p.vertical_increment;
        const double a = value_at(s, e.annulus_plus_plug_force, at_row, z);
        const double d = z - p.enhanced_end_length;
        const double plug_above = (k == 1 || d <= depth_tolerance) ? 0.0
                                                                    : value_at(s, e.cumulative_plug_friction, above_end, d);
        c.m.capacity_core_work.plug_tip_force(k) = a - plug_above;
    }
}

// Integrals over depth from the ground surface of the full tip force (linear
// within a segment) and of the limit force (constant within a segment).
struct WindowIntegral {
    const SegmentArrays& s;
    const SegmentEndColumn& full;
    double tip_area;
    SegmentCursor walker = tip_cursor(s);
    double full_sum = 0.0;
    double limit_sum = 0.0;

    void at(double d, double& f, double& g) {
        walker.advance_to(d, [&](long j, double t) {
            full_sum += (full(s.clamped_end(2 * j - 1)) + full(s.clamped_end(2 * j))) / 2 * t;
            limit_sum += s.max_unit_bearing(s.clamped_segment(j)) * tip_area * t;
        });
        const long j = walker.segment();
        const double t = walker.height();
        const double x = d - walker.above();
        const double a = full(s.clamped_end(2 * j - 1));
        const double b = full(s.clamped_end(2 * j));
        f = full_sum + a * x + (t > 0.0 ? (b - a) * x * x / (2 * t) : 0.0);
        g = limit_sum + s.max_unit_bearing(s.clamped_segment(j)) * tip_area * x;
    }
};

// The segment thicknesses that the side-friction rows of the methods after
// this step read.
void record_segment_thicknesses(const TipContext& c) {
    SegmentArrays& s = c.m.segment_arrays;
    for (long i = 1; i <= c.n; ++i) s.thickness(i) = s.bottom_depth(i) - s.top_depth(i);
}

void average_full_tip(const TipContext& c) {
    const SegmentArrays& s = c.m.segment_arrays;
    SegmentEndArrays& e = c.m.segment_end_arrays;
    const PileGeometry& p = c.m.pile_geometry;
    CapacityCoreWork& w = c.m.capacity_core_work;

    double dt = p.OD / c.u;
    if (p.taper_angle > 0) dt -= 2 * (p.PSL + p.TL) * std::tan(p.taper_angle * radians_per_degree);
    const double at = (p.tip_area > sp(0.0001f)) ? p.tip_area : quarter_pi * dt * dt;

    for (long j = 1; j <= 2L * c.n; ++j) {
        e.full_tip_force(j) = e.unit_tip_resistance(j) * at;
        if (c.method == MethodIndex::icp_mtd) e.full_tip_force(j) = std::max(e.full_tip_force(j), e.annulus_tip_force(j));
    }

    const double h = 1.5 * p.OD / c.u;
    const double window = 3 * p.OD / c.u;
    WindowIntegral lower{s, e.full_tip_force, at};
    WindowIntegral upper{s, e.full_tip_force, at};
    for (int k = 1; k <= c.rows; ++k) {
        const double z = (k - 1) * p.vertical_increment;
        const double dl = z - h;
        double fl = 0.0;
        double gl = 0.0;
        if (dl >= sp(0.0001f)) lower.at(dl, fl, gl);  // else the window is cut at the surface
        double fu = 0.0;
        double gu = 0.0;
        upper.at(z + h, fu, gu);
        // The divisor is the whole window, also where the surface cuts it. A
        // pile without a diameter has no tip.
        double q = window > 0.0 ? (fu - fl) / window : 0.0;
        const double q_limit = window > 0.0 ? (gu - gl) / window : 0.0;
        if (q - q_limit > depth_tolerance) q = q_limit;
        w.averaged_tip_force(k) = q;
    }
}

// Self weight of the pile at row depth z, less buoyancy below the water table.
double self_weight(const TipContext& c, double z, double wt) {
    const PileGeometry& p = c.m.pile_geometry;
    double gamma = 0.0;
    switch (p.type()) {
        case PileType::timber: gamma = c.english ? sp(0.05f) : sp(7.8543506f); break;
        case PileType::precast_concrete: gamma = c.english ? sp(0.15f) : sp(23.563051f); break;
        default: gamma = c.english ? sp(0.49f) : sp(76.97263f); break;   // steel
    }
    const double gw = c.english ? sp(0.0624f) : sp(9.8f);
    const double a = (p.cross_section_area > sp(0.000001f))
                         ? (c.english ? p.cross_section_area / 144 : p.cross_section_area)
                         : quarter_pi * (p.OD * p.OD - p.ID * p.ID) / c.area_unit;
    const double af = quarter_pi * p.OD * p.OD / c.area_unit;
    double w = 0.0;
    const PileType type = p.type();
    const bool closed_section = (type == PileType::steel_pipe && p.end() == PileEnd::closed) ||
                                type == PileType::raymond_step_taper || type == PileType::raymond_uniform_taper ||
                                type == PileType::monotube_taper;
    if (z <= wt) {
        w = gamma * a * z;
    } else if (closed_section && p.cross_section_area > sp(0.00001f)) {
        // The full section displaces water; the result can be negative.
        w = gamma * a * z - gw * af * (z - wt);
    } else {
        w = gamma * a * wt + (gamma - gw) * a * (z - wt);
    }
    return w + gamma * a * p.PSL;
}

// The self weight takes a water table above 1 ft or m at 0.1, and the
// shallower table stays for the rest of the run.
void raise_shallow_water_table(const TipContext& c) {
    double& wt = c.m.soil_point_table.water_table_depth;
    if (wt < 1.0) wt = sp(0.1f);
}

void choose_tip(const TipContext& c) {
    Model& m = c.m;
    const PileGeometry& p = m.pile_geometry;
    const RunOptions& o = m.run_options;
    CapacityRows& r = m.capacity_rows;
    const CapacityCoreWork& w = m.capacity_core_work;
    const double wt = m.soil_point_table.water_table_depth;

    const bool closed = p.ID < sp(1.0E-10f) || p.end() == PileEnd::closed;
    const bool enhanced_end_closed_at_tip =
        p.enhanced_end_inner_diameter < sp(0.0001f) && p.enhanced_end_length > sp(0.0001f);
    for (int k = 1; k <= c.rows; ++k) {
        const double plug_tip = w.plug_tip_force(k);
        const double full_tip = w.averaged_tip_force(k);
        double tip = full_tip;
        int flag = 1;
        if (!closed && o.plug() == PlugCondition::unplugged) {
            tip = plug_tip;
            flag = 2;
        } else if (!closed && o.plug() != PlugCondition::plugged && plug_tip - full_tip <= depth_tolerance) {
            tip = plug_tip;
            flag = enhanced_end_closed_at_tip ? 1 : 2;
        }
        // Under tension the flag stays as the compression values chose it.
        if (o.tension()) tip = self_weight(c, (k - 1) * p.vertical_increment, wt);
        r.tip_capacity(k) = tip;
        if (c.method == MethodIndex::fhwa) r.fhwa_tip_capacity(k) = tip;
        if (c.method == MethodIndex::usace) r.usace_tip_capacity(k) = tip;
        if (c.method == MethodIndex::general) r.general_tip_capacity(k) = tip;
        m.method_result_columns.plug_flag(k, c.method) = flag;
    }
}

}  // namespace

void compute_tip_column(Model& m) {
    compute_unit_end_bearing(m);
    const bool english = m.english();
    const TipContext c{m,
                       english,
                       english ? 12.0 : 1000.0,
                       english ? 144.0 : 1000000.0,
                       m.segment_arrays.segment_count,
                       capacity_row_count(m),
                       m.run_state.method_index};
    compute_annulus_tip(c);
    compute_plug_friction(c);
    combine_annulus_and_plug(c);
    plug_capacity_at_rows(c);
    record_segment_thicknesses(c);
    average_full_tip(c);
    raise_shallow_water_table(c);
    choose_tip(c);
}

}  // namespace kerop
