// The exported entry and the order of the stages of one run.
#include "driver/entry.hpp"

#include <cstdlib>

#include "driver/stages.hpp"
#include "textio/io_failure.hpp"

namespace kerop {
namespace {

// The records and files that live as long as the library.
Model library_model;
textio::RunFiles library_files;

// The end of a run on an input or output failure it does not handle.
[[noreturn]] void end_process(const textio::IoFailure& failure, textio::RunFiles& files) {
    try {
        files.console.write(R"x(("kerop: ", A, " on file number ", I1, " (", A, ")"))x",
                            textio::describe(failure.kind), failure.unit, failure.file);
        if (!failure.detail.empty()) files.console.write(R"((7X, A))", failure.detail);
    } catch (...) {
    }
    try {
        files.close_all();
    } catch (...) {
        // The process ends with the first failure's code whatever closing meets.
    }
    std::exit(failure.exit_code());
}

}  // namespace

void run_pile_analysis(Model& m, textio::RunFiles& files, int& run_status) {
    // Every run starts from the freshly loaded records; only the file names and
    // the version label (held in files) carry over.
    reset_model(m);
    m.soil_point_table.water_table_depth = 99999;
    m.run_options.tension_reduction_factor = 1.0;

    read_hand_off_file(files);
    write_report_header(m, files);

    files.input.open(textio::trim_right(files.input_file_name));
    files.plot.open(textio::trim_right(files.plot_file_name));
    files.cpt.open(textio::trim_right(files.cpt_file_name));
    read_input_data_file(m, files);
    set_unit_labels(m.run_options.unit_system, m.unit_labels);
    read_cpt_data_file(m, files);

    const bool completed = [&] {
        if (!run_input_checks(m, files)) return false;
        prepare_working_inputs(m);
        write_input_echo(m, files);
        if (!segment_setup(m, files)) return false;
        run_method_loop(m, files);
        return true;
    }();
    if (!completed) run_status = 1;
    files.report.close();
    files.plot.close();
}

}  // namespace kerop

extern "C" __attribute__((visibility("default"))) int ZIVURE(int call_mode) {
    if (call_mode != 4) return 1;
    int run_status = 0;
    try {
        kerop::run_pile_analysis(kerop::library_model, kerop::library_files, run_status);
    } catch (const kerop::textio::IoFailure& failure) {
        kerop::end_process(failure, kerop::library_files);
    }
    return run_status;
}
