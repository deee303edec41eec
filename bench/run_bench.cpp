// Speed of one ZIVURE(4) call on the largest run the library accepts, against
// the floor of that run: reading its two input files and writing its report and
// plot bytes record by record through stdio. The bundled English example stands
// for a typical run. Each run happens in a temporary folder of its own, with the
// console (standard error) sent to /dev/null while the library runs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/maximal_run.hpp"

#include <kerop.h>

namespace {

namespace fs = std::filesystem;

void write_file(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A folder holding names.dat and the two inputs of one run.
class RunFolder {
public:
    RunFolder(const std::string& stem, const std::string& input, const std::string& cpt) {
        std::string pattern = (fs::temp_directory_path() / "kerop_bench_XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        folder_ = pattern;
        input_ = stem + ".dat";
        cpt_ = stem + "_cpt.dat";
        report_ = stem + ".out";
        plot_ = stem + ".plt";
        write_file(folder_ / input_, input);
        write_file(folder_ / cpt_, cpt);
        write_file(folder_ / "names.dat",
                   "BENCH       \r\n\r\n\r\n\r\n" + input_ + "\r\n" + report_ + "\r\n" + plot_ + "\r\n" + cpt_ + "\r\n");
    }
    ~RunFolder() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    // One library call in this folder; the console goes to /dev/null meanwhile.
    int run() const {
        const fs::path back = fs::current_path();
        fs::current_path(folder_);
        std::fflush(stderr);
        const int saved = dup(2);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        close(null);
        const int status = ZIVURE(4);
        std::fflush(stderr);
        dup2(saved, 2);
        close(saved);
        fs::current_path(back);
        return status;
    }
    fs::path path(const std::string& name) const { return folder_ / name; }
    const std::string& input() const { return input_; }
    const std::string& cpt() const { return cpt_; }
    const std::string& report() const { return report_; }
    const std::string& plot() const { return plot_; }

private:
    fs::path folder_;
    std::string input_, cpt_, report_, plot_;
};

const RunFolder& maximal_run() {
    static const RunFolder folder("maximal", kerop::bench::maximal_input_file(), kerop::bench::maximal_cpt_file());
    return folder;
}

const RunFolder& english_example() {
    static const RunFolder folder("pipe_english", read_file(KEROP_SOURCE_DIR "/examples/pipe_english.dat"),
                                  read_file(KEROP_SOURCE_DIR "/examples/pipe_english_cpt.dat"));
    return folder;
}

void run_library(benchmark::State& state, const RunFolder& folder) {
    for (auto _ : state) {
        if (folder.run() != 0) {
            state.SkipWithError("the run did not complete");
            break;
        }
    }
}

void BM_maximal_run(benchmark::State& state) { run_library(state, maximal_run()); }
void BM_english_example(benchmark::State& state) { run_library(state, english_example()); }

// The records of a file written by the run, each with its CR LF.
std::vector<std::string> records_of(const fs::path& path) {
    const std::string text = read_file(path);
    std::vector<std::string> records;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        records.push_back(text.substr(start, end - start));
        start = end;
    }
    return records;
}

void read_whole(const fs::path& path, std::vector<char>& buffer) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) throw std::runtime_error("cannot open " + path.string());
    buffer.clear();
    char chunk[65536];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) buffer.insert(buffer.end(), chunk, chunk + n);
    std::fclose(f);
}

void write_records(const fs::path& path, const std::vector<std::string>& records) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot open " + path.string());
    for (const std::string& r : records) std::fwrite(r.data(), 1, r.size(), f);
    std::fclose(f);
}

void BM_maximal_floor(benchmark::State& state) {
    const RunFolder& folder = maximal_run();
    if (folder.run() != 0) {
        state.SkipWithError("the run did not complete");
        return;
    }
    const auto report = records_of(folder.path(folder.report()));
    const auto plot = records_of(folder.path(folder.plot()));
    std::vector<char> input, cpt;
    for (auto _ : state) {
        read_whole(folder.path(folder.input()), input);
        read_whole(folder.path(folder.cpt()), cpt);
        write_records(folder.path(folder.report() + ".floor"), report);
        write_records(folder.path(folder.plot() + ".floor"), plot);
        benchmark::DoNotOptimize(input.data());
        benchmark::DoNotOptimize(cpt.data());
    }
}

// Three repetitions each, shown as their median: the floor's wall time depends
// on how busy the disk is.
BENCHMARK(BM_maximal_run)->Unit(benchmark::kMillisecond)->Repetitions(3)->DisplayAggregatesOnly(true);
BENCHMARK(BM_maximal_floor)->Unit(benchmark::kMillisecond)->Repetitions(3)->DisplayAggregatesOnly(true);
BENCHMARK(BM_english_example)->Unit(benchmark::kMillisecond)->Repetitions(3)->DisplayAggregatesOnly(true);

struct Times {
    double real = 0;  // milliseconds per iteration
    double cpu = 0;
};

// Keeps the median times of each benchmark for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            const bool single = r.run_type == Run::RT_Iteration && r.repetitions <= 1;
            if ((median || single) && !r.error_occurred)
                times_[r.run_name.function_name] = {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
        }
    }
    Times of(const std::string& name) const {
        auto it = times_.find(name);
        return it == times_.end() ? Times{} : it->second;
    }

private:
    std::map<std::string, Times> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const Times run = reporter.of("BM_maximal_run");
    const Times floor = reporter.of("BM_maximal_floor");
    if (run.real > 0 && floor.real > 0 && floor.cpu > 0)
        std::printf("maximal run / floor: %.2f by wall time (%.2f ms / %.2f ms), %.2f by CPU time (%.2f ms / %.2f ms)\n",
                    run.real / floor.real, run.real, floor.real, run.cpu / floor.cpu, run.cpu, floor.cpu);
    benchmark::Shutdown();
    return 0;
}
