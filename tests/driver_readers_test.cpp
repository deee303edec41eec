// The input data file and CPT data file readers, the input checks and the report head.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "driver/input_checks.hpp"
#include "driver/report_header.hpp"
#include "driver/stages.hpp"
#include "driver_test_support.hpp"
#include "textio/io_failure.hpp"

namespace kerop {
namespace {

using driver_test::InputText;
using ::testing::HasSubstr;

// Gives each test its own model, run files and captured console. The helpers write the text to a
// file and go through the real readers, so the tests cover parsing and storing together.
class Readers : public driver_test::ScratchDirectory {
protected:
    void SetUp() override {
        // The base set-up has to come first, since the tests read and write files by bare names
        // such as input.dat.
        ScratchDirectory::SetUp();
        files_.console.redirect(&console_out_, &console_in_);
    }
    // Reads the input as a run does, from the run-start state of the records.
    Model& read_input(const InputText& input) {
        reset_model(*m_);
        // 99999 stands for no water table. The reader replaces it only when it meets a submerged
        // point, so the value has to be in place before the read.
        m_->soil_point_table.water_table_depth = 99999;
        driver_test::write_file("input.dat", input.text());
        files_.input.open("input.dat");
        read_input_data_file(*m_, files_);
        return *m_;
    }
    // Unlike read_input this does not reset the model, so whatever the reader leaves untouched
    // carries over from an earlier call.
    Model& read_cpt(const std::string& content) {
        driver_test::write_file("cpt.dat", content);
        files_.cpt.open("cpt.dat");
        read_cpt_data_file(*m_, files_);
        return *m_;
    }
    textio::IoFailure read_failure(const InputText& input) {
        try {
            read_input(input);
        } catch (const textio::IoFailure& failure) {
            return failure;
        }
        ADD_FAILURE() << "no failure";
        // Reached only when nothing was thrown. The filler lets the caller go on comparing, and
        // the test fails even where end_of_file is the expected kind, because ADD_FAILURE has
        // already been recorded.
        return textio::IoFailure(textio::IoError::end_of_file, -1, "", "");
    }
    double soil(int point, int column) const { return m_->soil_point_table.soil_table(point, column); }

