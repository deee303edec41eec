// The capacity-table family of the report, its plot records and the header
// record of the plot data file. One writer serves every method; the members
// differ only in the entries of the table of members.
#pragma once
#include <vector>

#include "model/model.hpp"
#include "textio/run_files.hpp"

namespace kerop {

// Rows a table prints: 1, 1 + P, 1 + 2P, ... up to N, then N when the last
// stepped row lies before it. N >= 1 and P >= 1.
std::vector<int> printed_rows(int penetration_count, int print_interval);
int count_printed_rows(int penetration_count, int print_interval);

using RowValue = double (*)(const Model& m, long k);

struct TableMember {
    FlagOrder flag;
    int title_indent;   // blanks before the title box
    const char* title;  // the box rule is as long as the title
    RowValue side;
    RowValue tip;
    RowValue ultimate;
    bool marks_plug;          // the general method never shows an asterisk
    MethodIndex plug_column;  // plug_flag column that places the asterisk
    RowValue unit_friction;   // fifth plot value; also kept for the hand-over
};

const TableMember& table_member(FlagOrder flag);

// The first record of the plot data file. runs_in_this_run(f) tells whether
// method f writes its table when selected: a selected method that does not
// run is left out of the count, so the count matches the blocks that follow.
void write_plot_file_header(const Model& m, const MethodValues<bool, FlagOrder>& runs_in_this_run,
                            textio::RecordSink& plot);
int plot_header_method_count(const Model& m, const MethodValues<bool, FlagOrder>& runs_in_this_run);

// The member's table to the report, one plot record after each report row.
void write_capacity_table(const Model& m, FlagOrder member, textio::RecordSink& report,
                          textio::RecordSink& plot);

}  // namespace kerop
