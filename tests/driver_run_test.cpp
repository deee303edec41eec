// One run end to end: names.dat and the dialogue, the exported entry, the files
// a run leaves, the process exit on failures, and the kerop host program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <memory>
#include <sstream>

#include "driver/entry.hpp"
#include "driver/report_header.hpp"
#include "driver_test_support.hpp"
#include "support/expected_file.hpp"
#include "textio/io_failure.hpp"

namespace kerop {
namespace {

namespace fs = std::filesystem;
using driver_test::read_file;
using driver_test::write_file;
using ::testing::HasSubstr;
using ::testing::Not;

// KEROP_SOURCE_DIR is set at build time, so the examples are still found after a fixture has moved
// the working directory to a scratch directory.
const fs::path examples = fs::path(KEROP_SOURCE_DIR) / "examples";

// Fixture that calls run_pile_analysis in this process, so a test can look at the model, the file
// streams and the thrown failure afterwards. The console is a pair of string streams: a test types
// answers through console_in_ and reads the prompts from console_out_.
class Run : public driver_test::ScratchDirectory {
protected:
    void SetUp() override {
        // The base SetUp must come first: it makes the scratch directory the current one, and the
        // relative names written below depend on that.
        ScratchDirectory::SetUp();
        files_.console.redirect(&console_out_, &console_in_);
        write_file("in.dat", driver_test::InputText().text());
        write_file("cpt.dat", "1 2\n10 5000\n20 6000\n");
    }
    // The status comes back through the reference argument. An IoFailure is not caught here and
    // passes to the caller, so a returned value means the run ended without one.
    int run() {
        int status = 0;
        run_pile_analysis(*m_, files_, status);
        return status;
    }
    // Hands the failure back as a value so a test can check its kind, unit and file. Only
    // IoFailure is caught; an exception of another type still fails the test by itself.
    textio::IoFailure run_failure() {
        try {
            run();
        } catch (const textio::IoFailure& failure) {
            return failure;
        }
        // Reached only when the run did not throw. The test is marked as failed here, and the
        // made-up failure below just gives the function something to return.
        ADD_FAILURE() << "no failure";
        return textio::IoFailure(textio::IoError::bad_value, -1, "", "");
    }
    // Model and files live as long as the test, so a second run() in one test starts from what the
    // first one left in them.
    std::unique_ptr<Model> m_ = std::make_unique<Model>();
    textio::RunFiles files_;
    std::ostringstream console_out_;
    std::istringstream console_in_;
};

TEST_F(Run, EightRecordsNameTheFilesOfTheRun) {
    write_file("names.dat", driver_test::names_file("in.dat", "report.out", "plot.plt", "cpt.dat"));
    EXPECT_EQ(run(), 0);
    EXPECT_FALSE(files_.names.is_open());
    // The stored name is compared after trim_right, so blanks that pad it at the end do not count.
    EXPECT_EQ(textio::trim_right(files_.cpt_file_name), "cpt.dat");
    const std::string report = read_file("report.out");
    // The label keeps its trailing blanks: names_file writes "TEST 1.0" plus four blanks, and all
    // twelve characters appear before the line end.
    EXPECT_THAT(report, HasSubstr("  KEROP for Windows, Version TEST 1.0    \r\n"));
    EXPECT_THAT(report, HasSubstr("     Path to file locations      : " + fs::current_path().string() + "/\r\n"));
    EXPECT_THAT(report, HasSubstr("     Name of input data file     : in.dat\r\n"));
    EXPECT_THAT(report, HasSubstr("     Name of output file         : report.out\r\n"));
    EXPECT_THAT(report, HasSubstr("     Name of plot output file    : plot.plt\r\n"));
    EXPECT_TRUE(fs::exists("plot.plt"));
    EXPECT_EQ(m_->cpt_profile.cpt_point_count, 2);
    EXPECT_EQ(m_->unit_labels.length_label, "FT.");
    EXPECT_THAT(console_out_.str(), HasSubstr("COMPUTATION IS PROCEEDING........\n"));
}

// The file stops after the plot name, so reading the eighth record, the CPT name, meets the end of
// the file. The empty console and the absent report show that all the names are read before any
// output starts.
TEST_F(Run, SevenRecordsEndTheRunBeforeTheBanner) {
    write_file("names.dat", "TEST 1.0\r\n\r\n\r\n\r\nin.dat\r\nreport.out\r\nplot.plt\r\n");
    const textio::IoFailure failure = run_failure();
    EXPECT_EQ(failure.kind, textio::IoError::end_of_file);
    EXPECT_EQ(failure.unit, textio::names_unit);
    EXPECT_EQ(failure.file, "names.dat");
    EXPECT_EQ(console_out_.str(), "");
    EXPECT_FALSE(fs::exists("report.out"));
}

// Opening creates a missing names.dat, and the first read then meets its end. The caller therefore
// sees end_of_file, not a failure to open, and an empty file stays behind.
TEST_F(Run, MissingNamesFileIsCreatedEmptyAndEndsTheRun) {
    EXPECT_EQ(run_failure().kind, textio::IoError::end_of_file);
    EXPECT_TRUE(fs::exists("names.dat"));
    EXPECT_EQ(fs::file_size("names.dat"), 0u);
}

TEST_F(Run, NonTextNameRecordStartsTheDialogue) {
    files_.cpt_file_name = "cpt.dat";  // as an earlier run left it
    // The length 8 is needed: without it the string would stop at the zero byte and become the
    // valid name "bad". One such record rejects the whole file, so other.dat is not used although
    // its own record is text.
    write_file("names.dat", driver_test::names_file("in.dat", std::string("bad\0name", 8), "plot.plt", "other.dat"));
    // Three answers are enough, because the dialogue does not ask for the CPT file. That name
    // keeps its earlier value, cpt.dat.
    console_in_.str("in.dat\ntyped.out\ntyped.plt\n");
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(files_.names.is_open());
    EXPECT_EQ(textio::trim_right(files_.cpt_file_name), "cpt.dat");
    EXPECT_TRUE(fs::exists("typed.out"));
    EXPECT_TRUE(fs::exists("typed.plt"));
    EXPECT_FALSE(fs::exists("other.dat"));
    // StartsWith fixes the order of the three prompts and shows that the banner follows the last
    // one directly, with no fourth question.
    EXPECT_THAT(console_out_.str(),
                ::testing::StartsWith("\n\n       ENTER A FILE NAME FOR YOUR INPUT FILE.\n ENTER >\n"
                                      "\n\n       ENTER A FILE NAME FOR YOUR OUTPUT FILE.\n ENTER >\n"
                                      "\n\n       ENTER A FILE NAME FOR YOUR GRAPHIC DATA FILE.\n ENTER >\n"
                                      "     ====="));
}

TEST_F(Run, TabIsTextButOtherControlCharactersAreNot) {
    write_file("names.dat", driver_test::names_file("in.dat", "report\t.out", "plot.plt", "cpt.dat"));
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(fs::exists("report\t.out"));
    write_file("names.dat", driver_test::names_file("in.dat", "report.out", "plot.plt", "cpt\x1b.dat"));
    console_in_.str("");  // the dialogue meets the end of the console input
    // A failure on the console unit proves that the dialogue was entered: had the escape character
    // been accepted, the run would not have read the console.
    EXPECT_EQ(run_failure().unit, textio::console_unit);
    // A control character past the 255 columns of the name still makes the record not text.
    const std::string long_plot = "plot.plt" + std::string(250, ' ') + std::string(1, '\0');
    // The name takes 8 columns and the blanks 250, so the zero byte stands in column 259. A check
    // of the first 255 columns alone would miss it.
    write_file("names.dat", driver_test::names_file("in.dat", "report.out", long_plot, "cpt.dat"));
    // The previous dialogue ran into the end of this stream. str() replaces the text but does not
    // reset the state flags, so clear() is needed as well.
    console_in_.clear();
    console_in_.str("");
    EXPECT_EQ(run_failure().unit, textio::console_unit);
}

// A length of 58.99 lies just under the 59.00 FT. in the message. This stop is reported by status
// 1 and not by an exception, and it comes before the plot file is overwritten.
TEST_F(Run, EmbeddedLengthStopKeepsThePlotFileAndReturnsOne) {
    driver_test::InputText input;
    input.profile = "58.99 0";
    write_file("in.dat", input.text());
    write_file("plot.plt", "EARLIER PLOT\r\n");
    write_file("names.dat", driver_test::names_file("in.dat", "report.out", "plot.plt", "cpt.dat"));
    EXPECT_EQ(run(), 1);
    // Both streams must be closed on this path too; the report is read back below and has to be
    // complete on disk.
    EXPECT_FALSE(files_.report.is_open());
    EXPECT_FALSE(files_.plot.is_open());
    EXPECT_EQ(read_file("plot.plt"), "EARLIER PLOT\r\n");
    EXPECT_THAT(read_file("report.out"), ::testing::EndsWith("TWO TIMES THE PILE DIAMETER      59.00 FT.\r\n"));
}

TEST_F(Run, HeaderDateComesFromTheClock) {
    // The values at index 0 to 2 give the date and those at 4 to 6 the time: 2024, 3, 5 and 9, 3,
    // 7 print as March 05, 2024 and 09:03:07, with zeros filled in.
    set_clock_reader([](RunDate& date) { date.run_date_values.data = {2024, 3, 5, 0, 9, 3, 7, 0}; });
    write_file("names.dat", driver_test::names_file("in.dat", "report.out", "plot.plt", "cpt.dat"));
    run();
    // The reader is set outside the fixture, so it would outlast this test and give later runs the
    // fixed date.
    set_clock_reader(nullptr);
    EXPECT_THAT(read_file("report.out"), HasSubstr("\r\n               Date:  March 05, 2024     Time:  09:03:07\r\n"));
}

// The exported entry, on the library's own records.
class Entry : public driver_test::ScratchDirectory {
protected:
    // The example is copied under neutral names, so a test can switch to another problem by
    // overwriting in.dat and cpt.dat while names.dat stays as it is.
    void SetUp() override {
        ScratchDirectory::SetUp();
        fs::copy(examples / "pipe_english.dat", "in.dat");
        fs::copy(examples / "pipe_english_cpt.dat", "cpt.dat");
        write_file("names.dat", driver_test::names_file("in.dat", "report.out", "plot.plt", "cpt.dat"));
    }
};

TEST_F(Entry, CallModesOtherThanFourTouchNothing) {
    write_file("report.out", "OLD\r\n");
    // Joins the path and content of each file into one string, so a created, removed or changed
    // file makes the two listings differ.
    const auto listing = [] {
        std::string l;
        for (const auto& e : fs::directory_iterator(".")) l += e.path().string() + ":" + read_file(e.path()) + "|";
        return l;
    };
    const std::string before = listing();
    for (int mode : {0, 5, -4}) EXPECT_EQ(ZIVURE(mode), 1) << mode;
    EXPECT_EQ(listing(), before);
    // A real run creates a missing names.dat, so its absence after the call shows that mode 0 does
    // not even open it.
    fs::remove("names.dat");
    EXPECT_EQ(ZIVURE(0), 1);
    EXPECT_FALSE(fs::exists("names.dat"));
}

TEST_F(Entry, LongerOldContentIsCutAfterTheLastRecord) {
    std::string old;
    // Each line has 34 bytes with its line end, 170000 in all, so that old text would remain
    // behind the new report if the file were not cut.
    for (int i = 0; i < 5000; ++i) old += "OLD CONTENT OF AN EARLIER REPORT\r\n";
    write_file("report.out", old);
    EXPECT_EQ(ZIVURE(4), 0);
    const std::string report = read_file("report.out");
    EXPECT_THAT(report, Not(HasSubstr("OLD CONTENT")));
    EXPECT_THAT(report, ::testing::StartsWith("     ====="));
    EXPECT_THAT(report, ::testing::EndsWith("\r\n"));
}

TEST_F(Entry, TwoCallsGiveTheSameReport) {
    EXPECT_EQ(ZIVURE(4), 0);
    const std::string first = read_file("report.out");
    const std::string first_plot = read_file("plot.plt");
    EXPECT_EQ(ZIVURE(4), 0);
    // The clock may move on between the calls, so the date line is left out; the plot file is
    // compared in full.
    EXPECT_EQ(driver_test::without_date_line(read_file("report.out")), driver_test::without_date_line(first));
    EXPECT_EQ(read_file("plot.plt"), first_plot);
}

// A run of another problem in between leaves nothing behind for the next one.
TEST_F(Entry, AnotherProblemInBetweenLeavesNoTrace) {
    EXPECT_EQ(ZIVURE(4), 0);
    const std::string first = read_file("report.out");
    const std::string first_plot = read_file("plot.plt");
    // overwrite_existing is required, since fs::copy otherwise reports an error when the target
    // exists.
    fs::copy(examples / "pipe_si.dat", "in.dat", fs::copy_options::overwrite_existing);
    fs::copy(examples / "pipe_si_cpt.dat", "cpt.dat", fs::copy_options::overwrite_existing);
    EXPECT_EQ(ZIVURE(4), 0);
    fs::copy(examples / "pipe_english.dat", "in.dat", fs::copy_options::overwrite_existing);
    fs::copy(examples / "pipe_english_cpt.dat", "cpt.dat", fs::copy_options::overwrite_existing);
    EXPECT_EQ(ZIVURE(4), 0);
    EXPECT_EQ(driver_test::without_date_line(read_file("report.out")), driver_test::without_date_line(first));
    EXPECT_EQ(read_file("plot.plt"), first_plot);
}

// Under other file names the SI example gives the results and plot data kept
// for it: only the head names the files.
TEST_F(Entry, SiExampleRuns) {
    fs::copy(examples / "pipe_si.dat", "in.dat", fs::copy_options::overwrite_existing);
    fs::copy(examples / "pipe_si_cpt.dat", "cpt.dat", fs::copy_options::overwrite_existing);
    ASSERT_EQ(ZIVURE(4), 0);
    const std::size_t head = kerop::testing::expected_lines("example_si_head.expected").size();
    const std::vector<std::string> report = driver_test::lines_of(read_file("report.out"));
    ASSERT_GE(report.size(), head);
    std::string results;
    for (std::size_t i = head; i < report.size(); ++i) results += report[i] + "\r\n";
    kerop::testing::expect_file("example_si_results.regression", results);
    kerop::testing::expect_file("example_si_plot.regression", read_file("plot.plt"));
}

using EntryDeathTest = Entry;

// EXPECT_EXIT runs the call in a child process, which shares the working directory, so its files
// can be examined here. The header is present and the input section is not, which places the CPT
// failure between them.
TEST_F(EntryDeathTest, MissingCptFileEndsTheProcessAfterTheHeader) {
    fs::remove("cpt.dat");
    EXPECT_EXIT(ZIVURE(4), ::testing::ExitedWithCode(static_cast<int>(textio::IoError::end_of_file)),
                "on file number 4 \\(cpt.dat\\)");
    EXPECT_TRUE(fs::exists("cpt.dat"));  // created empty
    const std::string report = read_file("report.out");
    EXPECT_THAT(report, HasSubstr("Time and Date of Analysis"));
    EXPECT_THAT(report, Not(HasSubstr("INPUT INFORMATION")));
}

TEST_F(EntryDeathTest, CountBeyondItsRecordNamesFileFieldValueAndLimit) {
    driver_test::InputText input;
    // The third value, 81, is one above the limit. The file holds far fewer soil records, so
    // getting count_limit and not end_of_file shows that the count is checked before they are
    // read.
    input.control = "1 5 81 0";
    write_file("in.dat", input.text());
    EXPECT_EXIT(ZIVURE(4), ::testing::ExitedWithCode(static_cast<int>(textio::IoError::count_limit)),
                "on file number 7 \\(in.dat\\)(.|\n)*soil_point_count = 81 is outside 1 to 80");
}

// The kerop host program, run as a user runs it.
class Host : public driver_test::ScratchDirectory {
protected:
    // The shell splits the arguments and sends both outputs to files in the scratch directory. The
    // result is the exit code, or -1 if the command did not exit normally.
    int kerop(const std::string& arguments) {
        const std::string command =
            std::string(KEROP_BINARY_DIR) + "/kerop " + arguments + " >stdout.txt 2>stderr.txt";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(Host, RunsTheExampleAndSaysWhereTheFilesAre) {
    fs::copy(examples / "pipe_english.dat", "pipe_english.dat");
    fs::copy(examples / "pipe_english_cpt.dat", "pipe_english_cpt.dat");
    EXPECT_EQ(kerop("pipe_english.dat pipe_english_cpt.dat"), 0) << read_file("stderr.txt");
    const auto names = driver_test::lines_of(read_file("names.dat"));
    // An assertion, because the indexing below needs all eight records.
    ASSERT_EQ(names.size(), 8u);
    EXPECT_EQ(names[0].size(), 12u);
    // With two arguments the output names come from the input name: pipe_english.dat gives
    // pipe_english.out and pipe_english.plt.
    EXPECT_EQ(names[4], "pipe_english.dat");
    EXPECT_EQ(names[5], "pipe_english.out");
    EXPECT_EQ(names[6], "pipe_english.plt");
    EXPECT_EQ(names[7], "pipe_english_cpt.dat");
    EXPECT_THAT(read_file("pipe_english.out"), HasSubstr("Name of input data file     : pipe_english.dat"));
    const std::string out = read_file("stdout.txt");
    EXPECT_THAT(out, HasSubstr((fs::current_path() / "pipe_english.out").string()));
    EXPECT_THAT(out, HasSubstr((fs::current_path() / "pipe_english.plt").string()));
}

TEST_F(Host, NamedOutputsHelpAndUsage) {
    // The third and fourth arguments replace the derived report and plot names.
    EXPECT_EQ(kerop((examples / "pipe_si.dat").string() + " " + (examples / "pipe_si_cpt.dat").string() +
                    " si.rep si.plot"),
              0);
    EXPECT_TRUE(fs::exists("si.rep"));
    EXPECT_TRUE(fs::exists("si.plot"));
    EXPECT_EQ(kerop("--help"), 0);
    EXPECT_THAT(read_file("stdout.txt"), HasSubstr("usage: kerop INPUT_FILE CPT_FILE"));
    EXPECT_EQ(kerop("only_one.dat"), 64);
    EXPECT_EQ(kerop("missing.dat missing_cpt.dat"), 66);
    // The host must refuse a missing input before it starts a run, because opening a missing file
    // in a run can create it empty.
    EXPECT_FALSE(fs::exists("missing.dat"));
}

}  // namespace
}  // namespace kerop
