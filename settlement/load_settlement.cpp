#include "settlement/load_settlement.hpp"

#include "settlement/march.hpp"
#include "settlement/nodes.hpp"
#include "settlement/settlement.hpp"
#include "settlement/tip_curve.hpp"

namespace kerop {

namespace {

void write_closing_notes(const Model& m, textio::RunFiles& files) {
    files.report.write(
        "(/, /, 12X, \"NOTES:\", /, 12X, \"- AN ASTERISK IS PLACED IN THE END-BEARING COLUMN\", /, "
        "12X, \"  IF THE TIP RESISTANCE IS CONTROLLED BY THE FRICTION\", /, "
        "12X, \"  OF SOIL PLUG INSIDE AN OPEN-ENDED PIPE PILE.\", /)");
    if (m.run_options.tension())
        files.report.write(
            "(/, 12X, \"- A NEGATIVE SELF-WEIGHT VALUE IS DUE TO THE\", /, 12X, \"  BOUYANCY EFFECT.\", /)");
}

void write_banner(textio::RunFiles& files) {
    files.report.write(
        "(/, /, 16X, \"*************************************************\", /, "
        "16X, \"* COMPUTE LOAD-DISTRIBUTION AND LOAD-SETTLEMENT *\", /, "
        "16X, \"* CURVES FOR AXIAL LOADING                      *\", /, "
        "16X, \"*************************************************\", /, /)");
}

void write_result_table(const Model& m, textio::RunFiles& files) {
    const UnitLabels& u = m.unit_labels;
    files.report.write("(/, /, /, 22X, \"LOAD VERSUS SETTLEMENT CURVE\", /, 22X, \"****************************\")");
    files.report.write("(/, /, /, 8X, \"TOP  LOAD     TOP MOVEMENT       TIP  LOAD \", 5X, \"TIP MOVEMENT\")");
    const char* units = "(11X, A3, 13X, A3, 14X, A3, 12X, A3)";
    if (m.english()) files.report.write(units, u.force_label, u.diameter_label, u.force_label, u.diameter_label);
    else files.report.write(units, u.force_label, u.length_label, u.force_label, u.length_label);
    // Loads are held in pounds in English runs and printed in kips.
    const double load_scale = m.english() ? 1000 : 1;
    for (int k = 1; k <= m.settlement.load_settlement_row_count; ++k) {
        const LoadSettlementRow& r = m.settlement.load_settlement_rows(k);
        const double top = r.top_load / load_scale, tip = r.tip_load / load_scale;
        files.report.write("(E17.4, 3E16.4)", top, r.top_movement, tip, r.tip_movement);
        files.plot.write("(E17.4, 3E16.4)", top, r.top_movement, tip, r.tip_movement);
    }
}

}  // namespace

void convert_diameters_to_metres(Model& m) {
    if (m.english()) return;
    m.pile_geometry.OD = m.pile_geometry.OD / 1000;
    m.pile_geometry.ID = m.pile_geometry.ID / 1000;
}

void solve_load_settlement(Model& m, textio::RunFiles& files) {
    set_unit_labels(m.run_options.unit_system, m.unit_labels);
    place_layer_nodes(m);
    convert_diameters_to_metres(m);
    make_layer_node_curves(m);
    write_layer_curves(m, files);
    make_march_nodes(m);
    make_section_stiffness(m);
    make_tip_curve(m);
    write_tip_curve(m, files);
    run_march(m);
    write_march_records(m, files);
}

void run_load_settlement(Model& m, textio::RunFiles& files) {
    write_closing_notes(m, files);
    write_banner(files);
    solve_load_settlement(m, files);
    write_result_table(m, files);
}

}  // namespace kerop
