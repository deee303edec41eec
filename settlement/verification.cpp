// T-z curves at the depths the user lists, built as the march nodes are, so the
// user sees the curves the load-transfer analysis works with.
#include "settlement/nodes.hpp"
#include "settlement/settlement.hpp"

namespace kerop {

namespace {

void write_banner(textio::RunFiles& files) {
    files.report.write(
        "(/, /, 16X, \"*************************************************\", /, "
        "16X, \"* COMPUTE INTERNALLY-GENERATED LOAD-TRANSFER    *\", /, "
        "16X, \"* (t-z) CURVES FOR VERIFICATION                 *\", /, "
        "16X, \"*************************************************\", /, /)");
}

// Between the ground surface and the deepest soil point, both included.
bool depth_in_soil_range(const Model& m, double depth) {
    const SoilPointTable& t = m.soil_point_table;
    if (t.soil_point_count < 1) return false;
    return depth >= 0 && depth <= t.soil_point_depth(t.soil_point_count);
}

// Node i at depth d (ft / m) below ground: soil and friction of that depth.
void make_verification_node(Model& m, const SoilAtDepthLookup& soil_at, const UnitFrictionLookup& rows, int i,
                            double d) {
    TzNode& node = m.settlement.tz_node(i);
    const NodeSoil soil = soil_at.at_depth(d);
    node.soil_kind = soil.soil_kind;
    node.node_friction_angle = soil.friction_angle;
    const double friction = rows.at_length(d);
    node.peak_unit_friction = m.english() ? friction * 1000 / 144 : friction;  // ksf to psi
    make_node_tz_curve(m, i);
}

// A curve for every listed depth within the soil range, as node i of depth i.
void make_verification_nodes(Model& m) {
    const RunOptions& o = m.run_options;
    const int count = o.verification_depth_count;
    check_count("VERIFICATION DEPTHS", count, max_verification_depths);
    set_unit_labels(o.unit_system, m.unit_labels);
    int in_range = 0;
    const SoilAtDepthLookup soil_at(m);
    const UnitFrictionLookup rows(m.capacity_rows);
    for (int i = 1; i <= count; ++i) {
        if (!depth_in_soil_range(m, o.verification_depths(i))) continue;
        ++in_range;
        make_verification_node(m, soil_at, rows, i, o.verification_depths(i));
    }
    m.settlement.verification_curve_count = in_range;
}

// The banner and the curve table to the report; the curves within the soil
// range, after their count, to the plot data file.
void write_verification_curves(const Model& m, textio::RunFiles& files) {
    const RunOptions& o = m.run_options;
    write_banner(files);
    write_tz_curve_heading(m, files);
    files.plot.write_free({m.settlement.verification_curve_count});
    for (int i = 1; i <= o.verification_depth_count; ++i) {
        const double d = o.verification_depths(i);
        files.report.write("(8X, I5, I11, E16.4)", i, tz_points, d);
        if (!depth_in_soil_range(m, d)) {
            files.report.write("(15X, \"CURVE NOT PRINTED SINCE DEPTH OUTSIDE SOIL RANGE\")");
            continue;
        }
        files.plot.write("(8X, I5, I11, E16.4)", i, tz_points, d);
        write_tz_curve_points(m.settlement.tz_node(i), files);
    }
}

}  // namespace

void make_verification_tz_curves(Model& m, textio::RunFiles& files) {
    make_verification_nodes(m);
    write_verification_curves(m, files);
}

}  // namespace kerop
