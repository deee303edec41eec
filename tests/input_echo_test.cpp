#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "driver/stages.hpp"
#include "model/model.hpp"
#include "support/expected_file.hpp"
#include "textio/run_files.hpp"

using namespace kerop;

namespace {

// The text must not exceed 255 characters: the subtraction is unsigned and would wrap to a huge
// count.
std::string padded(const std::string& text) { return text + std::string(255 - text.size(), ' '); }

// One soil point given in the units of the input data file, stored through the
// reader's own routine.
void add_soil_point(Model& m, double depth, const std::array<double, 17>& c) {
    SoilPointTable& s = m.soil_point_table;
    const int i = ++s.soil_point_count;
    s.soil_point_depth(i) = depth;
    for (int k = 1; k <= 17; ++k) s.soil_table(i, k) = c[k - 1];
    store_soil_point(m, i);
}

// The list follows the numeric values 1 to 9 of FlagOrder, so its first entry sets the flag with
// value 1. Renumbering that enumeration would change what the lists in the two cases select.
void set_flags(Model& m, std::array<int, 9> flags) {
    for (int f = 1; f <= 9; ++f) m.run_options.method_flags(static_cast<FlagOrder>(f)) = flags[f - 1];
}

// A 24-in open steel pipe, 60 ft long with 5 ft stickup, in clay over sand.
void english_case(Model& m) {
    RunOptions& ro = m.run_options;
    PileGeometry& p = m.pile_geometry;
    ro.title_line = padded("DRIVEN PIPE PILE IN LAYERED CLAY AND SAND");
    ro.designer = padded("KEROP TEST");
    ro.job_number = padded("JOB 1234");
    ro.unit_system = 1;
    ro.print_interval = 5;
    p.pile_end_condition = 0;
    p.pile_perimeter = 0;
    p.tip_area = p.tip_area_input = 0;
    p.OD = p.OD_input = 24;
    p.ID = 23;
    p.elastic_modulus = 29.0E6;
    p.TL = 60;
    p.PSL = 5;
    // Just under the full 60 ft, so it differs from the embedded 55 ft. The echo therefore still
    // prints the enhanced section for an open-ended pipe, which the PileShape cases rely on.
    p.enhanced_end_length = 60 - sp(1.0E-7f);  // none given
    p.enhanced_end_inner_diameter = 23;
    p.batter_angle = 0;
    p.ZFL = 0;
    p.length_increment = 1.0;
    p.pile_type = 1;
    p.taper_angle = 0;
    ro.load_transfer_method = 1;
    ro.cpt_flag = 0;
    ro.reduced_side_friction_flag = 1;
    set_flags(m, {1, 1, 0, 1, 0, 0, 1, 0, 0});
    m.soil_point_table.soil_profile_depth = 100;
    // With area option 0 further down, the echo computes the area itself, so zero is only a
    // starting value here.
    p.cross_section_area_input = p.cross_section_area = 0;
    //                     type  K    gamma  phi  Nq  fmax   qmax  su    sr/N  ysr  PI  qc     fs    qb     lf    lb   ov
    add_soil_point(m, 0,   {2,   0,   110,   0,   0,  0,     0,    1000, 500,  1.5, 20, 15000, 800,  9000,  1.0,  1.0, 0});
    add_soil_point(m, 20,  {1,   1.0, 60,    32,  0,  2000,  2.0E5, 0,   25,   7,   0,  0,     1500, 60000, 0.45, 0.4, 0});
    add_soil_point(m, 100, {1,   1.0, 62.6,  35,  40, 0,     0,    0,    40,   0,   0,  0,     0,    0,     0.5,  0.5, 0});
    ro.verification_switch = 0;
    ro.verification_depth_count = 0;
    ro.loading_type = 0;
    ro.tension_reduction_factor = 1.0;
    ro.clay_drainage_condition = 0;
    ro.plug_condition = 0;
    ro.long_pile_option = 1;
    p.area_row_count = 0;
    p.area_option = 0;
    ro.critical_depth_option = 0;
    ro.critical_depth = 0;
    // The labels depend on the unit system alone. A test that switches the system afterwards has
    // to call this again, or values and labels would disagree.
    set_unit_labels(ro.unit_system, m.unit_labels);
}

// A 400-mm square precast pile (perimeter 1600 mm), tension, CPT data, area table.
void si_case(Model& m) {
    RunOptions& ro = m.run_options;
    PileGeometry& p = m.pile_geometry;
    ro.title_line = padded("PRECAST SQUARE PILE, SI UNITS");
    ro.designer = padded("KEROP TEST");
    ro.job_number = padded("JOB 5678");
    ro.unit_system = 2;
    ro.print_interval = 2;
    p.pile_end_condition = 1;
    p.pile_perimeter = 1600;
    p.tip_area = p.tip_area_input = 0.16;
    p.OD_input = 0;
    // The diameter of a circle with the same perimeter, 1600 / 3.1416 = about 509 mm. OD_input
    // stays 0 because no diameter was given.
    p.OD = 1600 / sp(3.1416f);
    p.ID = 0;
    p.elastic_modulus = 3.0E7;
    p.TL = 20;
    p.PSL = 1;
    p.enhanced_end_length = 20 - sp(1.0E-7f);
    p.enhanced_end_inner_diameter = 0;
    p.batter_angle = 5;
    p.ZFL = 0.5;
    p.length_increment = 0.5;
    p.pile_type = 3;
    p.taper_angle = 0;
    ro.load_transfer_method = 2;
    ro.cpt_flag = 1;
    ro.reduced_side_friction_flag = 0;
    set_flags(m, {1, 1, 0, 1, 1, 1, 1, 0, 1});
    m.soil_point_table.soil_profile_depth = 25;
    p.cross_section_area_input = p.cross_section_area = 0.16;
    //                    type  K    gamma phi Nq  fmax qmax  su  sr  ysr  PI  qc    fs  qb   lf   lb   ov
    add_soil_point(m, 0,  {2,   0.8, 18,   0,  0,  100, 0,    50, 25, 2.0, 30, 800,  40, 900, 0.8, 0.7, 0});
    add_soil_point(m, 15, {3,   0.9, 9.5,  28, 20, 80,  5000, 60, 30, 1.2, 15, 1500, 0,  0,   0.8, 0.7, 0});
    ro.verification_switch = 0;
    ro.verification_depth_count = 0;
    ro.loading_type = 1;
    ro.tension_reduction_factor = 0.7;
    ro.clay_drainage_condition = 1;
    ro.plug_condition = 0;
    ro.long_pile_option = 0;
    // Two rows give the area along the pile, with the second at 19 m, which is the 20 m length
    // less the 1 m stickup. With this option the echo must leave cross_section_area at 0.16.
    p.area_row_count = 2;
    p.area_option = 2;
    p.area_table_distance(1) = 0;
    p.area_table_area(1) = 0.16;
    p.area_table_distance(2) = 19;
    p.area_table_area(2) = 0.1225;
    ro.critical_depth_option = 1;
    ro.critical_depth = 0;
    set_unit_labels(ro.unit_system, m.unit_labels);
}

class InputEcho : public ::testing::Test {
protected:
    // The model must be declared before the reference m, since members are initialised in
    // declaration order and m binds to the object model points to.
    std::unique_ptr<Model> model = std::make_unique<Model>();
    Model& m = *model;

