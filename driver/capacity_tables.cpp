#include "driver/capacity_tables.hpp"

#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "textio/io_failure.hpp"

namespace kerop {
namespace {

// Report rows; the plug layout puts "*" in the first of the four blanks
// before the ultimate, which keeps its columns.
constexpr const char* row_with_depth = "(11X, F7.2, 6X, F7.2, 6X, F8.1, 6X, F8.1, 4X, F9.1)";
constexpr const char* row_with_depth_plug = "(11X, F7.2, 6X, F7.2, 6X, F8.1, 6X, F8.1, \"*\", 3X, F9.1)";
constexpr const char* row_plain = "(11X, F7.2, 6X, F8.1, 6X, F8.1, 4X, F9.1)";
constexpr const char* row_plain_plug = "(11X, F7.2, 6X, F8.1, 6X, F8.1, \"*\", 3X, F9.1)";
constexpr const char* plot_record = "(2X, F7.2, 2X, F8.1, 2X, F8.1, 2X, F9.1, 2X, F9.3)";

// Fragments of the header layout, spliced in without outer parentheses. Each A3 takes one unit
// label, so their number (five with the depth column, four without) has to match the labels
// write_header appends.
constexpr const char* units_with_depth = "4X, A3, 10X, A3, 10X, A3, 11X, A3, 10X, A3";
constexpr const char* units_plain = "4X, A3, 10X, A3, 11X, A3, 10X, A3";

// Each line is printed as one string, so the blanks inside it are what puts the words above the
// columns of the row formats; a change of column width has to be made in both.
struct Captions {
    const char* line1;
    const char* line2;
};

constexpr Captions compression_with_depth{
    "PILE LENGTH      DEPTH      TOTAL SKIN       END       ULTIMATE",
    "BELOW GND.    BELOW GND.    FRICTION       BEARING     CAPACITY"};
// The general method's second line sets BEARING one column to the right.
constexpr const char* general_compression_with_depth_line2 =
    "BELOW GND.    BELOW GND.    FRICTION        BEARING    CAPACITY";
constexpr Captions compression_plain{
    "   PILE       TOTAL SKIN       END       ULTIMATE",
    "PENETRATION   FRICTION       BEARING     CAPACITY"};
constexpr Captions tension_with_depth{
    "PILE LENGTH      DEPTH      TOTAL SKIN       SELF      ULTIMATE",
    "BELOW GND.    BELOW GND.    FRICTION        WEIGHT     CAPACITY"};
constexpr Captions tension_plain{
    "   PILE       TOTAL SKIN       SELF      ULTIMATE",
    "PENETRATION   FRICTION        WEIGHT     CAPACITY"};

const CapacityRows& rows(const Model& m) { return m.capacity_rows; }
const MethodLoopColumns& loop(const Model& m) { return m.method_loop; }

// The pass-2 methods share the current-method columns.
double current_side(const Model& m, long k) { return rows(m).cumulative_side_capacity(k); }
// The lambda member also reads tip_capacity, and the Army Corps member reads the same side column
// as current_side, so a change to these columns reaches beyond the five members that use these
// helpers.
double current_tip(const Model& m, long k) { return rows(m).tip_capacity(k); }
double current_ultimate(const Model& m, long k) { return loop(m).ultimate_capacity(k); }
double current_limited_friction(const Model& m, long k) { return rows(m).limited_unit_side_friction(k); }

// Members in the order the report and the plot data file carry them.
const std::array<TableMember, 9> members{{
    {FlagOrder::general, 29, "* GENERAL METHOD *",
     [](const Model& m, long k) { return rows(m).general_side_capacity(k); },
     [](const Model& m, long k) { return rows(m).general_tip_capacity(k); },
     [](const Model& m, long k) { return loop(m).general_ultimate_capacity(k); },
     false, MethodIndex::general,
     [](const Model& m, long k) {
         return m.segment_arrays.user_unit_skin_friction(m.segment_arrays.clamped_segment(k));
     }},
    {FlagOrder::fhwa, 28, "*  FED. HWY. METHOD  *",
     [](const Model& m, long k) { return rows(m).fhwa_cumulative_side_capacity(k); },
     [](const Model& m, long k) { return rows(m).fhwa_tip_capacity(k); },
     [](const Model& m, long k) { return loop(m).fhwa_ultimate_capacity(k); },
     true, MethodIndex::fhwa,
     [](const Model& m, long k) { return rows(m).fhwa_unit_side_friction(k); }},
    {FlagOrder::usace, 28, "* ARMY CORPS METHOD  *",
     [](const Model& m, long k) { return rows(m).cumulative_side_capacity(k); },
     [](const Model& m, long k) { return rows(m).usace_tip_capacity(k); },
     [](const Model& m, long k) { return loop(m).usace_ultimate_capacity(k); },
     true, MethodIndex::usace,
     [](const Model& m, long k) { return rows(m).unit_side_friction(k); }},
    {FlagOrder::lambda, 28, "*  LAMBDA 2 METHOD   *",
     [](const Model& m, long k) { return rows(m).lambda_cumulative_side_capacity(k); },
     [](const Model& m, long k) { return rows(m).tip_capacity(k); },
     [](const Model& m, long k) { return loop(m).lambda_ultimate_capacity(k); },
     true, MethodIndex::lambda,
     [](const Model& m, long k) { return rows(m).lambda_unit_side_friction(k); }},
    {FlagOrder::api, 28, "*  API RP-2A (2010)  *", current_side, current_tip, current_ultimate, true,
     MethodIndex::api, current_limited_friction},
    {FlagOrder::ngi, 10, "*  NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD  *", current_side, current_tip,
     current_ultimate, true, MethodIndex::ngi, current_limited_friction},
    {FlagOrder::icp_mtd, 20, "*  IMPERIAL COLLEGE (MTD) METHOD  *", current_side, current_tip, current_ultimate,
     true, MethodIndex::icp_mtd, current_limited_friction},
    {FlagOrder::fugro, 20, "*    FUGRO 2004 (FUGRO) METHOD    *", current_side, current_tip, current_ultimate,
     true, MethodIndex::fugro, current_limited_friction},
    {FlagOrder::uwa, 13, "*  UNIV. OF WESTERN AUSTRALIA (UWA) METHOD  *", current_side, current_tip,
     current_ultimate, true, MethodIndex::uwa, current_limited_friction},
}};

void write_header(const Model& m, const TableMember& member, textio::RecordSink& report) {
    const LoadingType loading = m.run_options.loading();
    // Other loading types print the rows alone.
    if (loading != LoadingType::compression && loading != LoadingType::tension) return;
    const bool depth = m.pile_geometry.batter_angle != 0.0;
    Captions captions = loading == LoadingType::compression ? (depth ? compression_with_depth : compression_plain)
                                     : (depth ? tension_with_depth : tension_plain);
    if (loading == LoadingType::compression && depth && member.flag == FlagOrder::general)
        captions.line2 = general_compression_with_depth_line2;

    const std::string indent = std::to_string(member.title_indent) + "X, ";
    const std::string rule = std::to_string(std::strlen(member.title)) + "(\"*\")";
    const std::string layout = "(/, /, /, " + indent + rule + ", /, " + indent + "A, /, " + indent + rule +
                               ", /, /, 10X, A, /, 10X, A, /, 10X, " + (depth ? units_with_depth : units_plain) +
                               ")";
    const UnitLabels& u = m.unit_labels;
    std::vector<textio::Item> items{member.title, captions.line1, captions.line2, u.length_label};
    if (depth) items.emplace_back(u.length_label);
    items.insert(items.end(), {u.force_label, u.force_label, u.force_label});
    report.write_items(layout, items);
}

}  // namespace

// The row steps are taken in long long: a print interval near the int limit
// would carry the next row number past it.
std::vector<int> printed_rows(int penetration_count, int print_interval) {
    std::vector<int> list;
    for (long long k = 1; k <= penetration_count; k += print_interval) list.push_back(static_cast<int>(k));
    if (!list.empty() && list.back() < penetration_count) list.push_back(penetration_count);
    return list;
}

int count_printed_rows(int penetration_count, int print_interval) {
    return static_cast<int>(printed_rows(penetration_count, print_interval).size());
}

const TableMember& table_member(FlagOrder flag) {
    for (const auto& member : members)
        if (member.flag == flag) return member;
    throw textio::InternalError("no capacity table for this method");
}

int plot_header_method_count(const Model& m, const MethodValues<bool, FlagOrder>& runs_in_this_run) {
    int count = 0;
    // The upper bound matches the nine entries of members; a new method needs both extended.
    for (int f = 1; f <= 9; ++f) {
        const auto flag = static_cast<FlagOrder>(f);
        if (m.run_options.method_flags(flag) == 1 && runs_in_this_run(flag)) ++count;
    }
    return count;
}

void write_plot_file_header(const Model& m, const MethodValues<bool, FlagOrder>& runs_in_this_run,
                            textio::RecordSink& plot) {
    plot.write_free({plot_header_method_count(m, runs_in_this_run), m.capacity_rows.printed_row_count,
                     m.run_options.unit_system, m.run_options.load_transfer_method});
}

void write_capacity_table(const Model& m, FlagOrder flag, textio::RecordSink& report, textio::RecordSink& plot) {
    const TableMember& member = table_member(flag);
    write_header(m, member, report);

    // The same test as in write_header, so the captions and the row format agree on whether there
    // is a depth column.
    const bool depth = m.pile_geometry.batter_angle != 0.0;
    const double depth_factor = std::cos(m.pile_geometry.batter_angle);
    const CapacityRows& r = m.capacity_rows;
    for (const int k : printed_rows(r.penetration_count, m.run_options.print_interval)) {
        const double length = r.penetration(k);
        const double side = member.side(m, k);
        const double tip = member.tip(m, k);
        const double ultimate = member.ultimate(m, k);
        // marks_plug is tested first, so the plug flag is not looked up for the general method.
        // Only the flag value 2 brings the asterisk.
        const bool plug = member.marks_plug && m.method_result_columns.plug_flag(k, member.plug_column) == 2;
        if (depth)
            report.write(plug ? row_with_depth_plug : row_with_depth, length, length * depth_factor, side, tip,
                         ultimate);
        else
            report.write(plug ? row_plain_plug : row_plain, length, side, tip, ultimate);
        // Neither the depth nor the asterisk goes into the plot record, so its shape does not
        // depend on the batter; the unit friction, which the report row leaves out, is added.
        plot.write(plot_record, length, side, tip, ultimate, member.unit_friction(m, k));
    }
}

}  // namespace kerop