    std::unique_ptr<Model> m_ = std::make_unique<Model>();
    textio::RunFiles files_;
    std::ostringstream console_out_;
    std::istringstream console_in_;
};

TEST_F(Readers, NoncircularPileTakesItsEquivalentDiameterAndAClosedTip) {
    InputText input;
    // The nonzero first value takes precedence over the 24 in third place: 12 / 3.1416 = 3.8197.
    // The 23 after it is dropped as well, leaving zero for both inner values.
    input.section = "12.0 0 24 23 29000000 60 5";
    const Model& m = read_input(input);
    // The divisor must start from the float literal. Its rounding differs from the double 3.1416
    // by far more than the few last-place units EXPECT_DOUBLE_EQ accepts.
    EXPECT_DOUBLE_EQ(m.pile_geometry.OD, 12.0 / sp(3.1416f));
    EXPECT_NEAR(m.pile_geometry.OD, 3.81971, 1e-5);
    EXPECT_EQ(m.pile_geometry.ID, 0.0);
    EXPECT_EQ(m.pile_geometry.enhanced_end_inner_diameter, 0.0);
}

TEST_F(Readers, NoEnhancedEndSectionEndsJustAboveTheTip) {
    InputText input;
    input.section = "0 0 24 23 29000000 50 5";
    input.enhanced = "0 14 0";
    const Model& m = read_input(input);
    // A length of 0 is replaced by 50 less a tiny amount, and the inner diameter becomes the 23 of
    // the main section, so the 14 on the enhanced line is ignored.
    EXPECT_DOUBLE_EQ(m.pile_geometry.enhanced_end_length, 50 - sp(1.0E-7f));
    EXPECT_EQ(m.pile_geometry.enhanced_end_inner_diameter, 23.0);
}

TEST_F(Readers, EnhancedEndSectionGivenIsKept) {
    InputText input;
    input.enhanced = "0.00001 14 0";  // just at the threshold: a section
    const Model& m = read_input(input);
    EXPECT_DOUBLE_EQ(m.pile_geometry.enhanced_end_length, 0.00001);
    EXPECT_EQ(m.pile_geometry.enhanced_end_inner_diameter, 14.0);
}

TEST_F(Readers, TipAreaIsConvertedToSquareFeetInEnglishRunsOnly) {
    struct Case { const char* control; double stored; };
    // The first control value selects the units. 144 square inches become 1 square foot under 1
    // and stay 144 under 2, while tip_area_input keeps the number as typed in both.
    for (const Case c : {Case{"1 5 2 0", 1.0}, Case{"2 5 2 0", 144.0}}) {
        InputText input;
        input.control = c.control;
        input.section = "0 144 24 23 29000000 60 5";
        const Model& m = read_input(input);
        EXPECT_DOUBLE_EQ(m.pile_geometry.tip_area, c.stored) << c.control;
        EXPECT_EQ(m.pile_geometry.tip_area_input, 144.0) << c.control;
    }
}

TEST_F(Readers, WaterTableLiesAtTheFirstSubmergedPoint) {
    InputText input;
    input.control = "1 5 4 0";
    // Each soil point takes two lines, so soil[2k] opens point k + 1 and soil[2k + 1] completes
    // it. The fourth number of an opening line is the unit weight compared with the bound.
    input.soil = {"0 2 0 120 0 0",  "0 0 1000 500 2 30 0 600 9000 1 1 0", "10 2 0 120 0 0",
                  "0 0 1000 500 2 30 0 600 9000 1 1 0", "20 2 0 60 0 0", "0 0 1000 500 2 30 0 600 9000 1 1 0",
                  "30 2 0 55 0 0", "0 0 1000 500 2 30 0 600 9000 1 1 0"};
    // The weights are 120, 120, 60 and 55, so the third point, at 20, is the first below 75. Later
    // points do not move the depth.
    EXPECT_EQ(read_input(input).soil_point_table.water_table_depth, 20.0);
    input.soil[4] = "20 2 0 75 0 0";  // 75 is not below 75
    EXPECT_EQ(read_input(input).soil_point_table.water_table_depth, 30.0);
    input.control = "2 5 4 0";  // SI: 12 kN/m3 is the bound, so none of these
    // No weight from 120 down to 55 is below 12, so the preset 99999 remains.
    EXPECT_EQ(read_input(input).soil_point_table.water_table_depth, 99999.0);
}

TEST_F(Readers, EnglishStressesAreStoredInKsfAndZeroLimitsMeanNoLimit) {
    InputText input;
    // The tiny friction limit becomes 5e-8 ksf and must still count as a limit, while the plain 0
    // for bearing becomes 9999999 with its flag set.
    input.soil[1] = "0.00005 0 1000 500 2 30 0 600 9000 1 1 0";
    const Model& m = read_input(input);
    EXPECT_EQ(soil(1, col_max_unit_friction), 0.00005 / 1000);  // tested after the conversion
    EXPECT_EQ(m.soil_point_table.unlimited_friction_flag(1), 0);
    EXPECT_EQ(soil(1, col_max_unit_bearing), 9999999.0);
    EXPECT_EQ(m.soil_point_table.unlimited_bearing_flag(1), 1);
    EXPECT_EQ(soil(1, col_undisturbed_shear_strength), 1.0);
    EXPECT_EQ(soil(1, col_remolded_shear_strength), 0.5);
    // Columns 11 and 12 hold the user values in ksf; the input values are kept aside.
    EXPECT_EQ(soil(1, col_plasticity_index), 0.6);
    EXPECT_EQ(soil(1, col_cone_resistance), 9.0);
    EXPECT_EQ(soil(1, col_user_unit_skin_friction), 600.0);
    EXPECT_EQ(soil(1, col_user_unit_end_bearing), 9000.0);
    EXPECT_EQ(m.soil_point_table.cpt_input_backup(1, 1), 30.0);
    EXPECT_EQ(m.soil_point_table.cpt_input_backup(1, 2), 0.0);
}

TEST_F(Readers, SiValuesAreStoredAsReadAndZeroLimitsMeanNoLimit) {
    InputText input;
    input.control = "2 5 2 0";
    input.soil[1] = "0 0 48 24 2 30 0 29 431 1 1 0";
    const Model& m = read_input(input);
    EXPECT_EQ(soil(1, col_max_unit_friction), 9999999.0);
    EXPECT_EQ(m.soil_point_table.unlimited_friction_flag(1), 1);
    EXPECT_EQ(soil(1, col_max_unit_bearing), 9999999.0);
    EXPECT_EQ(m.soil_point_table.unlimited_bearing_flag(1), 1);
    EXPECT_EQ(soil(1, col_undisturbed_shear_strength), 48.0);
    // Here the column keeps the 30 from the input. The English run puts the converted user
    // friction in its place.
    EXPECT_EQ(soil(1, col_plasticity_index), 30.0);
}

TEST_F(Readers, SandPointMovesItsBlowCountToColumnTen) {
    InputText input;
    // The fourth number, 12, is the blow count of this second point. It leaves the remolded
    // strength column as 0 and replaces the 7 read for column ten.
    input.soil[3] = "0 0 0 12 7 0 0 1200 80000 1 1 0";
    read_input(input);
    EXPECT_EQ(soil(2, col_remolded_shear_strength), 0.0);
    EXPECT_EQ(soil(2, col_blow_count_or_stress_ratio), 12.0);
    EXPECT_EQ(soil(1, col_blow_count_or_stress_ratio), 2.0);  // clay keeps its stress ratio
}

TEST_F(Readers, VerificationSwitchOtherThanOneMeansNoDepths) {
    InputText input;
    input.verification = "0";
    input.loading = "1 0.7";
    m_->run_options.verification_depth_count = 3;
    const Model& m = read_input(input);
    EXPECT_EQ(m.run_options.verification_depth_count, 0);
    EXPECT_EQ(m.run_options.loading_type, 1);
    EXPECT_DOUBLE_EQ(m.run_options.tension_reduction_factor, 0.7);

    // A switch of 1 is followed by a count and that many depths, here 2, then 20 and 40. After the
    // 0 above, no count or depths are given.
    input.verification = "1\n2\n20\n40";
    const Model& with = read_input(input);
    EXPECT_EQ(with.run_options.verification_depth_count, 2);
    EXPECT_EQ(with.run_options.verification_depths(2), 40.0);
}

TEST_F(Readers, AreaRowsAreReadWhateverTheOption) {
    InputText input;
    input.area = "3 1\n0 10\n20 11\n40 12";
    input.critical = "2 15.5";
    const Model& m = read_input(input);
    EXPECT_EQ(m.pile_geometry.area_row_count, 3);
    EXPECT_EQ(m.pile_geometry.area_table_area(3), 12.0);
    EXPECT_EQ(m.run_options.critical_depth_option, 2);
    // The critical depth group is the last in the file. Reading 15.5 here shows that all three
    // area rows were consumed, since leftover rows would have been taken for later groups.
    EXPECT_EQ(m.run_options.critical_depth, 15.5);
}

TEST_F(Readers, GroupsSpanLinesAndPassOverExtraValues) {
    InputText input;
    // The group needs four values and continues on the next line to get them. The two 99s left on
    // that line are dropped, so the following group starts on a fresh line.
    input.control = "1 5\n2 0 99 99";
    // The word after the last needed value is not parsed, so it causes no bad_value failure.
    input.profile = "70 31.5 extra";
    const Model& m = read_input(input);
    EXPECT_EQ(m.soil_point_table.soil_point_count, 2);
    EXPECT_EQ(m.pile_geometry.pile_end_condition, 0);
    EXPECT_EQ(m.pile_geometry.cross_section_area, 31.5);
    EXPECT_EQ(m.soil_point_table.soil_point_depth(2), 70.0);
}

TEST_F(Readers, TitlesAreSeventyTwoColumnsPaddedTo255) {
    InputText input;
    // 72 kept characters plus 183 blanks make 255, so the last eight T are cut. The third title is
    // an empty line, which still counts as a title and is stored as blanks.
    input.titles = std::string(80, 'T') + "\nD\n\n";
    const Model& m = read_input(input);
    EXPECT_EQ(m.run_options.title_line, std::string(72, 'T') + std::string(183, ' '));
    EXPECT_EQ(m.run_options.designer, "D" + std::string(254, ' '));
    EXPECT_EQ(m.run_options.job_number, std::string(255, ' '));
}

TEST_F(Readers, CountsBeyondTheirRecordsAreRefused) {
    // The member pointer picks the one group a case spoils, and the other groups keep their
    // defaults. The refusal can then come only from the count under test.
    struct Case { const char* field; std::string InputText::*group; const char* value; const char* limit; };
    const Case cases[] = {
        {"soil_point_count", &InputText::control, "1 5 0 0", "1 to 80"},
        {"soil_point_count", &InputText::control, "1 5 81 0", "1 to 80"},
        {"verification_depth_count", &InputText::verification, "1\n101", "100"},
        {"area_row_count", &InputText::area, "-1 0", "0 to 100"},
        {"area_row_count", &InputText::area, "101 0", "0 to 100"},
    };
    for (const Case& c : cases) {
        InputText input;
        input.*c.group = c.value;
        const textio::IoFailure failure = read_failure(input);
        EXPECT_EQ(failure.kind, textio::IoError::count_limit) << c.value;
        EXPECT_EQ(failure.unit, textio::input_unit);
        EXPECT_EQ(failure.file, "input.dat");
        EXPECT_THAT(failure.detail, HasSubstr(c.field));
        EXPECT_THAT(failure.detail, HasSubstr(c.limit));
    }
}

TEST_F(Readers, ShortOrMalformedInputIsAnUnhandledFailure) {
    InputText input;
    input.critical = "";  // the file ends before the last group
    EXPECT_EQ(read_failure(input).kind, textio::IoError::end_of_file);
    InputText malformed;
    // A real is refused even when its value is whole, rather than being cut to 2.
    malformed.control = "1 5 2.0 0";  // an integer field given a real
    EXPECT_EQ(read_failure(malformed).kind, textio::IoError::bad_value);
}

TEST_F(Readers, CptProfile) {
    // The point count is the second value, 3, and it may stand on its own line. Three rows of
    // depth and cone resistance follow.
    const Model& m = read_cpt("7\n3\n1.5 200\n3.0 250\n4.5 300\n");
    EXPECT_EQ(m.cpt_profile.cpt_point_count, 3);
    EXPECT_EQ(m.cpt_profile.cpt_depth(1), 1.5);
    EXPECT_EQ(m.cpt_profile.cpt_cone_resistance(3), 300.0);
    // The reader closes the file itself, and the helper opens the same member again for the second
    // profile.
    EXPECT_FALSE(files_.cpt.is_open());
    // Zero points are valid and need no rows after the count.
    EXPECT_EQ(read_cpt("0 0\n").cpt_profile.cpt_point_count, 0);
}

TEST_F(Readers, CptCountsBeyondTheProfileAreRefused) {
    // The two values lie just outside the accepted range, so 0 and 1000 themselves are still
    // allowed.
    for (const char* content : {"1 -1\n", "1 1001\n"}) {
        try {
            read_cpt(content);
            ADD_FAILURE() << content;
        } catch (const textio::IoFailure& failure) {
            EXPECT_EQ(failure.kind, textio::IoError::count_limit);
            EXPECT_EQ(failure.unit, textio::cpt_unit);
            EXPECT_THAT(failure.detail, HasSubstr("cpt_point_count"));
            EXPECT_THAT(failure.detail, HasSubstr("0 to 1000"));
        }
    }
}

// The depth check on a model set up directly: English unless told otherwise.
struct CheckCase {
    const char* name;
    int unit_system;
    double TL, PSL, batter, OD, last_point, profile;
    double required;
    // The two results are independent: a last soil point above the required depth gives the
    // warning, while only a profile depth above it stops the run.
    bool warning, proceeds;
};

// Inherits the captured console and run files from Readers and adds the case as a parameter. These
// tests fill the model directly, without an input file.
class InputChecks : public Readers, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(InputChecks, WarnOrStop) {
    const CheckCase& c = GetParam();
    Model& m = *m_;
    m.run_options.unit_system = c.unit_system;
    set_unit_labels(m.run_options.unit_system, m.unit_labels);
    m.pile_geometry.TL = c.TL;
    m.pile_geometry.PSL = c.PSL;
    m.pile_geometry.batter_angle = c.batter;
    m.pile_geometry.OD = c.OD;
    m.soil_point_table.soil_point_count = 2;
    // The check looks at the point whose index equals soil_point_count, so count and index have to
    // agree.
    m.soil_point_table.soil_point_depth(2) = c.last_point;
    m.soil_point_table.soil_profile_depth = c.profile;
    EXPECT_NEAR(required_soil_depth(m), c.required, 1e-9);

