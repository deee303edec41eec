// The files of a run: output held in memory and written over the file at close,
// input read whole at open, the console on standard error and standard input.
#include "textio/run_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>
#include <stdexcept>

#include "textio/io_failure.hpp"

namespace kerop::textio {
namespace {

// Opens without changing an existing file; a missing one is created empty.
void touch(int unit, const std::string& name) {
    std::FILE* f = std::fopen(name.c_str(), "ab");
    if (!f) throw IoFailure(IoError::open_failed, unit, name, std::strerror(errno));
    std::fclose(f);
}

}  // namespace

std::string trim_right(const std::string& text) {
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ') --end;
    return text.substr(0, end);
}

void RecordSink::write_items(std::string_view layout, std::span<const Item> items) {
    layouts_.find(layout).render(items, record_text(), line_end_);
    records_written();
}

void RecordSink::write_free(std::initializer_list<int> values) {
    append_free_integers(std::span<const int>(values.begin(), values.size()), record_text(), line_end_);
    records_written();
}

void OutputFile::open(const std::string& name) {
    name_ = trim_right(name);
    touch(unit_, name_);
    open_ = true;
    written_ = false;
    text_.clear();
}

void OutputFile::close() {
    if (!open_) return;
    open_ = false;
    if (!written_) return;  // a file that received nothing keeps its content
    // Written over in place and then cut to length: emptying the file on open
    // would make the file system flush it at close on every run. The cut goes
    // to the bytes really written, so a failed write never leaves the new
    // records followed by the tail of an earlier, longer run.
    const int fd = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) throw IoFailure(IoError::write_failed, unit_, name_, std::strerror(errno));
    std::size_t done = 0;
    int err = 0;
    while (done < text_.size()) {
        const ssize_t n = ::write(fd, text_.data() + done, text_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            err = n < 0 ? errno : EIO;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (regular && static_cast<std::uintmax_t>(st.st_size) > done &&
        ::ftruncate(fd, static_cast<off_t>(done)) != 0 && err == 0)
        err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) throw IoFailure(IoError::write_failed, unit_, name_, std::strerror(err));
}

Console::Console() : RecordSink("\n"), out_(&std::cerr), in_(&std::cin) {}

void Console::records_written() {
    out_->write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
    pending_.clear();
    out_->flush();
    if (!*out_) throw IoFailure(IoError::write_failed, console_unit, "console", "standard error");
}

std::string Console::read_text(int w, int variable_length) {
    std::string line;
    if (!std::getline(*in_, line))
        throw IoFailure(IoError::console_read, console_unit, "console", "no answer on standard input");
    if (!line.empty() && line.back() == '\r') line.pop_back();
    LineReader reader(console_unit, "console", {line});
    return reader.read_text(w, variable_length);
}

void InputFile::open(const std::string& name) {
    name_ = trim_right(name);
    touch(unit_, name_);
    std::FILE* f = std::fopen(name_.c_str(), "rb");
    if (!f) throw IoFailure(IoError::open_failed, unit_, name_, std::strerror(errno));
    std::string content;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) content.append(buf, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) throw IoFailure(IoError::open_failed, unit_, name_, "the file could not be read");
    reader_.emplace(unit_, name_, split_lines(content));
    // No input of a pile lies beyond the range of single precision; values near
    // the range of a double overflow the arithmetic into fields of asterisks.
    reader_->limit_reals(std::numeric_limits<float>::max());
}

LineReader& InputFile::reader() {
    if (!reader_) throw InternalError("file " + std::to_string(unit_) + " read before it was opened");
    return *reader_;
}

void RunFiles::close_all() {
    // The report goes before the plot data file; the first failure is passed on
    // once every file is closed.
    std::exception_ptr first;
    for (OutputFile* f : {&report, &plot}) {
        try {
            f->close();
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    names.close();
    input.close();
    cpt.close();
    if (first) std::rethrow_exception(first);
}

}  // namespace kerop::textio
