// Input that the run must refuse: the stops after the echo with their
// messages, the values at the edge that must still run, the names.dat and
// reader refusals with their diagnostics, and the entry's error boundary.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "driver/entry.hpp"
#include "driver_test_support.hpp"
#include "textio/io_failure.hpp"

namespace kerop {
namespace {

namespace fs = std::filesystem;
using driver_test::InputText;
using driver_test::read_file;
using driver_test::write_file;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* base_cpt = "1 2\n10 5000\n20 6000\n";
constexpr const char* earlier_plot = "EARLIER PLOT\r\n";

// One run of the test input in a scratch directory, console captured.
class InputRun : public driver_test::ScratchDirectory {
protected:
    void SetUp() override {
        ScratchDirectory::SetUp();
        files_.console.redirect(&console_, &console_in_);
        write_file("names.dat", driver_test::names_file("in.dat", "report.out", "plot.plt", "cpt.dat"));
        write_file("plot.plt", earlier_plot);
    }
    int run(const InputText& input, const std::string& cpt = base_cpt) {
        write_file("in.dat", input.text());
        write_file("cpt.dat", cpt);
        auto m = std::make_unique<Model>();
        int status = 0;
        run_pile_analysis(*m, files_, status);
        return status;
    }
    textio::RunFiles files_;
    std::ostringstream console_;
    std::istringstream console_in_;
};

struct StopCase {
    const char* name;
    std::function<void(InputText&, std::string& cpt)> change;
    std::vector<std::string> message;  // the lines after the two empty records
};

class InputStop : public InputRun, public ::testing::WithParamInterface<StopCase> {};

TEST_P(InputStop, EchoThenMessageOnConsoleAndReportAndNoPlotData) {
    const StopCase& c = GetParam();
    InputText input;
    std::string cpt = base_cpt;
    c.change(input, cpt);
    EXPECT_EQ(run(input, cpt), 1);
    std::string console_text = "\n\n";
    std::string report_text = "\r\n\r\n";
    for (const std::string& line : c.message) {
        console_text += line + "\n";
        report_text += line + "\r\n";
    }
    EXPECT_THAT(console_.str(), EndsWith(console_text));
    const std::string report = read_file("report.out");
    EXPECT_THAT(report, HasSubstr("* COMPUTATION RESULT *\r\n          **********************\r\n" + report_text));
    EXPECT_THAT(report, EndsWith("**********************\r\n" + report_text));
    EXPECT_EQ(read_file("plot.plt"), earlier_plot);
    EXPECT_FALSE(files_.report.is_open());
    EXPECT_FALSE(files_.plot.is_open());
}

const char* const soil_type_advice = " PLEASE CHANGE THE SOIL TYPE: 1 SAND, 2 CLAY, 3 SILT.";
const char* const segment_advice = " PLEASE CHANGE THE LENGTH OF SEGMENT, THE BATTER OR THE SOIL PROFILE DEPTH.";
const char* const cpt_advice =
    " PLEASE CHANGE THE CPT DATA: DEPTHS MUST NOT DECREASE AND CONE RESISTANCE MUST BE 0 OR MORE.";

// The soil points of InputText, for cases that change one value.
void set_point2(InputText& in, const std::string& first, const std::string& second = "0 0 0 25 7 0 0 1200 80000 1 1 0") {
    in.soil[2] = first;
    in.soil[3] = second;
}

// Three points: the base clay point, then the two given.
void three_points(InputText& in, const std::string& second_depth_record, const std::string& third_depth_record) {
    in.control = "1 5 3 0";
    in.soil = {in.soil[0], in.soil[1], second_depth_record, "0 0 1000 500 2 30 0 600 9000 1 1 0",
               third_depth_record, "0 0 0 25 7 0 0 1200 80000 1 1 0"};
}

std::vector<std::string> code_message(const std::string& name, const std::string& value, const std::string& rule) {
    return {" YOUR " + name + value + " IS NOT ALLOWED: IT MUST BE " + rule + ".", " PLEASE CHANGE THE " + name + "."};
}

std::vector<std::string> soil_message(const std::string& name, int point, const std::string& value,
                                      const std::string& rule) {
    return {" YOUR " + name + " AT SOIL POINT " + std::string(point < 10 ? "  " : " ") + std::to_string(point) +
                " IS " + value + ".",
            " PLEASE CHANGE THE SOIL DATA: " + rule + "."};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputStop,
    ::testing::Values(
        // Soil types: only 1, 2 and 3 name a rule.
        StopCase{"SoilTypeFour", [](InputText& in, std::string&) { set_point2(in, "70 4 1 62.6 32 0"); },
                 {" YOUR SOIL TYPE       4.00 AT SOIL POINT   2 IS NOT 1, 2 OR 3.", soil_type_advice}},
        StopCase{"SoilTypeBeyondTheIntRange", [](InputText& in, std::string&) { in.soil[0] = "0 1.0E10 0 115 0 0"; },
                 {" YOUR SOIL TYPE ********** AT SOIL POINT   1 IS NOT 1, 2 OR 3.", soil_type_advice}},
        StopCase{"SoilTypeOneAndAHalf", [](InputText& in, std::string&) { in.soil[0] = "0 1.5 0 115 0 0"; },
                 {" YOUR SOIL TYPE       1.50 AT SOIL POINT   1 IS NOT 1, 2 OR 3.", soil_type_advice}},
        // A column without segments.
        StopCase{"IncrementLongerThanTheProfile", [](InputText& in, std::string&) { in.options = "0 100 1 0 4 1 0"; },
                 {" YOUR NUMBERS OF SEGMENT    0 IS LESS THAN 1.", segment_advice}},
        StopCase{"BatterBeyondNinetyDegrees", [](InputText& in, std::string&) { in.enhanced = "0 0 120"; },
                 {" YOUR NUMBERS OF SEGMENT -139 IS LESS THAN 1.", segment_advice}},
        StopCase{"BatterOfNinetyDegrees", [](InputText& in, std::string&) { in.enhanced = "0 0 90"; },
                 {" YOUR NUMBERS OF SEGMENT **** IS LESS THAN 1.", segment_advice}},
        // Codes, in their order.
        StopCase{"UnitSystemThree", [](InputText& in, std::string&) { in.control = "3 5 2 0"; },
                 code_message("UNIT SYSTEM", "     3", "1 OR 2")},
        StopCase{"LoadTransferMethodZero", [](InputText& in, std::string&) { in.options = "0 1 1 0 0 1 0"; },
                 code_message("LOAD TRANSFER METHOD", "     0", "1 TO 9")},
        StopCase{"LoadTransferMethodTen", [](InputText& in, std::string&) { in.options = "0 1 1 0 10 1 0"; },
                 code_message("LOAD TRANSFER METHOD", "    10", "1 TO 9")},
        StopCase{"LoadingTypeTwo", [](InputText& in, std::string&) { in.loading = "2 1.0"; },
                 code_message("LOADING TYPE", "     2", "0 OR 1")},
        StopCase{"LoadingTypeMinusOne", [](InputText& in, std::string&) { in.loading = "-1 1.0"; },
                 code_message("LOADING TYPE", "    -1", "0 OR 1")},
        StopCase{"PileEndConditionTwo", [](InputText& in, std::string&) { in.control = "1 5 2 2"; },
                 code_message("PILE END CONDITION", "     2", "0 OR 1")},
        StopCase{"PlugConditionThree", [](InputText& in, std::string&) { in.plug = "0 3 0"; },
                 code_message("PLUG CONDITION", "     3", "0 TO 2")},
        StopCase{"CriticalDepthOptionThree", [](InputText& in, std::string&) { in.critical = "3 0"; },
                 code_message("CRITICAL DEPTH OPTION", "     3", "0 TO 2")},
        StopCase{"CriticalDepthOptionMinusOne", [](InputText& in, std::string&) { in.critical = "-1 0"; },
                 code_message("CRITICAL DEPTH OPTION", "    -1", "0 TO 2")},
        StopCase{"MethodFlagFiveIsTwo", [](InputText& in, std::string&) { in.flags = "1 1 1 1 2 1 1 1 1"; },
                 code_message("METHOD FLAG 5", "     2", "0 OR 1")},
        StopCase{"MethodFlagNineIsMinusOne", [](InputText& in, std::string&) { in.flags = "1 1 1 1 1 1 1 1 -1"; },
                 code_message("METHOD FLAG 9", "    -1", "0 OR 1")},
        // Soil points, point by point.
        StopCase{"DepthAboveThePointBefore",
                 [](InputText& in, std::string&) { three_points(in, "70 2 0 115 0 0", "35 1 1 62.6 32 0"); },
                 soil_message("DEPTH", 3, "      35.000", "DEPTHS MUST NOT DECREASE")},
        StopCase{"NegativeUnitWeight", [](InputText& in, std::string&) { set_point2(in, "70 1 1 -62.6 32 0"); },
                 soil_message("EFFECTIVE UNIT WEIGHT", 2, "     -62.600", "IT MUST BE 0 OR MORE")},
        StopCase{"NegativeEarthPressureCoefficient", [](InputText& in, std::string&) { set_point2(in, "70 1 -1 62.6 32 0"); },
                 soil_message("EARTH PRESSURE COEFFICIENT", 2, "      -1.000", "IT MUST BE 0 OR MORE")},
        StopCase{"FrictionAngleNinety", [](InputText& in, std::string&) { set_point2(in, "70 1 1 62.6 90 0"); },
                 soil_message("FRICTION ANGLE", 2, "      90.000", "IT MUST BE 0 TO BELOW 90 DEGREES")},
        StopCase{"FrictionAngleBelowZero", [](InputText& in, std::string&) { set_point2(in, "70 1 1 62.6 -0.5 0"); },
                 soil_message("FRICTION ANGLE", 2, "      -0.500", "IT MUST BE 0 TO BELOW 90 DEGREES")},
        StopCase{"NegativeLrfdFrictionFactor",
                 [](InputText& in, std::string&) {
                     set_point2(in, "70 1 1 62.6 32 0", "0 0 0 25 7 0 0 1200 80000 -0.1 1 0");
                 },
                 soil_message("LRFD FACTOR ON FRICTION", 2, "      -0.100", "IT MUST BE 0 OR MORE")},
        StopCase{"NegativeLrfdBearingFactorAtTheFirstPointComesFirst",
                 [](InputText& in, std::string&) {
                     in.soil[1] = "0 0 1000 500 2 30 0 600 9000 1 -1 0";
                     set_point2(in, "70 1 1 -62.6 32 0");
                 },
                 soil_message("LRFD FACTOR ON BEARING", 1, "      -1.000", "IT MUST BE 0 OR MORE")},
        // The CPT profile.
        StopCase{"CptDepthsReversed", [](InputText&, std::string& cpt) { cpt = "1 2\n20 5000\n10 6000\n"; },
                 {" YOUR CPT POINT    2 HAS DEPTH     10.000 AND CONE RESISTANCE     6000.000.", cpt_advice}},
        StopCase{"NegativeConeResistanceWithSwitchTwo",
                 [](InputText& in, std::string& cpt) {
                     in.options = "0 1 1 0 4 2 0";
                     cpt = "1 2\n10 -5\n20 6000\n";
                 },
                 {" YOUR CPT POINT    1 HAS DEPTH     10.000 AND CONE RESISTANCE       -5.000.", cpt_advice}},
        // The pile section; with the area given (option 1) the area stop passes.
        StopCase{"InnerDiameterAboveTheOuter",
                 [](InputText& in, std::string&) {
                     in.section = "0 0 24 30 29000000 60 5";
                     in.profile = "70 10";
                     in.area = "0 1";
                 },
                 {" YOUR INNER DIAMETER     30.000 IS NOT BELOW THE OUTER DIAMETER     24.000.",
                  " PLEASE CHANGE THE PILE SECTION."}},
        StopCase{"InnerDiameterBelowZero", [](InputText& in, std::string&) { in.section = "0 0 24 -1 29000000 60 5"; },
                 {" YOUR INNER DIAMETER     -1.000 IS BELOW ZERO.", " PLEASE CHANGE THE PILE SECTION."}},
        StopCase{"EnhancedEndInnerDiameterAboveTheOuter", [](InputText& in, std::string&) { in.enhanced = "10 30 0"; },
                 {" YOUR INNER DIAMETER     30.000 IS NOT BELOW THE OUTER DIAMETER     24.000.",
                  " PLEASE CHANGE THE PILE SECTION."}},
        // Order: the earlier stops come first.
        StopCase{"InnerDiameterAboveTheOuterWithoutAreaStopsOnTheArea",
                 [](InputText& in, std::string&) { in.section = "0 0 24 30 29000000 60 5"; },
                 {" YOUR CROSS SECTION AREA  -254.4696 IS NOT LARGER THAN ZERO.",
                  " PLEASE CHANGE THE DATA FOR AXIAL STIFFNESS."}},
        StopCase{"PileTypeBeforeSoilType",
                 [](InputText& in, std::string&) {
                     in.options = "0 1 8 0 4 1 0";
                     set_point2(in, "70 4 1 62.6 32 0");
                 },
                 {" YOUR PILE TYPE      8 IS NOT ONE OF 1 TO 7.", " PLEASE CHANGE THE PILE TYPE."}},
        StopCase{"SoilTypeBeforeCodes",
                 [](InputText& in, std::string&) {
                     in.options = "0 1 1 0 0 1 0";
                     set_point2(in, "70 4 1 62.6 32 0");
                 },
                 {" YOUR SOIL TYPE       4.00 AT SOIL POINT   2 IS NOT 1, 2 OR 3.", soil_type_advice}},
        StopCase{"UnitSystemBeforeLoadingType",
                 [](InputText& in, std::string&) {
                     in.control = "3 5 2 0";
                     in.loading = "2 1.0";
                 },
                 code_message("UNIT SYSTEM", "     3", "1 OR 2")},
        StopCase{"CodesBeforeSoilPoints",
                 [](InputText& in, std::string&) {
                     in.plug = "0 3 0";
                     set_point2(in, "70 1 1 -62.6 32 0");
                 },
                 code_message("PLUG CONDITION", "     3", "0 TO 2")},
        StopCase{"WithinAPointTheUnitWeightFirst", [](InputText& in, std::string&) { set_point2(in, "70 1 -1 -62.6 95 0"); },
                 soil_message("EFFECTIVE UNIT WEIGHT", 2, "     -62.600", "IT MUST BE 0 OR MORE")},
        StopCase{"SoilPointsBeforeCpt",
                 [](InputText& in, std::string& cpt) {
                     set_point2(in, "70 1 1 62.6 90 0");
                     cpt = "1 2\n20 5000\n10 6000\n";
                 },
                 soil_message("FRICTION ANGLE", 2, "      90.000", "IT MUST BE 0 TO BELOW 90 DEGREES")},
        StopCase{"CptBeforeSection",
                 [](InputText& in, std::string& cpt) {
                     in.section = "0 0 24 -1 29000000 60 5";
                     cpt = "1 2\n20 5000\n10 6000\n";
                 },
                 {" YOUR CPT POINT    2 HAS DEPTH     10.000 AND CONE RESISTANCE     6000.000.", cpt_advice}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RunningCase {
    const char* name;
    std::function<void(InputText&, std::string& cpt)> change;
};

class InputAtTheEdge : public InputRun, public ::testing::WithParamInterface<RunningCase> {};

TEST_P(InputAtTheEdge, StillRuns) {
    InputText input;
    std::string cpt = base_cpt;
    GetParam().change(input, cpt);
    EXPECT_EQ(run(input, cpt), 0);
    EXPECT_THAT(read_file("report.out"), Not(HasSubstr("PLEASE CHANGE")));
    EXPECT_NE(read_file("plot.plt"), earlier_plot);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputAtTheEdge,
    ::testing::Values(
        RunningCase{"EqualSoilDepths",
                    [](InputText& in, std::string&) {
                        in.control = "1 5 4 0";
                        in.soil = {in.soil[0], in.soil[1], "35 2 0 115 0 0", in.soil[1],
                                   "35 1 1 62.6 32 0", in.soil[3], in.soil[2], in.soil[3]};
                    }},
        RunningCase{"FrictionAngleZeroAndFactorsZero",
                    [](InputText& in, std::string&) {
                        set_point2(in, "70 1 1 62.6 0 0", "0 0 0 25 7 0 0 1200 80000 0 0 0");
                    }},
        RunningCase{"FrictionAngleJustBelowNinety", [](InputText& in, std::string&) { set_point2(in, "70 1 1 62.6 89.9 0"); }},
        RunningCase{"CodesAtTheirLowEnds",
                    [](InputText& in, std::string&) {
                        in.options = "0 1 1 0 1 0 0";
                        in.flags = "0 0 0 0 0 0 0 0 0";
                        in.loading = "0 1.0";
                        in.plug = "0 0 0";
                        in.critical = "0 0";
                    }},
        RunningCase{"CodesAtTheirHighEnds",
                    [](InputText& in, std::string&) {
                        in.control = "1 5 2 1";
                        in.options = "0 1 1 0 9 1 0";
                        in.loading = "1 0.8";
                        in.plug = "0 2 0";
                        in.critical = "2 30";
                    }},
        RunningCase{"SiUnitSystem", [](InputText& in, std::string&) { in.control = "2 5 2 0"; }},
        RunningCase{"ClosedSectionAndEqualCptDepthsWithZeroCone",
                    [](InputText& in, std::string& cpt) {
                        in.section = "0 0 24 0 29000000 60 5";
                        cpt = "1 3\n10 5000\n10 6000\n20 0\n";
                    }},
        RunningCase{"ReversedCptDepthsUnusedWithSwitchZero",
                    [](InputText& in, std::string& cpt) {
                        in.options = "0 1 1 0 4 0 0";
                        cpt = "1 2\n20 5000\n10 -6000\n";
                    }},
        RunningCase{"NoVerificationDepthsUnderSwitchOne", [](InputText& in, std::string&) { in.verification = "1\n0"; }}),
    [](const auto& info) { return std::string(info.param.name); });

// A print interval near the int limit: the first and the last row, and the
// plot data header counts them.
class PrintInterval : public InputRun, public ::testing::WithParamInterface<int> {};

TEST_P(PrintInterval, NearTheIntLimitPrintsTheFirstAndTheLastRow) {
    InputText input;
    input.control = "1 " + std::to_string(GetParam()) + " 2 0";
    input.options = "0 1 1 0 2 1 0";
    input.flags = "0 1 0 0 0 0 0 0 0";
    ASSERT_EQ(run(input), 0);
    const auto plot = driver_test::lines_of(read_file("plot.plt"));
    ASSERT_GE(plot.size(), 3u);
    EXPECT_EQ(plot[0], "           1           2           1           2");
    EXPECT_THAT(plot[1], ::testing::StartsWith("     0.00"));
    EXPECT_THAT(plot[2], ::testing::StartsWith("    55.00"));
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintInterval, ::testing::Values(2147483647, 2147483630, 55, 56));

// ---- refusals that end the process: diagnostic, exit code, files left ----

std::string directory_listing() {
    std::string listing;
    std::vector<fs::path> paths;
    for (const auto& e : fs::directory_iterator(".")) paths.push_back(e.path());
    std::sort(paths.begin(), paths.end());
    for (const auto& p : paths) listing += p.string() + ":" + (fs::is_regular_file(p) ? read_file(p) : "") + "|";
    return listing;
}

class InputRefusal : public driver_test::ScratchDirectory {
protected:
    void SetUp() override {
        ScratchDirectory::SetUp();
        write_file("in.dat", InputText().text());
        write_file("cpt.dat", base_cpt);
        write_file("plot.plt", earlier_plot);
    }
};

using InputRefusalDeathTest = InputRefusal;

struct NamesCase {
    const char* name;
    std::vector<std::string> names;  // input, report, plot data, CPT data
    int exit_code;
    const char* diagnostic;          // regular expression
};

class SharedOrEmptyNamesDeathTest : public InputRefusal, public ::testing::WithParamInterface<NamesCase> {};

TEST_P(SharedOrEmptyNamesDeathTest, RefusedBeforeAnyFileIsCreatedOrChanged) {
    const NamesCase& c = GetParam();
    fs::create_symlink("cpt.dat", "link.plt");
    write_file("names.dat", driver_test::names_file(c.names[0], c.names[1], c.names[2], c.names[3]));
    const std::string before = directory_listing();
    EXPECT_EXIT(ZIVURE(4), ::testing::ExitedWithCode(c.exit_code), c.diagnostic);
    EXPECT_EQ(directory_listing(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SharedOrEmptyNamesDeathTest,
    ::testing::Values(
        NamesCase{"ReportAndPlotOfOneName", {"in.dat", "out.txt", "out.txt  ", "cpt.dat"}, 8,
                  "^kerop: two names for one file on file number 2 \\(names.dat\\)\n"
                  "       records 6 \\(report\\) and 7 \\(plot data file\\) name one file: out.txt\n$"},
        NamesCase{"ReportOverTheInput", {"in.dat", "in.dat", "plot.plt", "cpt.dat"}, 8,
                  "records 5 \\(input data file\\) and 6 \\(report\\) name one file: in.dat\n"},
        NamesCase{"PlotOverTheCptFileByAnotherPath", {"in.dat", "report.out", "./cpt.dat", "cpt.dat"}, 8,
                  "records 7 \\(plot data file\\) and 8 \\(CPT data file\\) name one file: cpt.dat\n"},
        NamesCase{"PlotThroughALinkToTheCptFile", {"in.dat", "report.out", "link.plt", "cpt.dat"}, 8,
                  "records 7 \\(plot data file\\) and 8 \\(CPT data file\\) name one file: cpt.dat\n"},
        NamesCase{"NotYetExistingOutputsByTwoPaths", {"in.dat", "new.out", "./new.out", "cpt.dat"}, 8,
                  "records 6 \\(report\\) and 7 \\(plot data file\\) name one file: ./new.out\n"},
        NamesCase{"EmptyReportName", {"in.dat", "", "plot.plt", "cpt.dat"}, 4,
                  "^kerop: cannot open file on file number 8\n"
                  "       the name of the report in record 6 of names.dat is empty\n$"},
        NamesCase{"BlankCptName", {"in.dat", "report.out", "plot.plt", "   "}, 4,
                  "^kerop: cannot open file on file number 4\n"
                  "       the name of the CPT data file in record 8 of names.dat is empty\n$"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputRefusalDeathTest, NegativeVerificationDepthCountIsACountOutsideItsRange) {
    InputText input;
    input.verification = "1\n-1\n5";
    write_file("in.dat", input.text());
    write_file("names.dat", driver_test::names_file("in.dat", "report.out", "plot.plt", "cpt.dat"));
    EXPECT_EXIT(ZIVURE(4), ::testing::ExitedWithCode(static_cast<int>(textio::IoError::count_limit)),
                "on file number 7 \\(in.dat\\)\n       verification_depth_count = -1 is outside 0 to 100\n");
    EXPECT_EQ(read_file("plot.plt"), earlier_plot);
    EXPECT_THAT(read_file("report.out"), Not(HasSubstr("INPUT INFORMATION")));
}

TEST_F(InputRefusalDeathTest, ControlCharactersInATokenAreShownEscaped) {
    struct Case {
        std::string control;
        const char* shown;
    };
    for (const Case& c : {Case{"1 5\r 2 0", "\"5\\\\r\" is not an integer"},
                          Case{std::string("1 5\0 2 0", 8), "\"5\\\\x00\" is not an integer"},
                          Case{"1 5\x1b[2J 2 0", "\"5\\\\x1b\\[2J\" is not an integer"}}) {
        InputText input;
        input.control = c.control;
        write_file("in.dat", input.text());
        write_file("names.dat", driver_test::names_file("in.dat", "report.out", "plot.plt", "cpt.dat"));
        EXPECT_EXIT(ZIVURE(4), ::testing::ExitedWithCode(static_cast<int>(textio::IoError::bad_value)),
                    ::testing::AllOf(::testing::ContainsRegex(c.shown), Not(HasSubstr("\r")),
                                     Not(HasSubstr(std::string(1, '\0'))), Not(HasSubstr("\x1b"))));
    }
}

TEST(DiagnosticText, ControlCharactersAreEscaped) {
    EXPECT_EQ(textio::escape_control_characters(std::string("a\rb\nc\td\0e\x1b\x7f\x01.dat", 16)),
              "a\\rb\\nc\\td\\x00e\\x1b\\x7f\\x01.dat");
    EXPECT_EQ(textio::escape_control_characters("plain name \xc3\xa9.dat"), "plain name \xc3\xa9.dat");
}

// The error boundary of the entry: whatever the call throws, a diagnostic,
// the files closed with what they received, and the exit code of its kind.
struct BoundaryCase {
    const char* name;
    std::function<void()> thrower;
    int exit_code;
    const char* diagnostic;
};

class ErrorBoundaryDeathTest : public driver_test::ScratchDirectory,
                               public ::testing::WithParamInterface<BoundaryCase> {};

TEST_P(ErrorBoundaryDeathTest, EndsWithADiagnosticAndClosesTheFiles) {
    const BoundaryCase& c = GetParam();
    const auto call = [&] {
        textio::RunFiles files;
        return run_behind_error_boundary(files, [&] {
            files.report.open("report.out");
            files.report.write("(A)", "WRITTEN BEFORE");
            c.thrower();
            return 0;
        });
    };
    EXPECT_EXIT(call(), ::testing::ExitedWithCode(c.exit_code), c.diagnostic);
    EXPECT_EQ(read_file("report.out"), "WRITTEN BEFORE\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorBoundaryDeathTest,
    ::testing::Values(
        BoundaryCase{"LogicError", [] { throw std::logic_error("no capacity table"); }, 9,
                     "^kerop: internal error\n       no capacity table\n$"},
        BoundaryCase{"InternalErrorShownEscaped", [] { throw textio::InternalError("rows\x1b 501"); }, 9,
                     "^kerop: internal error\n       rows\\\\x1b 501\n$"},
        BoundaryCase{"BadAlloc", [] { throw std::bad_alloc(); }, 9, "^kerop: internal error\n       std::bad_alloc\n$"},
        BoundaryCase{"UnknownType", [] { throw 42; }, 9,
                     "^kerop: internal error\n       an exception of unknown type\n$"},
        BoundaryCase{"InputFailureKeepsItsCode",
                     [] { throw textio::IoFailure(textio::IoError::end_of_file, 7, "in.dat", "past line 3"); }, 2,
                     "^kerop: end of file on file number 7 \\(in.dat\\)\n       past line 3\n$"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ErrorBoundary, ReturnsTheStatusOfACallThatEnds) {
    textio::RunFiles files;
    EXPECT_EQ(run_behind_error_boundary(files, [] { return 1; }), 1);
}

}  // namespace
}  // namespace kerop
