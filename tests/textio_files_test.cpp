#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "textio/io_failure.hpp"
#include "textio/run_files.hpp"

using namespace kerop::textio;
namespace fs = std::filesystem;

namespace {

class RunFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("kerop_textio_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Leftovers of an interrupted run must go first, or a test that expects a file to be
        // missing would find the old one.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const char* name) const { return (dir_ / name).string(); }
    static std::string slurp(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void spit(const std::string& p, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the test goes on.
        std::ofstream(p, std::ios::binary) << text;
    }
    fs::path dir_;
};

TEST_F(RunFilesTest, WrittenFileIsCutAfterTheLastRecordWithCrLf) {
    spit(path("report.out"), "old line one\r\nold line two that is long\r\nthird\r\n");
    OutputFile report(report_unit);
    report.open(path("report.out") + "     ");  // trailing blanks of a fixed-width name
    EXPECT_EQ(slurp(path("report.out")).substr(0, 12), "old line one");  // unchanged until written
    report.write("(A, I3)", "n=", 5);
    report.write_free({});
    report.close();
    // I3 sets 5 right-aligned in three columns, and the empty free write adds a bare CR LF.
    // Nothing of the longer old content may remain behind them.
    EXPECT_EQ(slurp(path("report.out")), "n=  5\r\n\r\n");
    EXPECT_FALSE(report.is_open());
}

TEST_F(RunFilesTest, WrittenFileLongerThanTheOldOneHoldsOnlyTheNewRecords) {
    spit(path("plot.dat"), "x\r\n");
    OutputFile plot(plot_unit);
    plot.open(path("plot.dat"));
    plot.write("(A)", "a longer first record");
    plot.write("(A)", "and a second");
    plot.close();
    EXPECT_EQ(slurp(path("plot.dat")), "a longer first record\r\nand a second\r\n");
}

// Outputs that are not regular files are written without being cut; a device
// that refuses the bytes is a write failure, not a completed file.
TEST_F(RunFilesTest, DevicesAreWrittenWithoutACutAndAFullDeviceIsAWriteFailure) {
    OutputFile sink(plot_unit);
    sink.open("/dev/null");
    sink.write("(A)", "discarded");
    EXPECT_NO_THROW(sink.close());

    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    OutputFile full(report_unit);
    full.open("/dev/full");
    full.write("(A)", "refused");
    try {
        full.close();
        FAIL() << "no failure";
    } catch (const IoFailure& f) {
        EXPECT_EQ(f.kind, IoError::write_failed);
        EXPECT_EQ(f.file, "/dev/full");
    }
}

// Opening alone must not truncate: a file opened and closed without a write keeps its earlier
// text.
TEST_F(RunFilesTest, FileThatReceivesNothingKeepsItsContent) {
    spit(path("plot.dat"), "earlier run\r\n");
    OutputFile plot(plot_unit);
    plot.open(path("plot.dat"));
    plot.close();
    EXPECT_EQ(slurp(path("plot.dat")), "earlier run\r\n");
}

TEST_F(RunFilesTest, MissingFilesAreCreatedEmpty) {
    OutputFile plot(plot_unit);
    plot.open(path("new_plot.dat"));
    EXPECT_TRUE(fs::exists(path("new_plot.dat")));
    plot.close();
    EXPECT_EQ(fs::file_size(path("new_plot.dat")), 0u);

    InputFile cpt(cpt_unit);
    cpt.open(path("missing.cpt"));
    EXPECT_TRUE(fs::exists(path("missing.cpt")));
    double depth = 0;
    try {
        // Since open() creates the missing file, its absence shows only at the first read, as an
        // end of file.
        cpt.reader().read_free({depth});
        FAIL() << "no failure";
    } catch (const IoFailure& f) {
        EXPECT_EQ(f.kind, IoError::end_of_file);
        EXPECT_EQ(f.unit, cpt_unit);
        EXPECT_EQ(f.file, path("missing.cpt"));
    }
}

TEST_F(RunFilesTest, InputFileReadsCrLfLines) {
    spit(path("pile.in"), "TITLE LINE\r\n 1, 2.5\r\n");
    InputFile input(input_unit);
    input.open(path("pile.in  "));
    EXPECT_EQ(input.name(), path("pile.in"));
    // The ten characters of the line come back padded with blanks to twelve, without the CR, and
    // the next read starts on the following line.
    EXPECT_EQ(input.reader().read_text(10, 12), "TITLE LINE  ");
    int n = 0;
    double x = 0;
    input.reader().read_free({n, x});
    EXPECT_EQ(n, 1);
    EXPECT_EQ(x, 2.5);
    input.close();
    EXPECT_FALSE(input.is_open());
}

TEST_F(RunFilesTest, UnopenedSinkAccumulatesAndCloseWritesNothing) {
    OutputFile sink(report_unit);
    sink.write("(3I4)", 1, 2, 3, 4);
    // The format holds three fields, so the fourth value starts it again on a new record.
    EXPECT_EQ(sink.text(), "   1   2   3\r\n   4\r\n");
    sink.close();  // no file, no failure
}

TEST_F(RunFilesTest, OpenAndWriteFailuresAreIoFailures) {
    OutputFile out(report_unit);
    try {
        out.open(path("no_such_dir/report.out"));
        FAIL() << "no failure";
    } catch (const IoFailure& f) {
        EXPECT_EQ(f.kind, IoError::open_failed);
        EXPECT_EQ(f.unit, report_unit);
    }
    // A file removed together with its directory between open and close.
    fs::create_directories(dir_ / "sub");
    OutputFile gone(plot_unit);
    gone.open((dir_ / "sub" / "plot.dat").string());
    gone.write("('x')");
    fs::remove_all(dir_ / "sub");
    try {
        // The earlier write() only collected text, so the lost directory is noticed here, when
        // close() has to put it on disk.
        gone.close();
        FAIL() << "no failure";
    } catch (const IoFailure& f) {
        EXPECT_EQ(f.kind, IoError::write_failed);
        EXPECT_EQ(f.exit_code(), 5);
    }
}

TEST(Console, LineFeedRecordsAndStdinAnswers) {
    Console console;
    std::ostringstream out;
    std::istringstream in("answer.in\r\n");
    console.redirect(&out, &in);
    console.write(R"(/, 7X, "ENTER >")");
    // The slash ends an empty record and 7X gives seven blanks. Console records end in LF alone,
    // unlike the CR LF of the files.
    EXPECT_EQ(out.str(), "\n       ENTER >\n");
    // The nine characters of the answer are filled up to 255, hence 246 blanks; the CR is dropped.
    EXPECT_EQ(console.read_text(255, 255), "answer.in" + std::string(246, ' '));
    try {
        // The only answer is used up, so this read meets the end of the input; on the console that
        // is reported as console_read, not end_of_file.
        console.read_text(255, 255);
        FAIL() << "no failure";
    } catch (const IoFailure& f) {
        EXPECT_EQ(f.kind, IoError::console_read);
        EXPECT_EQ(f.unit, console_unit);
    }
}

TEST(IoFailureText, NamesErrorUnitAndFile) {
    const IoFailure f(IoError::bad_value, 7, "pile.in", "line 3: \"2.0\" is not an integer");
    EXPECT_STREQ(f.what(), "kerop: bad value during read on unit 7, file pile.in: line 3: \"2.0\" is not an integer");
    // The exit code depends on the failure: bad_value gives 3 here, while write_failed gives 5 in
    // the test above.
    EXPECT_EQ(f.exit_code(), 3);
}

}  // namespace