    // The report must be open before the check, which writes to it on a stop, and closed before it
    // is read back so that buffered text reaches the file.
    files_.report.open("report.out");
    EXPECT_EQ(run_input_checks(m, files_), c.proceeds);
    files_.report.close();
    const std::string console = console_out_.str();
    // This phrase appears in the warning as well as in the stop message, so the stopping case
    // expects it too. The next phrase tells the two apart.
    EXPECT_EQ(console.find("NO SOIL INFORMATION") != std::string::npos, c.warning) << console;
    EXPECT_EQ(console.find("COMPUTATION IS PROCEEDING") != std::string::npos, c.proceeds);
    // A warning goes to the console alone, so the report stays empty whenever the run proceeds.
    EXPECT_EQ(driver_test::read_file("report.out").empty(), c.proceeds);
}

// The float literal is about 8.7e-8 above pi, which moves 18 cos 10 by about 1.5e-8. That exceeds
// the 1e-9 tolerance, so the expected value needs the same constant.
const double cos10 = std::cos(10 * sp(3.1415927f) / 180);
// The required depth in English units is 60 - 5 + 2 x 24 / 12 = 59, and in SI the 600 mm pile adds
// 2 x 0.6 = 1.2 m. Unit system 3 adds no diameter term. A depth equal to the requirement passes,
// but 58.99 against 59 stops the run.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputChecks,
    ::testing::Values(CheckCase{"warns_and_proceeds", 1, 60, 5, 0, 24, 58, 60, 59.0, true, true},
                      CheckCase{"stops", 1, 60, 5, 0, 24, 58, 58.99, 59.0, true, false},
                      CheckCase{"equal_depths_pass", 1, 60, 5, 0, 24, 59, 59, 59.0, false, true},
                      CheckCase{"si_battered", 2, 20, 2, 10, 600, 30, 30, 18 * cos10 + 1.2, false, true},
                      CheckCase{"other_units_embedded_only", 3, 20, 2, 0, 600, 18, 18, 18.0, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Readers, CheckMessagesAreWrittenInFull) {
    Model& m = *m_;
    m.run_options.unit_system = 1;
    set_unit_labels(1, m.unit_labels);
    m.pile_geometry.TL = 60;
    m.pile_geometry.PSL = 5;
    m.pile_geometry.OD = 24;
    m.soil_point_table.soil_point_count = 1;
    m.soil_point_table.soil_point_depth(1) = 58;
    // Only 0.01 ft short, which is enough to stop, and still visible in the two decimals of the
    // report message.
    m.soil_point_table.soil_profile_depth = 58.99;
    files_.report.open("report.out");
    EXPECT_FALSE(run_input_checks(m, files_));
    files_.report.close();
    EXPECT_EQ(console_out_.str(),
              "\n\n\n          COMPUTATION DOES NOT PROCEED BECAUSE NO SOIL INFORMATION\n"
              "          WAS PROVIDED AT THE DEPTH      59.00 FT.\n"
              "          PLEASE NOTE THAT SOIL SHOULD EXTEND AT LEAST THE \n"
              "           PILE LENGTH PLUS TWO PILE DIAMETERS\n");
    // The report ends its lines with CR LF while the console uses a bare LF, so the two texts must
    // be compared separately.
    EXPECT_EQ(driver_test::read_file("report.out"),
              "\r\n\r\n          COMPUTATION DOES NOT PROCEED BECAUSE THE DEEPEST SOIL PROFILE   58.99 FT.\r\n"
              "          IS LESS THAN PILE EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER      59.00 FT.\r\n");
}

TEST_F(Readers, DateLineForAFixedInstant) {
    RunDate date;
    // Year, month and day come first, and hour, minute and second are values five to seven. The 60
    // and the 250 do not appear in the printed line.
    date.run_date_values.data = {2024, 3, 5, 60, 9, 3, 7, 250};
    write_date_block(files_.console, date);
    const std::string dashes(73, '-');
    EXPECT_EQ(console_out_.str(), "     " + dashes + "\n                          Time and Date of Analysis\n     " +
                                      dashes + "\n\n               Date:  March 05, 2024     Time:  09:03:07\n");
    // Empties the captured text, so the last check sees only the second block. Index 2 is the
    // month, because the array counts from 1.
    console_out_.str("");
    date.run_date_values(2) = 13;  // no date line for a month the clock cannot give
    write_date_block(files_.console, date);
    EXPECT_THAT(console_out_.str(), ::testing::EndsWith(dashes + "\n\n"));
}

TEST_F(Readers, FileNamePartsAgainstTheCurrentDirectory) {
    const std::string cwd = std::filesystem::current_path().string() + "/";
    struct Case { const char* name; std::string directory, stem, extension; };
    const Case cases[] = {
        {"pile.dat   ", cwd, "pile", ".dat"},
        {"sub/run.output", cwd + "sub/", "run", ".outp"},
        {"/abs/x", "/abs/", "x", ""},
        {"   ", "", "", ""},
        {"pile .dat", cwd, "pile", ".dat"},   // each part without its trailing blanks
        {"run.ab  cd", cwd, "run", ".ab"},
    };
    for (const Case& c : cases) {
        const FileNameParts parts = split_file_name(c.name);
        EXPECT_EQ(parts.drive, "") << c.name;
        EXPECT_EQ(parts.directory, c.directory) << c.name;
        EXPECT_EQ(parts.name, c.stem) << c.name;
        EXPECT_EQ(parts.extension, c.extension) << c.name;
    }
}

}  // namespace
}  // namespace kerop
