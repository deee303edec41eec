// The exported entry and the order of the stages of one run.
#include "driver/entry.hpp"

#include <cstdlib>
#include <exception>
#include <string>

#include "driver/stages.hpp"
#include "textio/io_failure.hpp"

namespace kerop {
namespace {

// The records and files that live as long as the library.
Model library_model;
textio::RunFiles library_files;

// Ends the process after its diagnostic: the files are closed (report before
// plot data file) and the exit code is the first failure's.
[[noreturn]] void close_and_exit(textio::RunFiles& files, int exit_code) {
    try {
        files.close_all();
    } catch (...) {
        // The process ends with the first failure's code whatever closing meets.
    }
    std::exit(exit_code);
}

// The end of a run on an input or output failure it does not handle.
[[noreturn]] void end_process(const textio::IoFailure& failure, textio::RunFiles& files) {
    try {
        const std::string file = textio::escape_control_characters(failure.file);
        if (file.empty())
            files.console.write(R"(("kerop: ", A, " on file number ", I1))", textio::describe(failure.kind),
                                failure.unit);
        else
            files.console.write(R"x(("kerop: ", A, " on file number ", I1, " (", A, ")"))x",
                                textio::describe(failure.kind), failure.unit, file);
        if (!failure.detail.empty())
            files.console.write(R"((7X, A))", textio::escape_control_characters(failure.detail));
    } catch (...) {
    }
    close_and_exit(files, failure.exit_code());
}

// The end of a run on anything else thrown: a fault of the library, never of
// the input.
[[noreturn]] void end_process_internal(const char* what, textio::RunFiles& files) {
    try {
        files.console.write(R"(("kerop: internal error", /, 7X, A))", textio::escape_control_characters(what));
    } catch (...) {
    }
    close_and_exit(files, textio::internal_error_exit_code);
}

}  // namespace

void run_pile_analysis(Model& m, textio::RunFiles& files, int& run_status) {
    // Every run starts from the freshly loaded records; only the file names and
    // the version label (held in files) carry over.
    reset_model(m);
    m.soil_point_table.water_table_depth = water_table_unset;
    m.run_options.tension_reduction_factor = 1.0;

    read_names_file(files);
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

int run_behind_error_boundary(textio::RunFiles& files, const std::function<int()>& call) {
    // Nothing may cross the C boundary: the host would end without a word.
    try {
        return call();
    } catch (const textio::IoFailure& failure) {
        end_process(failure, files);
    } catch (const std::exception& error) {
        end_process_internal(error.what(), files);
    } catch (...) {
        end_process_internal("an exception of unknown type", files);
    }
}

}  // namespace kerop

extern "C" __attribute__((visibility("default"))) int ZIVURE(int call_mode) {
    if (call_mode != 4) return 1;
    return kerop::run_behind_error_boundary(kerop::library_files, [] {
        int run_status = 0;
        kerop::run_pile_analysis(kerop::library_model, kerop::library_files, run_status);
        return run_status;
    });
}
