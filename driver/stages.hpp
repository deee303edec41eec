// The stages of one run, in the order the run driver calls them.
#pragma once
#include "model/model.hpp"
#include "textio/run_files.hpp"

namespace kerop {

// names.dat, or the console dialogue on a read error of a file-name record.
void read_hand_off_file(textio::RunFiles& files);
// Banner to the console, report opened, banner, file names and date block.
void write_report_header(Model& m, textio::RunFiles& files);
void read_input_data_file(Model& m, textio::RunFiles& files);
void read_cpt_data_file(Model& m, textio::RunFiles& files);
// Soil-extent warning and embedded-length check; false when the run stops.
bool run_input_checks(Model& m, textio::RunFiles& files);
// The echo from "* INPUT INFORMATION *" to "* COMPUTATION RESULT *", with its
// in-place rewrites of the pile geometry.
void write_input_echo(Model& m, textio::RunFiles& files);
// Segment count, snapping, limits; false when the run stops.
bool segment_setup(Model& m, textio::RunFiles& files);
// Segment properties and effective stresses of one pass.
void soil_discretisation(Model& m);
// Both passes with their tables, the hand-over and the load-settlement step.
void run_method_loop(Model& m, textio::RunFiles& files);
// Copies the load-transfer method's rows into the capacity rows.
void load_settlement_handover(Model& m);

}  // namespace kerop
