// kerop: runs one analysis through the library the way a host application does.
// It writes names.dat in the working directory, calls ZIVURE(4) and says where
// the report and the plot data file are.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <kerop.h>

namespace {

namespace fs = std::filesystem;

constexpr const char* version_label = "1.0";  // 12 characters in names.dat
constexpr std::size_t max_name_length = 255;
constexpr int usage_error = 64;
constexpr int missing_input = 66;
constexpr int cannot_write = 73;

void print_usage(std::ostream& out) {
    out << "usage: kerop INPUT_FILE CPT_FILE [REPORT_FILE [PLOT_FILE]]\n"
           "\n"
           "Runs one axial pile analysis. INPUT_FILE is the input data file, CPT_FILE the\n"
           "CPT data file (always required; it may hold the single record \"0 0\").\n"
           "REPORT_FILE and PLOT_FILE default to the input file's name with the extensions\n"
           ".out and .plt, in the current directory.\n"
           "\n"
           "kerop writes names.dat in the current directory (replacing any there), runs\n"
           "the analysis and prints where the report and the plot data file are.\n"
           "\n"
           "Exit status: 0 the run completed; 1 an input check stopped it (see the report);\n"
           "2 to 8 an input or output failure, 9 an internal error (diagnostic on standard\n"
           "error); 64 bad usage; 66 an input file is missing; 73 names.dat could not be\n"
           "written.\n";
}

// Records are the label, three empty ones, then the names in the order the caller gives them. The
// order is part of the format, since nothing in a record says which file it names.
bool write_names_file(const std::vector<std::string>& names) {
    // Binary mode keeps the "\r\n" written below unchanged on every platform.
    std::ofstream out("names.dat", std::ios::binary | std::ios::trunc);
    std::string label = version_label;
    // Pads "1.0" with nine blanks to fill the 12-character field.
    label.resize(12, ' ');
    out << label << "\r\n";
    for (int unused = 0; unused < 3; ++unused) out << "\r\n";
    for (const std::string& name : names) out << name << "\r\n";
    // Closing flushes the buffer, so the state tested next covers a failed open, write or flush.
    out.close();
    return static_cast<bool>(out);
}

// For display only: if the absolute path cannot be formed, the name is shown as given.
std::string shown(const std::string& name) {
    std::error_code error;
    const fs::path absolute = fs::absolute(name, error);
    return error ? name : absolute.lexically_normal().string();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        print_usage(std::cout);
        return 0;
    }
    if (args.size() < 2 || args.size() > 4) {
        print_usage(std::cerr);
        return usage_error;
    }
    const std::string& input = args[0];
    const std::string& cpt = args[1];
    // The stem drops the directory as well as the extension: "data/p1.dat" gives "p1.out" and
    // "p1.plt" in the current directory.
    const std::string stem = fs::path(input).stem().string();
    const std::string report = args.size() > 2 ? args[2] : stem + ".out";
    const std::string plot = args.size() > 3 ? args[3] : stem + ".plt";

    for (const std::string* file : {&input, &cpt}) {
        // A directory is refused here too, not only a missing file.
        if (!fs::is_regular_file(*file)) {
            std::cerr << "kerop: no such file: " << *file << "\n";
            return missing_input;
        }
    }
    for (const std::string* name : {&input, &report, &plot, &cpt}) {
        // Catches an empty report or plot argument; an empty input name has already failed the
        // file check above.
        if (name->size() > max_name_length || name->empty()) {
            std::cerr << "kerop: a file name must have 1 to " << max_name_length << " characters: " << *name
                      << "\n";
            return usage_error;
        }
    }
    // The CPT file is second on the command line but last in names.dat.
    if (!write_names_file({input, report, plot, cpt})) {
        std::cerr << "kerop: cannot write names.dat in the current directory\n";
        return cannot_write;
    }

    // Both paths are printed whatever the status, which is then returned unchanged.
    const int status = ZIVURE(4);
    std::cout << "Report:         " << shown(report) << "\n"
              << "Plot data file: " << shown(plot) << "\n";
    if (status != 0) std::cout << "The run stopped at an input check; the report says why.\n";
    return status;
}
