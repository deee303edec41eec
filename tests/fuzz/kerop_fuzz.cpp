// libFuzzer target: one whole analysis in process per input.
//
// The input is the input data file, optionally followed by a line "##CPT##" and
// the CPT data file, optionally followed by a line "##NAMES##" and names.dat.
// Without a names.dat part the run uses a fixed names.dat. A names.dat with a
// '/' is passed over, so every file a run can name lies in the scratch folder.
//
// Each run starts in an emptied scratch folder, which is the working directory
// and the only content of its parent. A finding (abort) is any of: a sanitizer
// report; a real that is not finite rendered into a field; a status other than
// 0 or 1; an exception other than the library's input or output failure; a file
// created, changed or removed other than the named report and plot data file
// (an input file named but missing may be created empty, as the library does).
// With KEROP_FUZZ_SHOW set, each run prints its outcome and console records.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "driver/entry.hpp"
#include "textio/io_failure.hpp"
#include "textio/render_probe.hpp"

namespace {

constexpr std::string_view cpt_marker = "\n##CPT##\n";
constexpr std::string_view names_marker = "\n##NAMES##\n";
constexpr const char* input_name = "input.dat";
constexpr const char* cpt_name = "cpt.dat";
constexpr const char* scratch_leaf = "run";

std::string base_dir;     // read-only parent holding only the scratch folder
std::string scratch_dir;  // working directory of every run
std::string start_dir;    // working directory of the fuzzer itself

[[noreturn]] void finding(const std::string& what) {
    std::fprintf(stderr, "kerop_fuzz finding: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

std::vector<std::string> entries(const std::string& dir) {
    std::vector<std::string> names;
    DIR* d = opendir(dir.c_str());
    if (!d) finding("cannot list " + dir);
    while (const dirent* e = readdir(d)) {
        const std::string n = e->d_name;
        if (n != "." && n != "..") names.push_back(n);
    }
    closedir(d);
    return names;
}

// Name to content of every entry of the scratch folder; a directory shows as
// a marker no file can hold.
using Snapshot = std::map<std::string, std::string>;

Snapshot snapshot() {
    Snapshot files;
    for (const std::string& n : entries(scratch_dir)) {
        const std::string path = scratch_dir + "/" + n;
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0) finding("cannot stat " + path);
        if (!S_ISREG(st.st_mode)) {
            files[n] = std::string("\0<not a regular file>", 21);
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        files[n] = text.str();
    }
    return files;
}

void empty_scratch() {
    for (const std::string& n : entries(scratch_dir)) {
        const std::string path = scratch_dir + "/" + n;
        if (std::remove(path.c_str()) != 0) finding("cannot remove " + path);
    }
}

void write(const std::string& name, std::string_view content) {
    std::ofstream out(scratch_dir + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) finding("cannot write " + name);
}

std::string default_names() {
    return std::string("FUZZ 1.0    \r\n\r\n\r\n\r\n") + input_name + "\r\nreport.out\r\nplot.plt\r\n" + cpt_name +
           "\r\n";
}

void check_files(const Snapshot& before, const Snapshot& after, const kerop::textio::RunFiles& files) {
    using kerop::textio::trim_right;
    const std::set<std::string> outputs = {trim_right(files.output_file_name), trim_right(files.plot_file_name)};
    const std::set<std::string> inputs = {"names.dat", trim_right(files.input_file_name),
                                          trim_right(files.cpt_file_name)};
    for (const auto& [name, content] : after) {
        const auto was = before.find(name);
        if (was != before.end() && was->second == content) continue;
        if (outputs.count(name)) continue;
        if (was == before.end() && content.empty() && inputs.count(name)) continue;
        finding("file \"" + name + "\" " + (was == before.end() ? "created" : "changed") +
                " but it is not a named output");
    }
    for (const auto& [name, content] : before)
        if (!after.count(name)) finding("file \"" + name + "\" removed");
    const std::vector<std::string> beside = entries(base_dir);
    if (beside.size() != 1 || beside[0] != scratch_leaf) finding("a file was created beside the scratch folder");
}

void remove_base() {
    if (base_dir.empty()) return;
    chmod(base_dir.c_str(), 0700);
    empty_scratch();
    rmdir(scratch_dir.c_str());
    rmdir(base_dir.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) finding("no working directory");
    start_dir = cwd;

    // A crash is saved while the working directory is the scratch folder, so the
    // default artifact prefix becomes the fuzzer's own working directory.
    bool has_prefix = false;
    for (int i = 1; i < *argc; ++i)
        if (std::strncmp((*argv)[i], "-artifact_prefix=", 17) == 0) has_prefix = true;
    if (!has_prefix) {
        static std::string prefix = "-artifact_prefix=" + start_dir + "/";
        static std::vector<char*> args;
        args.assign(*argv, *argv + *argc);
        args.push_back(prefix.data());
        args.push_back(nullptr);
        *argv = args.data();
        *argc += 1;
    }

    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kerop_fuzz_XXXXXX";
    if (!mkdtemp(pattern.data())) finding("cannot create the scratch folder");
    base_dir = pattern;
    scratch_dir = base_dir + "/" + scratch_leaf;
    if (mkdir(scratch_dir.c_str(), 0700) != 0) finding("cannot create the scratch folder");
    chmod(base_dir.c_str(), 0500);
    std::atexit(remove_base);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    std::string_view input = all, cpt, names;
    bool has_names = false;
    if (const auto c = all.find(cpt_marker); c != std::string_view::npos) {
        input = all.substr(0, c);
        cpt = all.substr(c + cpt_marker.size());
        if (const auto n = cpt.find(names_marker); n != std::string_view::npos) {
            names = cpt.substr(n + names_marker.size());
            cpt = cpt.substr(0, n);
            has_names = true;
        }
    }
    if (has_names && names.find('/') != std::string_view::npos) return -1;

    empty_scratch();
    write(input_name, input);
    write(cpt_name, cpt);
    if (has_names)
        write("names.dat", names);
    else
        write("names.dat", default_names());
    const Snapshot before = snapshot();

    // The model is too large for the stack and, like the library's, lives on.
    static const std::unique_ptr<kerop::Model> model = std::make_unique<kerop::Model>();
    kerop::textio::RunFiles files;
    std::ostringstream console_out;
    std::istringstream console_in;  // a dialogue gets no answer
    files.console.redirect(&console_out, &console_in);

    const std::size_t nonfinite_before = kerop::textio::nonfinite_fields_rendered();
    if (chdir(scratch_dir.c_str()) != 0) finding("cannot enter the scratch folder");
    int status = 0;
    std::string outcome;
    try {
        kerop::run_pile_analysis(*model, files, status);
        outcome = "status " + std::to_string(status);
    } catch (const kerop::textio::IoFailure& failure) {
        outcome = std::string("failure: ") + kerop::textio::describe(failure.kind) + " on file number " +
                  std::to_string(failure.unit) + " (" + failure.file + "): " + failure.detail;
        // The entry closes every file after a failure; so does this run.
        try {
            files.close_all();
        } catch (const kerop::textio::IoFailure&) {
        }
    } catch (const std::exception& e) {
        finding(std::string("exception: ") + e.what());
    } catch (...) {
        finding("exception of an unknown type");
    }
    if (chdir(start_dir.c_str()) != 0) finding("cannot return to the working directory");
    if (std::getenv("KEROP_FUZZ_SHOW"))
        std::fprintf(stderr, "kerop_fuzz: %s\n%s", outcome.c_str(), console_out.str().c_str());

    if (status != 0 && status != 1) finding("status " + std::to_string(status));
    const std::size_t nonfinite = kerop::textio::nonfinite_fields_rendered() - nonfinite_before;
    if (nonfinite != 0) finding(std::to_string(nonfinite) + " fields rendered a value that is not finite");
    check_files(before, snapshot(), files);
    return 0;
}
