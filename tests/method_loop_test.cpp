#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "driver/method_loop.hpp"
#include "textio/io_failure.hpp"

using namespace kerop;

namespace {

// Only text closed by CR LF counts as a line; anything after the last one is dropped.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
        lines.push_back(text.substr(from, at - from));
    return lines;
}

int count_of(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Eleven rows (TL 10 ft, increment 1 ft), printed every fifth: rows 1, 6, 11.
std::unique_ptr<Model> loop_model(double bearing_factor) {
    auto m = std::make_unique<Model>();
    RunOptions& o = m->run_options;
    o.unit_system = 1;
    set_unit_labels(o.unit_system, m->unit_labels);
    o.print_interval = 5;
    // Method 4 makes the loop keep the API tip in general_tip_capacity, which the bearing factor
    // test checks. With method 1 the general method's own tip stays there.
    o.load_transfer_method = 4;
    for (int f = 1; f <= 9; ++f) o.method_flags(static_cast<FlagOrder>(f)) = 1;
    m->pile_geometry.TL = 10.0;
    m->pile_geometry.length_increment = 1.0;
    SegmentArrays& s = m->segment_arrays;
    s.segment_count = 10;
    for (int j = 1; j <= s.segment_count; ++j) s.lrfd_bearing_factor(j) = bearing_factor;
    // One nonzero value in any position is meant to be enough. Tests that want no general method
    // set this same entry back to 0.
    s.user_unit_skin_friction(3) = 0.5;  // the general method runs
    return m;
}

// Fakes that record their calls and fill known rows: method number i leaves a
// side capacity of i x k and a unit friction of i x k / 100; the tip step of
// method index i leaves a tip of 10 x i.
struct Fakes {
    std::vector<std::string> calls;
    textio::RunFiles* files = nullptr;

    static void expect_lengths(const Model& m, const char* who) {
        // Row 1 is at length 0 and row k at k - 1 increments, so with 1 ft steps row 6 is at 5 ft.
        // The comparison is exact.
        for (long k = 1; k <= m.capacity_rows.penetration_count; ++k)
            EXPECT_EQ(m.capacity_rows.penetration(k), (k - 1) * m.pile_geometry.length_increment) << who;
    }
    // Method routines work in depths; the loop must rebuild the lengths.
    static void leave_depths(Model& m) {
        // No row can have a length of -1, so if the loop failed to rebuild the lengths, the check
        // in the next method would report it under that method's name.
        for (long k = 1; k <= m.capacity_rows.penetration_count; ++k) m.capacity_rows.penetration(k) = -1.0;
    }

    // Logs the call, checks the lengths, fills the rows and then spoils the lengths, in that
    // order, so the check sees what the loop prepared. The returned function holds a pointer to
    // this object, which must stay in place and alive while the loop runs.
    ModelRoutine method(const char* name, void (*fill)(Model&, long k)) {
        return [this, name, fill](Model& m) {
            calls.push_back(name);
            expect_lengths(m, name);
            for (long k = 1; k <= m.capacity_rows.penetration_count; ++k) fill(m, k);
            leave_depths(m);
        };
    }
    FileRoutine file_method(const char* name, void (*fill)(Model&, long k)) {
        ModelRoutine r = method(name, fill);
        return [r](Model& m, textio::RunFiles&) { r(m); };
    }

    MethodRoutines routines() {
        MethodRoutines r;
        r.soil_discretisation = [this](Model&) { calls.push_back("soil"); };
        r.compute_tip_column = [this](Model& m) {
            // The fake knows its method only through the index in the run state, so a wrong or
            // late index shows up both in the call log and in the tip values.
            const int i = number(m.run_state.method_index);
            calls.push_back("tip" + std::to_string(i));
            CapacityRows& c = m.capacity_rows;
            for (long k = 1; k <= c.penetration_count; ++k) {
                c.tip_capacity(k) = 10.0 * i;
                // Methods 1, 2 and 9 also have tip columns of their own. Method 3 gets none here,
                // so the lambda tips expected later have to be copied from tip_capacity by the
                // loop.
                if (i == 1) c.fhwa_tip_capacity(k) = c.tip_capacity(k);
                if (i == 2) c.usace_tip_capacity(k) = c.tip_capacity(k);
                if (i == 9) c.general_tip_capacity(k) = c.tip_capacity(k);  // self weight
            }
        };
        r.compute_general_method_capacity = method("general", [](Model& m, long k) {
            m.capacity_rows.general_side_capacity(k) = 1.0 * k;
            m.capacity_rows.general_tip_capacity(k) = 100.0;
        });
        r.compute_fhwa_side_friction = method("fhwa", [](Model& m, long k) {
            m.capacity_rows.fhwa_cumulative_side_capacity(k) = 2.0 * k;
            m.capacity_rows.fhwa_unit_side_friction(k) = 0.02 * k;
        });
        // From here on several methods write the same cumulative_side_capacity column, and each
        // overwrites the one before. The loop has to print and save a method's results before it
        // calls the next one; the lambda method is the exception, with columns of its own.
        r.compute_usace_side_friction = method("usace", [](Model& m, long k) {
            m.capacity_rows.cumulative_side_capacity(k) = 3.0 * k;
            m.capacity_rows.unit_side_friction(k) = 0.03 * k;
        });
        r.compute_lambda_side_capacity = method("lambda", [](Model& m, long k) {
            m.capacity_rows.lambda_cumulative_side_capacity(k) = 4.0 * k;
            m.capacity_rows.lambda_unit_side_friction(k) = 0.04 * k;
        });
        // The API method and the CPT methods after it leave their friction in
        // limited_unit_side_friction, unlike USACE, which uses unit_side_friction. The loop has to
        // read the matching column for each.
        r.compute_api_side_friction = method("api", [](Model& m, long k) {
            m.capacity_rows.cumulative_side_capacity(k) = 5.0 * k;
            m.capacity_rows.limited_unit_side_friction(k) = 0.05 * k;
        });
        r.compute_ngi_side_friction = method("ngi", [](Model& m, long k) {
            m.capacity_rows.cumulative_side_capacity(k) = 6.0 * k;
            m.capacity_rows.limited_unit_side_friction(k) = 0.06 * k;
        });
        r.compute_icp_side_friction = file_method("icp", [](Model& m, long k) {
            m.capacity_rows.cumulative_side_capacity(k) = 7.0 * k;
            m.capacity_rows.limited_unit_side_friction(k) = 0.07 * k;
        });
        r.compute_fugro_side_friction = file_method("fugro", [](Model& m, long k) {
            m.capacity_rows.cumulative_side_capacity(k) = 8.0 * k;
            m.capacity_rows.limited_unit_side_friction(k) = 0.08 * k;
        });
        r.compute_uwa_side_friction = file_method("uwa", [](Model& m, long k) {
            m.capacity_rows.cumulative_side_capacity(k) = 9.0 * k;
            m.capacity_rows.limited_unit_side_friction(k) = 0.09 * k;
        });
        r.load_settlement_handover = [this](Model&) { calls.push_back("handover"); };
        r.run_load_settlement = [this](Model&, textio::RunFiles&) { calls.push_back("load_settlement"); };
        r.make_verification_tz_curves = [this](Model&, textio::RunFiles&) { calls.push_back("verification"); };
        return r;
    }
};

struct LoopRun {
    std::unique_ptr<Model> model;
    std::unique_ptr<textio::RunFiles> files = std::make_unique<textio::RunFiles>();
    Fakes fakes;
    explicit LoopRun(double bearing_factor = 1.0) : model(loop_model(bearing_factor)) {}
    Model& m() { return *model; }
    // The routines are built for each run and point back to the fakes of this object, so the log
    // collects the calls of this run.
    void go() { run_method_loop(*model, *files, fakes.routines()); }
    std::string report() const { return files->report.text(); }
    std::vector<std::string> plot() const { return lines_of(files->plot.text()); }
};

TEST(PenetrationRows, TruncateWithTheEpsilon) {
    struct Case {
        double tl, increment;
        int rows;
    };
    // In floating point 0.7 / 0.1 comes out just below 7, and plain truncation would give 7 rows
    // instead of 8. A length of 0 still has its one row at the top.
    const Case cases[] = {{10, 1, 11}, {11, 1, 12}, {50, 1, 51}, {0.7, 0.1, 8}, {0.0, 1, 1}};
    for (const Case& c : cases) EXPECT_EQ(count_penetration_rows(c.tl, c.increment), c.rows) << c.tl;
}

TEST(MethodLoop, CallsEveryRoutineInPassOrder) {
    struct Case {
        const char* name;
        int loading_type, cpt_flag, verification_depths;
        bool user_values;
        std::vector<std::string> calls;
    };
    // The steps in front of each pass: the soil is discretised and the tips of methods 1 to 3 are
    // filled. They run again before the API method, which gives pass 2 fresh tips.
    const std::vector<std::string> prefill{"soil", "tip1", "tip2", "tip3"};
    auto join = [](std::vector<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    const std::vector<std::string> pass1{"fhwa", "tip1", "usace", "tip2", "lambda", "tip3"};
    const std::vector<std::string> api{"api", "tip4"};
    const std::vector<std::string> cpt{"ngi", "tip5", "icp", "tip6", "fugro", "tip7", "uwa", "tip8"};
    const std::vector<std::string> end{"handover", "load_settlement"};
    // The cases differ from the first by one setting. Tension adds tip step 9 right after the
    // general method, and without user values that method is left out. The CPT methods run for
    // switch 1 but not for 2, and the verification curves come last, when there are depths to
    // verify.
    const Case cases[] = {
        {"compression", 0, 0, 0, true, join({prefill, {"general"}, pass1, prefill, api, end})},
        {"tension", 1, 0, 0, true, join({prefill, {"general", "tip9"}, pass1, prefill, api, end})},
        {"no user values", 0, 0, 0, false, join({prefill, pass1, prefill, api, end})},
        {"cpt", 0, 1, 0, true, join({prefill, {"general"}, pass1, prefill, api, cpt, end})},
        {"cpt switch 2", 0, 2, 0, true, join({prefill, {"general"}, pass1, prefill, api, end})},
        {"verification", 0, 0, 3, true,
         join({prefill, {"general"}, pass1, prefill, api, end, {"verification"}})},
    };
    for (const Case& c : cases) {
        LoopRun run;
        run.m().run_options.loading_type = c.loading_type;
        run.m().run_options.cpt_flag = c.cpt_flag;
        run.m().run_options.verification_depth_count = c.verification_depths;
        if (!c.user_values) run.m().segment_arrays.user_unit_skin_friction(3) = 0.0;
        run.go();
        EXPECT_EQ(run.fakes.calls, c.calls) << c.name;
        // The pass number stands at 3 after the loop, one beyond the second and last pass.
        EXPECT_EQ(run.m().run_state.pass_number, 3) << c.name;
        EXPECT_EQ(run.m().method_loop.general_method_done, c.user_values ? 1 : 0) << c.name;
        // The last method also spoiled the lengths, so they must be rebuilt once more before the
        // loop returns.
        Fakes::expect_lengths(run.m(), c.name);
    }
}

TEST(MethodLoop, TablesAndPlotBlocksInMemberOrder) {
    LoopRun run;
    run.m().run_options.cpt_flag = 1;
    run.go();
    const std::string report = run.report();
    const char* titles[] = {"* GENERAL METHOD *", "*  FED. HWY. METHOD  *", "* ARMY CORPS METHOD  *",
                            "*  LAMBDA 2 METHOD   *", "*  API RP-2A (2010)  *",
                            "*  NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD  *",
                            "*  IMPERIAL COLLEGE (MTD) METHOD  *", "*    FUGRO 2004 (FUGRO) METHOD    *",
                            "*  UNIV. OF WESTERN AUSTRALIA (UWA) METHOD  *"};
    // Each title has to be found further on than the one before, which proves the order of the
    // tables and not just their presence.
    std::size_t last = 0;
    for (const char* t : titles) {
        const std::size_t at = report.find(t);
        ASSERT_NE(at, std::string::npos) << t;
        EXPECT_GT(at, last) << t;
        last = at;
    }
    const auto plot = run.plot();
    // One header and nine blocks of three printed rows make 28 records. The last block, UWA,
    // therefore starts at index 1 + 8 x 3 = 25.
    ASSERT_EQ(plot.size(), 1u + 9 * 3);
    EXPECT_EQ(plot[0], "           9           3           1           4");
    // Each block prints the lengths of rows 1, 6 and 11; the UWA block its own columns.
    EXPECT_EQ(plot[25], "     0.00       9.0      80.0       89.0      0.090");
    EXPECT_EQ(plot[26], "     5.00      54.0      80.0      134.0      0.540");
    EXPECT_EQ(plot[27], "    10.00      99.0      80.0      179.0      0.990");
}

TEST(MethodLoop, PlotHeaderComesBeforeAnyMethodRoutine) {
    LoopRun run;
    MethodRoutines routines = run.fakes.routines();
    // 99 is not a possible result here, so the test also fails if the general method is never
    // called.
    std::size_t plot_records_at_general = 99;
    routines.compute_general_method_capacity = [&](Model&) {
        plot_records_at_general = lines_of(run.files->plot.text()).size();
    };
    run_method_loop(run.m(), *run.files, routines);
    EXPECT_EQ(plot_records_at_general, 1u);
}

TEST(MethodLoop, AllFlagsZeroRunsEveryMethodAndWritesOnlyTheHeader) {
    LoopRun run;
    run.m().run_options.cpt_flag = 1;
    for (int f = 1; f <= 9; ++f) run.m().run_options.method_flags(static_cast<FlagOrder>(f)) = 0;
    run.go();
    EXPECT_EQ(run.report(), "");
    EXPECT_EQ(run.plot(), std::vector<std::string>{"           0           3           1           4"});
    // The terms are the pre-fill, the general method, three pass-1 methods with their tips, the
    // second pre-fill, the API and four CPT methods with their tips, and the two closing steps: 27
    // calls. The flags thus control the output and not the calculation.
    EXPECT_EQ(run.fakes.calls.size(), 4u + 1 + 6 + 4 + 10 + 2);
    // The hand-over columns are kept for every row all the same.
    const MethodResultColumns& saved = run.m().method_result_columns;
    for (long k = 1; k <= 11; ++k) {
        EXPECT_DOUBLE_EQ(saved.saved_unit_friction_curves(k, FlagOrder::fhwa), 0.02 * k);
        EXPECT_DOUBLE_EQ(saved.saved_unit_friction_curves(k, FlagOrder::uwa), 0.09 * k);
    }
}

// A selected general method that does not run announces no plot block.
TEST(MethodLoop, HeaderCountsTheGeneralMethodOnlyWhenItRuns) {
    for (const bool user_values : {true, false}) {
        LoopRun run;
        for (int f = 1; f <= 9; ++f) run.m().run_options.method_flags(static_cast<FlagOrder>(f)) = 0;
        run.m().run_options.method_flags(FlagOrder::general) = 1;
        run.m().run_options.method_flags(FlagOrder::api) = 1;
        if (!user_values) run.m().segment_arrays.user_unit_skin_friction(3) = 0.0;
        run.go();
        const auto plot = run.plot();
        // The first number in the header must match the blocks that follow, three records each, so
        // a run without user values announces 1 block although two flags are set.
        const int count = user_values ? 2 : 1;
        ASSERT_EQ(plot.size(), 1u + 3 * count);
        EXPECT_EQ(plot[0], "           " + std::to_string(count) + "           3           1           4");
        EXPECT_EQ(count_of(run.report(), "* GENERAL METHOD *"), user_values ? 1 : 0);
    }
}

// With bearing factor f the tips print as f x 10 x method index (the general
// method keeps its own tip of 100 in compression).
TEST(MethodLoop, BearingFactorScalesEveryTipOnce) {
    for (const double f : {1.0, 0.5}) {
        for (const int loading : {0, 1}) {
            LoopRun run(f);
            run.m().run_options.loading_type = loading;
            run.go();
            const CapacityRows& c = run.m().capacity_rows;
            const MethodLoopColumns& u = run.m().method_loop;
            const MethodResultColumns& saved = run.m().method_result_columns;
            // In tension the tip step of index 9 replaces the general method's 100 by 10 x 9 = 90.
            const double general_tip = loading == 1 ? 90.0 : 100.0;
            for (long k = 1; k <= 11; ++k) {
                EXPECT_DOUBLE_EQ(c.general_tip_capacity(k), 40.0 * f);  // the API tip, load-transfer method 4
                // The general method's result has to be saved in pass 1, because the shared tip
                // column checked above ends up with the API tip.
                EXPECT_DOUBLE_EQ(saved.general_saved_tip_capacity(k), general_tip * f);
                EXPECT_DOUBLE_EQ(saved.general_saved_side_capacity(k), 1.0 * k);
                EXPECT_DOUBLE_EQ(u.general_ultimate_capacity(k), k + general_tip * f);
                // Pass 2 re-factors the fresh pre-fill tips, never the pass-1 ones twice.
                EXPECT_DOUBLE_EQ(c.fhwa_tip_capacity(k), 10.0 * f);
                EXPECT_DOUBLE_EQ(c.usace_tip_capacity(k), 20.0 * f);
                EXPECT_DOUBLE_EQ(c.lambda_tip_capacity(k), 30.0 * f);
                EXPECT_DOUBLE_EQ(u.fhwa_ultimate_capacity(k), 2.0 * k + 10.0 * f);
                EXPECT_DOUBLE_EQ(u.usace_ultimate_capacity(k), 3.0 * k + 20.0 * f);
                EXPECT_DOUBLE_EQ(u.lambda_ultimate_capacity(k), 4.0 * k + 30.0 * f);
                // The API method is the last to run when there is no CPT data, so the shared
                // columns end with its values.
                EXPECT_DOUBLE_EQ(c.tip_capacity(k), 40.0 * f);
                EXPECT_DOUBLE_EQ(u.ultimate_capacity(k), 5.0 * k + 40.0 * f);
            }
            // Printed in pass 1: the FHWA row of length 5 (row 6) and the USACE row with its own side.
            const std::string report = run.report();
            // Row 6 has a side of 2 x 6 = 12 and a tip of 10, total 22; the factor 0.5 halves the
            // tip alone, so the total becomes 17. For USACE the side is 3 x 6 = 18, with totals of
            // 38 and 28.
            EXPECT_NE(report.find(f == 1.0 ? "   5.00          12.0          10.0         22.0"
                                           : "   5.00          12.0           5.0         17.0"),
                      std::string::npos)
                << report;
            EXPECT_NE(report.find(f == 1.0 ? "   5.00          18.0          20.0         38.0"
                                           : "   5.00          18.0          10.0         28.0"),
                      std::string::npos);
        }
    }
}

TEST(MethodLoop, LoadTransferTipKeptOnlyForPassTwoMethods) {
    LoopRun run(0.5);
    run.m().run_options.load_transfer_method = 1;
    run.go();
    // The general method's tip of 100 times 0.5 stays in place, since method 1 has no pass-2 tip
    // to put there.
    for (long k = 1; k <= 11; ++k) EXPECT_DOUBLE_EQ(run.m().capacity_rows.general_tip_capacity(k), 50.0);
}

// The setup stops such input before the loop: reaching it is a fault of the
// library, not of the input.
TEST(MethodLoop, RowCountsBeyondTheRecordsAreInternalErrors) {
    {
        LoopRun run;
        run.m().pile_geometry.TL = 600.0;
        EXPECT_THROW(run.go(), textio::InternalError);
    }
    {
        LoopRun run;
        run.m().run_options.print_interval = 0;
        EXPECT_THROW(run.go(), textio::InternalError);
    }
}

}  // namespace
