// The blocks of the input echo, in the order the report prints them.
#pragma once
#include "model/model.hpp"
#include "textio/run_files.hpp"

namespace kerop::input_echo {

// Heading, titles, load-transfer and capacity methods, type of loading.
void write_run_options(const Model& m, textio::RecordSink& out);
// Pile type, axial stiffness and area, pile properties, enhanced end and plug.
void write_pile(const Model& m, textio::RecordSink& out);
// Soil tables, LRFD factors and the CPT property table.
void write_soil(const Model& m, textio::RecordSink& out);

}  // namespace kerop::input_echo
