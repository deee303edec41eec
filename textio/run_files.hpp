// The files of a run with their fixed numbers. Output files are held in memory
// and written out when closed, so a written file holds exactly the run's records
// and an untouched one keeps its content.
#pragma once
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "textio/free_input.hpp"
#include "textio/layout.hpp"

namespace kerop::textio {

inline constexpr int console_unit = 0;
inline constexpr int names_unit = 2;
inline constexpr int cpt_unit = 4;
inline constexpr int plot_unit = 6;
inline constexpr int input_unit = 7;
inline constexpr int report_unit = 8;

// Common writing interface of the report, the plot data file and the console.
// Each layout is parsed the first time this sink writes it (see LayoutCache) and
// its records are rendered straight into the sink's text.
class RecordSink {
public:
    virtual ~RecordSink() = default;
    // One write statement with a layout.
    template <class... A>
    void write(std::string_view layout, const A&... items) {
        const Item list[] = {Item(items)..., Item(0)};
        write_items(layout, std::span<const Item>(list, sizeof...(A)));
    }
    void write_items(std::string_view layout, std::span<const Item> items);
    // One free-format write of integers (none: one empty record).
    void write_free(std::initializer_list<int> values);

protected:
    explicit RecordSink(std::string_view line_end) : line_end_(line_end) {}
    // Where the records of the next write statement are appended.
    virtual std::string& record_text() = 0;
    // Called once the records of a write statement are in record_text().
    virtual void records_written() = 0;

private:
    std::string_view line_end_;
    LayoutCache layouts_;
};

class OutputFile : public RecordSink {
public:
    explicit OutputFile(int unit) : RecordSink("\r\n"), unit_(unit) {}
    // Opens by name (trailing blanks removed); a missing file is created empty,
    // an existing one is left as it is until the first record is written.
    void open(const std::string& name);
    bool is_open() const { return open_; }
    // Writes the records (each ending CR LF) over the file when any were written.
    void close();
    // The records written since open, each ending CR LF.
    const std::string& text() const { return text_; }
    int unit() const { return unit_; }
    const std::string& name() const { return name_; }

private:
    // Records are kept even when no file is open, so a sink can be inspected alone.
    std::string& record_text() override { return text_; }
    void records_written() override { written_ = true; }
    int unit_;
    std::string name_;
    bool open_ = false;
    bool written_ = false;
    std::string text_;
};

// Console: records end with a line feed alone.
class Console : public RecordSink {
public:
    Console();
    // One console record read as Aw (the file-name dialogue).
    std::string read_text(int w, int variable_length);
    void redirect(std::ostream* out, std::istream* in) { out_ = out; in_ = in; }

private:
    std::string& record_text() override { return pending_; }
    void records_written() override;
    std::string pending_;
    std::ostream* out_;
    std::istream* in_;
};

// An input file read whole at open: a missing file is created empty.
class InputFile {
public:
    explicit InputFile(int unit) : unit_(unit) {}
    void open(const std::string& name);
    bool is_open() const { return reader_.has_value(); }
    void close() { reader_.reset(); }
    LineReader& reader();
    int unit() const { return unit_; }
    const std::string& name() const { return name_; }

private:
    int unit_;
    std::string name_;
    std::optional<LineReader> reader_;
};

// Everything that lives as long as the library: the open files, the file names
// and the version label carry over from call to call.
struct RunFiles {
    Console console;
    InputFile names{names_unit};
    InputFile cpt{cpt_unit};
    OutputFile plot{plot_unit};
    InputFile input{input_unit};
    OutputFile report{report_unit};
    std::string version_label;     // 12 characters
    std::string input_file_name;   // 255 characters each, blank padded
    std::string output_file_name;
    std::string plot_file_name;
    std::string cpt_file_name;
    // Closes every open file (report before plot data file); used at every end of a run.
    void close_all();
};

// A name without its trailing blanks.
std::string trim_right(const std::string& text);

}  // namespace kerop::textio
