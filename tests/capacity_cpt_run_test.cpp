// An SI offshore pipe with a CPT profile through the method loop: NGI, ICP/MTD,
// FUGRO and UWA run after API RP 2A, each table in the report, the clay rule's
// record where its method runs, and no value that is not finite.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "capacity/methods.hpp"
#include "driver/method_loop.hpp"
#include "driver/stages.hpp"
#include "support/soil_fixture.hpp"
#include "support/text_files.hpp"

using namespace kerop;
using kerop::testing::FixtureLayer;
using kerop::testing::SoilFixture;

namespace {

constexpr const char* pi_record = " ERROR - NO DATA FOUND FOR PLASTIC INDEX.";

FixtureLayer sand_layer(double thickness, double cone_resistance) {
    FixtureLayer l;
    l.thickness = thickness;
    l.soil.soil_type = sand;
    l.soil.friction_angle = 34;
    l.soil.earth_pressure = 0.8;
    l.soil.unit_weight = 10;
    l.soil.blow_count_or_ysr = 25;
    l.soil.cone_resistance = cone_resistance;
    l.soil.plasticity_index = -1;  // a sand point without index: no record
    return l;
}

FixtureLayer clay_layer(double thickness) {
    FixtureLayer l;
    l.thickness = thickness;
    l.soil.soil_type = clay;
    l.soil.unit_weight = 8;
    l.soil.su = 60;
    l.soil.su_remolded = 30;
    l.soil.blow_count_or_ysr = 1.5;
    l.soil.plasticity_index = -1;
    return l;
}

MethodRoutines routines_under_test() {
    MethodRoutines r = default_method_routines();
    r.compute_tip_column = compute_tip_column;
    r.compute_api_side_friction = compute_api_side_friction;
    // The capacity tables only: no load-settlement section.
    r.load_settlement_handover = [](Model&) {};
    r.run_load_settlement = [](Model&, textio::RunFiles&) {};
    r.make_verification_tz_curves = [](Model&, textio::RunFiles&) {};
    return r;
}

std::size_t find_after(const std::string& text, const std::string& what, std::size_t from) {
    const std::size_t at = text.find(what, from);
    EXPECT_NE(at, std::string::npos) << what;
    return at;
}

int count_between(const std::string& text, const std::string& what, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t at = text.find(what, from); at != std::string::npos && at < to; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(CptMethodsRun, SiOffshorePipeWithProfile) {
    // 0-6 m sand on the profile, 6-9 m clay without plasticity index, 9-20 m
    // sand with its own cone resistance; pile 914 x 864 mm, 15 m in 0.5 m rows.
    SoilFixture f = SoilFixture::layered(false, {sand_layer(6, 0), clay_layer(3), sand_layer(11, 15000)});
    f.pile(914, 864, 15, 0.5).with([](Model& m) {
        m.run_options.cpt_flag = 1;
        m.run_options.loading_type = 0;  // compression, with table headings
        m.cpt_profile.cpt_point_count = 2;
        m.cpt_profile.cpt_depth(1) = 0.5;
        m.cpt_profile.cpt_cone_resistance(1) = 3000;
        m.cpt_profile.cpt_depth(2) = 20;
        m.cpt_profile.cpt_cone_resistance(2) = 25000;
    });
    Model& m = f.build();
    auto files = std::make_unique<textio::RunFiles>();
    run_method_loop(m, *files, routines_under_test());

    const std::string report = files->report.text();
    const std::size_t api = find_after(report, "API", 0);
    const std::size_t ngi = find_after(report, "NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD", api);
    const std::size_t icp = find_after(report, "IMPERIAL COLLEGE (MTD) METHOD", ngi);
    const std::size_t fugro = find_after(report, "FUGRO 2004 (FUGRO) METHOD", icp);
    const std::size_t uwa = find_after(report, "UNIV. OF WESTERN AUSTRALIA (UWA) METHOD", fugro);

    // Six clay segments of 0.5 m: one record each, before each of the three
    // tables of the methods with the clay rule, none before NGI's.
    EXPECT_EQ(count_between(report, pi_record, 0, ngi), 0);
    EXPECT_EQ(count_between(report, pi_record, ngi, icp), 6);
    EXPECT_EQ(count_between(report, pi_record, icp, fugro), 6);
    EXPECT_EQ(count_between(report, pi_record, fugro, uwa), 6);
    EXPECT_EQ(count_between(report, pi_record, uwa, std::string::npos), 0);
    EXPECT_EQ(report.find("WARNING - h/R"), std::string::npos);

    for (const char* bad : {"NaN", "nan", "Inf", "inf"}) {
        EXPECT_EQ(report.find(bad), std::string::npos) << bad;
        EXPECT_EQ(files->plot.text().find(bad), std::string::npos) << bad;
    }
    // No field overflows into asterisks: only the heading rules are all stars.
    for (const std::string& line : kerop::testing::lines_of(report)) {
        if (line.find("****") == std::string::npos) continue;
        EXPECT_EQ(line.find_first_not_of(" *\r"), std::string::npos) << line;
    }
    // Every CPT method carries side capacity down to the tip (31 rows).
    for (FlagOrder method : {FlagOrder::ngi, FlagOrder::icp_mtd, FlagOrder::fugro, FlagOrder::uwa}) {
        for (long k = 1; k <= 31; ++k) {
            EXPECT_TRUE(std::isfinite(m.method_result_columns.saved_capacity_curves(k, method)));
            EXPECT_TRUE(std::isfinite(m.method_result_columns.saved_unit_friction_curves(k, method)));
        }
        EXPECT_GT(m.method_result_columns.saved_capacity_curves(31, method), 0.0) << number(method);
    }
}
