// The stages of one run, in the order the run driver calls them.
#pragma once
#include "model/model.hpp"
#include "textio/run_files.hpp"

namespace kerop {

// names.dat, or the console dialogue on a read error of a file-name record.
void read_names_file(textio::RunFiles& files);
// Banner to the console, report opened, banner, file names and date block.
void write_report_header(Model& m, textio::RunFiles& files);
void read_input_data_file(Model& m, textio::RunFiles& files);
// A soil point whose values stand in row i of the soil table as the input data
// file gives them: converted, flagged and backed up as every later stage reads it.
void store_soil_point(Model& m, int i);
void read_cpt_data_file(Model& m, textio::RunFiles& files);
// Soil-extent warning and embedded-length check; false when the run stops.
bool run_input_checks(Model& m, textio::RunFiles& files);
// The pile geometry and soil table as every later stage reads them: the area of
// option 0, TL below ground and the batter in radians (the echo's values as read
// kept in TL_input and batter_angle_input), then soil columns 11 and 12.
void prepare_working_inputs(Model& m);
// Columns 11 and 12 alone: the user unit values in ksf in English runs, the
// values as read when a CPT table is given.
void prepare_user_unit_columns(Model& m);
// The echo from "* INPUT INFORMATION *" to "* COMPUTATION RESULT *".
void write_input_echo(const Model& m, textio::RunFiles& files);
// Segment count, snapping, limits; false when the run stops.
bool segment_setup(Model& m, textio::RunFiles& files);
// Segment properties and effective stresses of one pass.
void soil_discretisation(Model& m);
// Both passes with their tables, the hand-over and the load-settlement step.
void run_method_loop(Model& m, textio::RunFiles& files);
// Copies the load-transfer method's rows into the capacity rows.
void load_settlement_handover(Model& m);

}  // namespace kerop
