// The load-settlement section of the report and the plot data file for one
// small English and one small SI case, against the expected files.
#include <gtest/gtest.h>

#include "support/expected_file.hpp"

#include <fstream>
#include <sstream>

#include "settlement/settlement.hpp"
#include "support/settlement_case.hpp"

namespace kerop {
namespace {

using testing::SettlementCase;

using testing::expect_file;

// 10 ft pipe pile, 12 x 11 in, rows every 2 ft; sand over clay; FHWA shapes;
// compression.
TEST(LoadSettlementSection, EnglishReportAndPlotData) {
    SettlementCase sc(true, 12, 11, 10, 29000000);
    sc.rows(2, [](double z) { return 0.2 + 0.1 * z; }, 40)
        .point(0, 1, 30).point(5, 1, 34).point(5, 2, 0).point(12, 2, 0);
    sc.m.run_options.load_transfer_method = 1;
    textio::RunFiles files;
    run_load_settlement(sc.m, files);
    expect_file("settlement_english.report", files.report.text());
    expect_file("settlement_english.plot", files.plot.text());
}

// 6 m pile of 610 x 580 mm with 1 m stick-up, rows every 1.5 m; sand; USACE
// shapes; tension, so the tension note follows the asterisk note.
TEST(LoadSettlementSection, SiReportAndPlotData) {
    SettlementCase sc(false, 610, 580, 6, 200000000);
    sc.rows(1.5, [](double z) { return 5 + 4 * z; }, 300).point(0, 1, 30).point(3, 1, 33).point(8, 1, 36);
    sc.m.pile_geometry.PSL = 1;
    sc.m.run_options.load_transfer_method = 2;
    sc.m.run_options.loading_type = 1;
    textio::RunFiles files;
    run_load_settlement(sc.m, files);
    expect_file("settlement_si.report", files.report.text());
    expect_file("settlement_si.plot", files.plot.text());
}

}  // namespace
}  // namespace kerop