    // The echo as the run writes it, after the working inputs.
    std::vector<std::string> echo() {
        textio::RunFiles files;
        prepare_working_inputs(m);
        write_input_echo(m, files);
        return kerop::testing::records_of(files.report.text());
    }
    // The records of the echo, each ending in a line feed, for searching.
    std::string echo_text() {
        std::string all;
        for (const std::string& r : echo()) all += r + "\n";
        return all;
    }
};

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

void expect_same_lines(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
    // Compares the common part first, so a missing or extra record shows up at the first line that
    // differs, without reading past the shorter list. The size check afterwards catches a report
    // that merely stops early or runs on.
    for (std::size_t i = 0; i < std::min(actual.size(), expected.size()); ++i)
        EXPECT_EQ(actual[i], expected[i]) << "record " << i + 1;
    EXPECT_EQ(actual.size(), expected.size());
}

TEST_F(InputEcho, EnglishPipePileMatchesExpectedReport) {
    english_case(m);
    expect_same_lines(echo(), kerop::testing::expected_lines("echo_english.expected"));
}

TEST_F(InputEcho, EnglishRewritesLengthBatterAreaAndUserColumns) {
    english_case(m);
    prepare_working_inputs(m);
    const PileGeometry& p = m.pile_geometry;
    EXPECT_EQ(p.TL, 55.0);
    EXPECT_EQ(p.TL_input, 60.0);
    EXPECT_EQ(p.batter_angle, 0.0);
    EXPECT_EQ(p.cross_section_area, sp(0.7854f) * (24.0 * 24.0 - 23.0 * 23.0));
    // Without CPT data the user unit values in ksf stay in columns 11 and 12.
    EXPECT_EQ(m.soil_point_table.soil_table(2, col_plasticity_index), 1.5);
    EXPECT_EQ(m.soil_point_table.soil_table(2, col_cone_resistance), 60.0);
    EXPECT_EQ(m.soil_point_table.soil_table(1, col_plasticity_index), 0.8);
}

TEST_F(InputEcho, SiSquarePileMatchesExpectedReport) {
    si_case(m);
    expect_same_lines(echo(), kerop::testing::expected_lines("echo_si.expected"));
}

TEST_F(InputEcho, SiRewritesLengthAndBatterKeepsTableArea) {
    si_case(m);
    prepare_working_inputs(m);
    const PileGeometry& p = m.pile_geometry;
    EXPECT_EQ(p.TL, 19.0);
    EXPECT_EQ(p.TL_input, 20.0);
    EXPECT_EQ(p.batter_angle, 5 * sp(3.1415927f) / 180);
    EXPECT_EQ(p.batter_angle_input, 5.0);
    EXPECT_EQ(p.cross_section_area, 0.16);
    EXPECT_EQ(m.soil_point_table.soil_table(1, col_plasticity_index), 30.0);
    EXPECT_EQ(m.soil_point_table.soil_table(1, col_cone_resistance), 800.0);
}

// The records that follow the USACE method line, up to the next method.
std::vector<std::string> usace_notes(const std::vector<std::string>& records) {
    std::vector<std::string> notes;
    bool after_usace = false;
    for (const std::string& r : records) {
        // The order of the three tests matters. Checking for the next method first keeps its line
        // out of the notes, and setting the flag last keeps the USACE line itself out. If that
        // line never appears, the result is empty.
        if (after_usace && r.rfind("          - ", 0) == 0) break;
        if (after_usace) notes.push_back(r);
        if (r == "          - USACE (U.S. Army Corps of Engineers)") after_usace = true;
    }
    return notes;
}

struct CriticalDepthCase {
    int option;
    int long_pile;
    std::vector<std::string> notes;
};

// WithParamInterface adds the parameter without a second test base class, since InputEcho already
// derives from ::testing::Test.
class CriticalDepth : public InputEcho, public ::testing::WithParamInterface<CriticalDepthCase> {};

TEST_P(CriticalDepth, NotesUnderUsace) {
    english_case(m);
    m.run_options.load_transfer_method = 1;  // the USACE text then appears once, in the method list
    m.run_options.critical_depth_option = GetParam().option;
    m.run_options.long_pile_option = GetParam().long_pile;
    // Set for all cases, but the expected notes show 42.50 for option 2 alone.
    m.run_options.critical_depth = 42.5;
    EXPECT_EQ(usace_notes(echo()), GetParam().notes);
}

// Options 0, 1 and 2 each have their own text, and other values such as 3 and 7 write none. The
// long pile note does not depend on them: it appears with option 7 as soon as the long pile option
// is 1.
INSTANTIATE_TEST_SUITE_P(
    Options, CriticalDepth,
    ::testing::Values(
        CriticalDepthCase{0, 0, {"            # Critical Depth Method for Sand:",
                                 "              10 to 20 Pile Diameter based on the Density"}},
        CriticalDepthCase{1, 0, {"            # Critical Depth Method for Sand:",
                                 "              At Effective Stress = 3,500 psf (167.58 kPa)"}},
        CriticalDepthCase{2, 1, {"            # Critical Depth Method for Sand:",
                                 "              At User-Specified Critical Depth =     42.50 FT.",
                                 "            Use Long Pile Option"}},
        CriticalDepthCase{3, 0, {}},
        CriticalDepthCase{7, 1, {"            Use Long Pile Option"}}));

TEST_F(InputEcho, LoadTransferMethodOutsideOneToNineWritesNoMethodRecord) {
    // 0 and 10 lie just outside the valid range on either side.
    for (int method : {0, 10}) {
        reset_model(m);
        english_case(m);
        m.run_options.load_transfer_method = method;
        const auto r = echo();
        // Stops the test before the fixed indexes below could read past the end. They count from
        // 0, so r[17] is the eighteenth record.
        ASSERT_GT(r.size(), 22u);
        EXPECT_EQ(r[17], "          METHOD FOR UNIT LOAD TRANSFERS : ");
        EXPECT_EQ(r[18], "");
        EXPECT_EQ(r[19], "            Reduced Unit Side Friction and Unit Side Resistance are used.") << method;
    }
}

// The factor needs both a tension run and the API method. With the API flag cleared, the loading
// line is followed directly by the blank records before the pile type, and the factor is gone
// altogether.
TEST_F(InputEcho, TensionReductionFactorOnlyWithApi) {
    english_case(m);
    m.run_options.loading_type = 1;
    m.run_options.tension_reduction_factor = 0.8;
    std::string text = echo_text();
    EXPECT_TRUE(contains(text, "          - TENSION  \n            REDUCTION FACTOR FOR TENSION LOADING =      0.80\n"));
    reset_model(m);
    english_case(m);
    m.run_options.loading_type = 1;
    m.run_options.method_flags(FlagOrder::api) = 0;
    text = echo_text();
    EXPECT_TRUE(contains(text, "          - TENSION  \n\n\n          PILE TYPE : \n"));
    EXPECT_FALSE(contains(text, "REDUCTION FACTOR"));
}

struct PileShapeCase {
    int pile_type;
    double perimeter;
    int end_condition;
    std::vector<std::string> present;
    std::vector<std::string> absent;
};

class PileShape : public InputEcho, public ::testing::WithParamInterface<PileShapeCase> {};

// The case fields replace those of the English pipe, and the fragments are then searched in the
// whole report. OD_input stays at 24 throughout, so a printed 24.00 proves that the diameter as
// read is shown even when OD has been derived from a perimeter.
TEST_P(PileShape, PropertyRecords) {
    const PileShapeCase& c = GetParam();
    english_case(m);
    PileGeometry& p = m.pile_geometry;
    p.pile_type = c.pile_type;
    p.pile_perimeter = c.perimeter;
    p.pile_end_condition = c.end_condition;
    p.tip_area_input = 144;  // as read
    p.tip_area = 144.0 / 144;
    // A given perimeter replaces the diameters by an equivalent solid circle: 40 in gives an OD of
    // about 12.73 in and an ID of 0.
    if (c.perimeter > sp(1.0E-10f)) {
        p.OD = c.perimeter / sp(3.1416f);
        p.ID = 0;
    }
    const std::string text = echo_text();
    for (const std::string& s : c.present) EXPECT_TRUE(contains(text, s)) << "missing: " << s;
    for (const std::string& s : c.absent) EXPECT_FALSE(contains(text, s)) << "unexpected: " << s;
}

const std::string od_record = "          - OUTSIDE DIAMETER, OD      =     24.00 IN.\n";
// Stops before the number, so it matches an internal diameter of any value and can also serve to
// prove that the record is absent.
const std::string id_record = "          - INTERNAL DIAMETER, ID     =";
const std::string plug_record = "PLUGGED/UNPLUGGED CONDITIONS";
const std::string enhanced_record = "- LENGTH OF ENHANCED ";
// The printed length is the full 60 ft, although TL in the model is 55 once the echo is done.
const std::string noncircular = "          NONCIRCULAR PILE PROPERTIES : \n\n"
                                "          - TOTAL PILE LENGTH, TL     =     60.00 FT.\n";
const std::string perimeter_40 = "          - PERIMETER OF PILE         =     40.00 IN.\n"
                                 "          - TIP AREA OF PILE          =    144.00 IN2\n";

// Type 3 is noncircular with a perimeter of 40 and circular with 0, while type 6 is noncircular
// even with 0. Type 2 gets a diameter but no internal diameter or plug text. Type 9 has no name
// and no property block, so blank records lead straight to the stiffness data.
INSTANTIATE_TEST_SUITE_P(
    Types, PileShape,
    ::testing::Values(
        PileShapeCase{3, 40, 0, {"(Square/Rectangular/Orthogonal)\n\n", noncircular, perimeter_40},
                      {od_record, plug_record, enhanced_record, "Open-Ended"}},
        PileShapeCase{3, 0, 0, {"(Circular/Tubular)\n          - Open-Ended Pile\n", od_record, id_record,
                                plug_record, enhanced_record}, {"NONCIRCULAR"}},
        PileShapeCase{3, 0, 1, {"          - Close-Ended Pile\n", id_record}, {plug_record, enhanced_record}},
        PileShapeCase{6, 0, 0, {"          H-Pile/Steel Pile\n\n", noncircular,
                                "          - PERIMETER OF PILE         =      0.00 IN.\n"},
                      {od_record, plug_record, "Open-Ended"}},
        PileShapeCase{2, 0, 0, {"          Timber pile\n\n", "          CIRCULAR PILE PROPERTIES : \n\n" + od_record +
                                "          - TOTAL PILE LENGTH, TL     =     60.00 FT.\n"},
                      {id_record, plug_record, "Open-Ended"}},
        // A perimeter given for a steel pipe: still circular, with the diameter as read.
        PileShapeCase{1, 40, 0, {od_record, "          - INTERNAL DIAMETER, ID     =      0.00 IN.\n", plug_record},
                      {"NONCIRCULAR"}},
        PileShapeCase{9, 0, 0, {"          PILE TYPE : \n\n\n\n          DATA FOR AXIAL STIFFNESS"}, {id_record}}));

TEST_F(InputEcho, EnhancedEndShownUnlessItIsTheEmbeddedLength) {
    english_case(m);
    m.pile_geometry.enhanced_end_length = 30;
    m.pile_geometry.enhanced_end_inner_diameter = 20;
    EXPECT_TRUE(contains(echo_text(), "          - LENGTH OF ENHANCED \n"
                                      "            END SECTION               =     30.00 FT.\n"
                                      "          - INTERNAL DIAMETER OF \n"
                                      "            ENHANCED END SECTION      =     20.00 IN.\n"));
    reset_model(m);
    english_case(m);
    // The comparison is with the length after the stickup has come off, 60 - 5 = 55, so this value
    // counts as no enhanced section and its records disappear.
    m.pile_geometry.enhanced_end_length = 60.0 - 5.0;
    const std::string text = echo_text();
    EXPECT_FALSE(contains(text, "ENHANCED"));
    EXPECT_TRUE(contains(text, "      1.00 FT.\n\n\n          PLUGGED/UNPLUGGED CONDITIONS : \n"));
}

TEST_F(InputEcho, PlugConditionTexts) {
    const std::vector<std::pair<int, std::string>> cases{
        {1, "          Plugged for open-ended pile\n"}, {2, "          Unplugged for open-ended pile\n"}};
    for (const auto& [condition, record] : cases) {
        reset_model(m);
        english_case(m);
        m.run_options.plug_condition = condition;
        EXPECT_TRUE(contains(echo_text(), "          PLUGGED/UNPLUGGED CONDITIONS : \n" + record));
    }
    reset_model(m);
    english_case(m);
    // A value outside the known conditions drops the heading too, not just the line below it.
    m.run_options.plug_condition = 3;
    EXPECT_FALSE(contains(echo_text(), "PLUGGED"));
}

TEST_F(InputEcho, TaperRecordOnlyForTaperedTypesUnderApi) {
    english_case(m);
    m.pile_geometry.pile_type = 5;
    m.pile_geometry.taper_angle = 0.5;
    const std::string taper = "          Raymond Uniform taper pile\n"
                              "          Angle of taper for a tapered pile  (degrees) =      0.50\n";
    EXPECT_TRUE(contains(echo_text(), taper));
    // Each change breaks one of the three conditions while the other two still hold: the API flag,
    // a nonzero angle and a tapered pile type. The unary plus turns the lambdas into plain
    // function pointers, because the braced list needs a single element type.
    for (auto change : {+[](Model& x) { x.run_options.method_flags(FlagOrder::api) = 0; },
                        +[](Model& x) { x.pile_geometry.taper_angle = 0; },
                        +[](Model& x) { x.pile_geometry.pile_type = 1; }}) {
        reset_model(m);
        english_case(m);
        m.pile_geometry.pile_type = 5;
        m.pile_geometry.taper_angle = 0.5;
        change(m);
        EXPECT_FALSE(contains(echo_text(), "Angle of taper"));
    }
}

struct AreaCase {
    int unit_system;
    int pile_type;
    double perimeter;
    double OD, ID, tip_area_as_read;
    double area;            // cross_section_area after the echo
    std::string record;     // the printed value and label
};

class AreaFromGeometry : public InputEcho, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(AreaFromGeometry, ComputedAndPrinted) {
    const AreaCase& c = GetParam();
    english_case(m);
    PileGeometry& p = m.pile_geometry;
    // The soil points were already scaled as English input and stay that way. This is harmless
    // here because the test looks at the area alone.
    m.run_options.unit_system = c.unit_system;
    set_unit_labels(c.unit_system, m.unit_labels);
    p.pile_type = c.pile_type;
    p.pile_perimeter = c.perimeter;
    p.OD = p.OD_input = c.OD;
    p.ID = c.ID;
    p.tip_area_input = c.tip_area_as_read;
    p.tip_area = c.unit_system == 1 ? c.tip_area_as_read / 144 : c.tip_area_as_read;
    p.area_option = 0;
    const std::string text = echo_text();
    EXPECT_NEAR(p.cross_section_area, c.area, 1e-12 * c.area);
    EXPECT_TRUE(contains(text, "          - CROSS SECTION AREA        =" + c.record + "\n")) << text;
}

const double quarter_pi = sp(0.7854f);
// Pipes use both diameters: 24 x 24 - 23 x 23 = 47, times 0.7854 gives 36.91. Type 2, and type 3
// with a negative perimeter, ignore the internal diameter, so 576 gives 452.39. Type 6, and type 3
// with a real perimeter, take the tip area as read. In SI the diameters are in mm, so 24000 x
// 0.7854 is divided by a million and prints as 0.02.
INSTANTIATE_TEST_SUITE_P(
    Options, AreaFromGeometry,
    ::testing::Values(
        AreaCase{1, 1, 0, 24, 23, 0, quarter_pi * 47, "     36.91 IN2"},
        AreaCase{1, 3, 0, 24, 23, 0, quarter_pi * 47, "     36.91 IN2"},
        AreaCase{1, 3, 40, 24, 0, 200, 200, "    200.00 IN2"},
        AreaCase{1, 3, -1, 24, 23, 0, quarter_pi * 576, "    452.39 IN2"},
        AreaCase{1, 6, 0, 14, 0, 15.5, 15.5, "     15.50 IN2"},
        // 1.195 / 144 * 144 falls one step below 1.195 and would print 1.19.
        AreaCase{1, 6, 0, 14, 0, 1.195, 1.195, "      1.20 IN2"},
        AreaCase{1, 2, 0, 12, 11, 0, quarter_pi * 144, "    113.10 IN2"},
        AreaCase{2, 1, 0, 610, 590, 0, quarter_pi * 24000 / 1000 / 1000, "      0.02 M2 "},
        AreaCase{2, 6, 0, 350, 0, 0.0135, 0.0135, "      0.01 M2 "}));

TEST_F(InputEcho, AreaOptionOneKeepsTheInputAndTableListsRows) {
    english_case(m);
    m.pile_geometry.area_option = 1;
    m.pile_geometry.cross_section_area = 30.5;
    EXPECT_TRUE(contains(echo_text(), "          - CROSS SECTION AREA        =     30.50 IN2\n"));
    EXPECT_EQ(m.pile_geometry.cross_section_area, 30.5);

    reset_model(m);
    english_case(m);
    PileGeometry& p = m.pile_geometry;
    // With a table the rows are printed instead of a single value, and the area in the model stays
    // at the 0 it started with.
    p.area_option = 3;
    p.area_row_count = 1;
    p.area_table_distance(1) = 12.5;
    p.area_table_area(1) = 36.9;
    const std::string text = echo_text();
    EXPECT_TRUE(contains(text, "          - CROSS SECTION AREA ALONG PILE LENGTH\n"
                               "           DIST.,FT.           AREA,IN2\n"
                               "               12.50               36.90\n\n\n"
                               "          CIRCULAR PILE PROPERTIES"));
    EXPECT_EQ(p.cross_section_area, 0.0);
}

// The cone resistance of 15000 is printed in ksf as 0.150E+02 but stays 15000 in the model. The
// middle column shows 25.00 for the sand, the value that was moved to column 10 when the point was
// stored.
TEST_F(InputEcho, EnglishCptTableRestoresColumnsAsRead) {
    english_case(m);
    m.run_options.cpt_flag = 2;
    const std::string text = echo_text();
    EXPECT_TRUE(contains(text, "            FT.      %                 KSF\n"
                               "             0.00  20.00     1.50    0.150E+02\n"
                               "            20.00   0.00    25.00    0.000E+00\n")) << text;
    EXPECT_EQ(m.soil_point_table.soil_table(1, col_plasticity_index), 20.0);
    EXPECT_EQ(m.soil_point_table.soil_table(1, col_cone_resistance), 15000.0);
    EXPECT_EQ(m.soil_point_table.soil_table(2, col_cone_resistance), 0.0);
}

TEST_F(InputEcho, NoUnlimitedNoteWithoutUnlimitedPoints) {
    english_case(m);
    // Clears the flags of the three points but leaves no_limit in the table, so the asterisk and
    // the note must depend on the flags and not on the stored values.
    for (int i = 1; i <= 3; ++i) {
        m.soil_point_table.unlimited_friction_flag(i) = 0;
        m.soil_point_table.unlimited_bearing_flag(i) = 0;
    }
    const std::string text = echo_text();
    EXPECT_FALSE(contains(text, "0.10E+08*"));
    EXPECT_FALSE(contains(text, "MAXIMUM UNIT FRICTION AND/OR"));
    EXPECT_TRUE(contains(text, "      0.00\n\n\n\n                   LRFD FACTOR"));
}

// Row 2 shows CLAY because row 1 is clay. In the first row there is no earlier label to keep, so
// the field stays blank.
TEST_F(InputEcho, UnknownSoilTypeKeepsTheLabelOfTheRowAbove) {
    english_case(m);
    m.soil_point_table.soil_table(2, col_soil_type) = 4;
    EXPECT_TRUE(contains(echo_text(), "            20.00   CLAY      1.00"));
    reset_model(m);
    english_case(m);
    m.soil_point_table.soil_table(1, col_soil_type) = 0;
    EXPECT_TRUE(contains(echo_text(), "             0.00             0.00"));
}

TEST_F(InputEcho, VerificationDepthsDoNotChangeTheEcho) {
    english_case(m);
    const std::vector<std::string> plain = echo();
    reset_model(m);
    english_case(m);
    m.run_options.verification_switch = 1;
    m.run_options.verification_depth_count = 2;
    m.run_options.verification_depths(1) = 10;
    m.run_options.verification_depths(2) = 40;
    EXPECT_EQ(echo(), plain);
}

}  // namespace
