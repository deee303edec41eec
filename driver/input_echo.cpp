// The input echo: restates the input under "* INPUT INFORMATION *", from the
// working inputs and the values kept as read beside them.
#include <string>

#include "driver/input_echo_blocks.hpp"
#include "driver/stages.hpp"

namespace kerop {

namespace input_echo {
namespace {

// Method texts in flag order; the load-transfer record and the method list share them.
const char* method_text(int flag) {
    // The order here must match the flag numbers, since the text for a flag sits at index flag -
    // 1: flag 7 reads texts[6], the ICP/MTD line. There is no range check, so callers must pass 1
    // to 9; the loop over the methods does so by its bounds.
    static const char* const texts[9] = {
        "- FHWA (Federal Highway Administration)",
        "- USACE (U.S. Army Corps of Engineers)",
        "- Revised Lambda",
        "- API RP 2A (American Petroleum Institute)",
        "- Load-transfer Units specified by User",
        "- NGI (Norwegian Geotechnical Institute)",
        "- ICP/MTD (Imperial College of London)",
        "- FUGRO (Offshore Driven Piles in Sand)",
        "- UWA (University of Western Australia)",
    };
    return texts[flag - 1];
}

// Title fields are blank-padded to 255; a shorter text would print right-justified.
std::string padded(const std::string& text) {
    // A 60-character title gets 195 blanks. The field is then longer than the A60 or A70 it prints
    // through, so the leftmost characters appear and the rest is cut.
    return text.size() >= 255 ? text : text + std::string(255 - text.size(), ' ');
}

void write_usace_notes(const Model& m, textio::RecordSink& out) {
    const RunOptions& ro = m.run_options;
    switch (ro.critical_depth_method()) {
    case CriticalDepthOption::pile_diameters:
        out.write(R"~(10X, "  # Critical Depth Method for Sand:", /, )~"
                  R"~(10X, "    10 to 20 Pile Diameter based on the Density")~");
        break;
    case CriticalDepthOption::effective_stress:
        out.write(R"~(10X, "  # Critical Depth Method for Sand:")~");
        out.write(R"~(10X, "    At Effective Stress = 3,500 psf (167.58 kPa)")~");
        break;
    case CriticalDepthOption::user_depth:
        out.write(R"~(10X, "  # Critical Depth Method for Sand:", /, )~"
                  R"~(10X, "    At User-Specified Critical Depth =", F10.2, 1X, A3)~",
                  ro.critical_depth, m.unit_labels.length_label);
        break;
    default:
        break;
    }
    if (ro.long_pile_option == 1) out.write(R"~(10X, "  Use Long Pile Option")~");
}

}  // namespace

void write_run_options(const Model& m, textio::RecordSink& out) {
    const RunOptions& ro = m.run_options;
    out.write(R"~(/, /, /, "1", /, 10X, 21("*"), /, 10X, "* INPUT INFORMATION *", /, 10X, 21("*"))~");
    out.write(R"~(/, /, /, 10X, A70, /, /, 10X, "DESIGNER   : ", A60, /, /, 10X, "JOB NUMBER : ", A60)~",
              padded(ro.title_line), padded(ro.designer), padded(ro.job_number));

    out.write(R"~(/, /, 10X, "METHOD FOR UNIT LOAD TRANSFERS : ", /)~");
    if (ro.load_transfer_method >= 1 && ro.load_transfer_method <= 9)
        out.write("10X, A", method_text(ro.load_transfer_method));
    if (ro.reduced_side_friction_flag == 1)
        out.write(R"~(10X, "  Reduced Unit Side Friction and ", "Unit Side Resistance are used.")~");
    else
        out.write(R"~(10X, "  Unfactored Unit Side Friction and ", "Unit Side Resistance are used.")~");

    out.write(R"~(/, /, /, 10X, "COMPUTATION METHOD(S) FOR PILE CAPACITY : ", /)~");
    for (int flag = 1; flag <= 9; ++flag) {
        const auto method = static_cast<FlagOrder>(flag);
        if (ro.method_flags(method) != 1) continue;
        out.write("10X, A", method_text(flag));
        if (method == FlagOrder::usace) write_usace_notes(m, out);
        if (method == FlagOrder::icp_mtd) {
            if (ro.clay_drainage() == ClayDrainage::drained)
                out.write(R"~(10X, "  # Use Drained Condition for Clay")~");
            else
                out.write(R"~(10X, "  # Use Undrained Condition for Clay")~");
        }
    }

    if (ro.tension()) {
        out.write(R"~(/, /, 10X, "TYPE OF LOADING : ", /, 10X, "- TENSION  ")~");
        if (ro.method_flags(FlagOrder::api) == 1)
            out.write(R"~(10X, "  REDUCTION FACTOR FOR TENSION LOADING =", F10.2)~",
                      ro.tension_reduction_factor);
    } else {
        out.write(R"~(/, /, 10X, "TYPE OF LOADING : ", /, 10X, "- COMPRESSION  ")~");
    }
}

}  // namespace input_echo

void write_input_echo(const Model& m, textio::RunFiles& files) {
    textio::RecordSink& out = files.report;
    input_echo::write_run_options(m, out);
    input_echo::write_pile(m, out);
    input_echo::write_soil(m, out);
    out.write(R"~(/, /, /, "1", /, 10X, 22("*"), /, 10X, "* COMPUTATION RESULT *", /, 10X, 22("*"))~");
}

}  // namespace kerop
