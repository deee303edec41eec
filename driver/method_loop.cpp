// Two passes over the same input: pass 1 the general method, FHWA, USACE and
// Revised Lambda; pass 2 API RP 2A and the CPT-based methods, then the
// load-settlement hand-over.
#include "driver/method_loop.hpp"

#include <string>

#include "driver/capacity_tables.hpp"
#include "driver/stages.hpp"
#include "textio/io_failure.hpp"

namespace kerop {

namespace {

class MethodLoop {
public:
    MethodLoop(Model& m, textio::RunFiles& files, const MethodRoutines& r) : m_(m), files_(files), r_(r) {}

    void run() {
        m_.run_state.pass_number = 1;
        // Cleared here and set at the end of run_general_method, so a model used for an earlier
        // run starts afresh.
        m_.method_loop.general_method_done = 0;
        while (m_.run_state.pass_number <= 2) {
            const bool first_pass = m_.run_state.pass_number == 1;
            call(r_.soil_discretisation);
            // These three calls fill the tip columns in both passes. Lambda has to be last,
            // because its tip is read from the shared tip_capacity column.
            tip_step(MethodIndex::fhwa);
            tip_step(MethodIndex::usace);
            tip_step(MethodIndex::lambda);
            // rows() is valid only from here on, so this must come before the loops over rows in
            // rebuild_lengths and the factoring.
            set_row_counts();
            // Has to precede run_general_method: once that has set general_method_done,
            // methods_in_this_run would report the general method as not running.
            if (first_pass) write_plot_file_header(m_, methods_in_this_run(), files_.plot);
            rebuild_lengths();
            if (first_pass) {
                if (general_method_runs()) run_general_method();
                run_pass_one_methods();
            } else {
                run_pass_two_methods();
                finish_with_load_settlement();
            }
            // The loop ends with pass_number at 3.
            ++m_.run_state.pass_number;
        }
    }

private:
    Model& m_;
    textio::RunFiles& files_;
    const MethodRoutines& r_;

    int rows() const { return m_.capacity_rows.penetration_count; }

    void call(const ModelRoutine& routine) { routine(m_); }
    void call(const FileRoutine& routine) { routine(m_, files_); }
    void call(const ReportRoutine& routine) { routine(m_, files_.report); }
    void tip_step(MethodIndex method) {
        m_.run_state.method_index = method;
        call(r_.compute_tip_column);
    }

    bool cpt_methods_run() const { return m_.run_options.cpt_flag == 1; }

    bool general_method_runs() const {
        // After the general method has run, this answers false whatever the segments hold.
        if (m_.method_loop.general_method_done != 0) return false;
        const SegmentArrays& s = m_.segment_arrays;
        // A single nonzero friction or bearing value in any segment is enough to make the method
        // run.
        for (long j = 1; j <= s.segment_count; ++j)
            if (s.user_unit_skin_friction(j) != 0.0 || s.user_unit_end_bearing(j) != 0.0) return true;
        return false;
    }

    // Which methods run in this run, for the header count: the general method
    // only with user unit values, the CPT-based ones only under the CPT switch.
    MethodValues<bool, FlagOrder> methods_in_this_run() const {
        // Starts with all nine true and then clears those that do not apply. Without user values
        // and CPT data four remain. The user's method flags play no part here.
        MethodValues<bool, FlagOrder> runs;
        for (int f = 1; f <= 9; ++f) runs(static_cast<FlagOrder>(f)) = true;
        runs(FlagOrder::general) = general_method_runs();
        for (FlagOrder f : {FlagOrder::ngi, FlagOrder::icp_mtd, FlagOrder::fugro, FlagOrder::uwa})
            runs(f) = cpt_methods_run();
        return runs;
    }

    void set_row_counts() {
        const PileGeometry& g = m_.pile_geometry;
        const int n = count_penetration_rows(g.TL, g.length_increment);
        const int p = m_.run_options.print_interval;
        // The soil column stops such input before the loop; guard the fixed rows anyway.
        if (n < 1 || n > max_capacity_rows)
            throw textio::InternalError("penetration rows " + std::to_string(n) + " outside 1 to " +
                                        std::to_string(max_capacity_rows));
        if (p < 1) throw textio::InternalError("print interval " + std::to_string(p) + " below 1");
        m_.capacity_rows.penetration_count = n;
        m_.capacity_rows.printed_row_count = count_printed_rows(n, p);
    }

    // The method routines leave depths in penetration; tables and the next
    // method expect pile lengths.
    void rebuild_lengths() {
        // Row 1 is length zero, so with an increment of 2 row 4 is at 6. Each length is computed
        // from its row number, which avoids adding up rounding errors.
        RowColumn& penetration = m_.capacity_rows.penetration;
        const double increment = m_.pile_geometry.length_increment;
        for (long k = 1; k <= rows(); ++k) penetration(k) = static_cast<double>(k - 1) * increment;
    }

    double bearing_factor(long k) const {
        return m_.segment_arrays.lrfd_bearing_factor(m_.segment_arrays.clamped_segment(k));
    }

    // The tip is changed in place, so call this once per freshly computed tip or the factor
    // applies twice. With side 300, tip 200 and factor 0.5 the tip becomes 100 and the ultimate
    // 400. The side capacity is added as it is.
    void lrfd_tip_factoring(RowColumn& tip, const RowColumn& side, RowColumn& ultimate) {
        for (long k = 1; k <= rows(); ++k) {
            tip(k) = tip(k) * bearing_factor(k);
            ultimate(k) = side(k) + tip(k);
        }
    }

    void keep_handover_columns(FlagOrder flag) {
        const TableMember& member = table_member(flag);
        CapacityRows& c = m_.capacity_rows;
        MethodResultColumns& saved = m_.method_result_columns;
        const bool pass_two_method = flag == FlagOrder::api || flag == FlagOrder::ngi || flag == FlagOrder::icp_mtd ||
                                     flag == FlagOrder::fugro || flag == FlagOrder::uwa;
        for (long k = 1; k <= rows(); ++k) {
            saved.saved_unit_friction_curves(k, flag) = member.unit_friction(m_, k);
            if (flag == FlagOrder::general) {
                saved.general_saved_side_capacity(k) = c.general_side_capacity(k);
                saved.general_saved_tip_capacity(k) = c.general_tip_capacity(k);
            }
            // The hand-over takes a pass-2 load-transfer method's tip from here.
            if (pass_two_method && number(flag) == m_.run_options.load_transfer_method)
                saved.handover_tip_capacity(k) = c.tip_capacity(k);
        }
    }

    // A method that is not chosen is still computed and saved; only its table is left out.
    void table(FlagOrder flag) {
        if (m_.run_options.method_flags(flag) == 1) write_capacity_table(m_, flag, files_.report, files_.plot);
    }

    void run_general_method() {
        call(r_.compute_general_method_capacity);
        // In tension the tip is the pile's self weight; in compression the
        // method's own end bearing stands.
        if (m_.run_options.tension()) tip_step(MethodIndex::general);
        CapacityRows& c = m_.capacity_rows;
        lrfd_tip_factoring(c.general_tip_capacity, c.general_side_capacity, m_.method_loop.general_ultimate_capacity);
        rebuild_lengths();
        keep_handover_columns(FlagOrder::general);
        table(FlagOrder::general);
        m_.method_loop.general_method_done = 1;
    }

    // Factors the FHWA, USACE and Revised Lambda tips; tip_capacity holds the
    // Revised Lambda tip since its tip step ran last.
    void factor_pass_one_methods() {
        // Relies on fresh tips: a second call without new tip steps would factor them twice. The
        // shared tip_capacity is factored before it is copied, so lambda_tip_capacity and the
        // Lambda ultimate both hold the factored value.
        CapacityRows& c = m_.capacity_rows;
        MethodLoopColumns& u = m_.method_loop;
        for (long k = 1; k <= rows(); ++k) {
            const double f = bearing_factor(k);
            c.tip_capacity(k) = c.tip_capacity(k) * f;
            c.fhwa_tip_capacity(k) = c.fhwa_tip_capacity(k) * f;
            c.usace_tip_capacity(k) = c.usace_tip_capacity(k) * f;
            c.lambda_tip_capacity(k) = c.tip_capacity(k);
            u.lambda_ultimate_capacity(k) = c.lambda_cumulative_side_capacity(k) + c.tip_capacity(k);
            // cumulative_side_capacity must still hold the USACE side capacity here; the pass-2
            // methods read their own from the same column.
            u.usace_ultimate_capacity(k) = c.cumulative_side_capacity(k) + c.usace_tip_capacity(k);
            u.fhwa_ultimate_capacity(k) = c.fhwa_cumulative_side_capacity(k) + c.fhwa_tip_capacity(k);
        }
    }

    // Each method takes the same steps: side friction, tip, then lengths rebuilt for the next one.
    // Factoring waits until all three tips exist, as it handles them in one loop, and saving and
    // printing come after it.
    void run_pass_one_methods() {
        call(r_.compute_fhwa_side_friction);
        tip_step(MethodIndex::fhwa);
        rebuild_lengths();
        call(r_.compute_usace_side_friction);
        tip_step(MethodIndex::usace);
        rebuild_lengths();
        call(r_.compute_lambda_side_capacity);
        tip_step(MethodIndex::lambda);
        factor_pass_one_methods();
        rebuild_lengths();
        for (FlagOrder f : {FlagOrder::fhwa, FlagOrder::usace, FlagOrder::lambda}) keep_handover_columns(f);
        for (FlagOrder f : {FlagOrder::fhwa, FlagOrder::usace, FlagOrder::lambda}) table(f);
    }

    template <class Routine>
    void run_pass_two_method(const Routine& routine, MethodIndex method, FlagOrder flag) {
        // Each pass-2 method leaves its side, tip and ultimate capacity in the same three columns,
        // so all steps down to the table must finish before the next method starts.
        call(routine);
        tip_step(method);
        rebuild_lengths();
        CapacityRows& c = m_.capacity_rows;
        lrfd_tip_factoring(c.tip_capacity, c.cumulative_side_capacity, m_.method_loop.ultimate_capacity);
        keep_handover_columns(flag);
        table(flag);
    }

    void run_pass_two_methods() {
        // The tip pre-fill of this pass rewrote the pass-1 tips; factor them
        // again for the hand-over (no table is written again).
        factor_pass_one_methods();
        run_pass_two_method(r_.compute_api_side_friction, MethodIndex::api, FlagOrder::api);
        // Without CPT data only the API method runs in this pass.
        if (cpt_methods_run()) {
            run_pass_two_method(r_.compute_ngi_side_friction, MethodIndex::ngi, FlagOrder::ngi);
            run_pass_two_method(r_.compute_icp_side_friction, MethodIndex::icp_mtd, FlagOrder::icp_mtd);
            run_pass_two_method(r_.compute_fugro_side_friction, MethodIndex::fugro, FlagOrder::fugro);
            run_pass_two_method(r_.compute_uwa_side_friction, MethodIndex::uwa, FlagOrder::uwa);
        }
    }

    // Comes last because it works on what all the methods saved. The verification curves are made
    // only when depths were given; the reader sets their count to zero when the switch is off.
    void finish_with_load_settlement() {
        call(r_.load_settlement_handover);
        call(r_.run_load_settlement);
        if (m_.run_options.verification_depth_count > 0) call(r_.make_verification_tz_curves);
    }
};

}  // namespace

// The loop object lives only for this call; all results stay in the model and the files.
void run_method_loop(Model& m, textio::RunFiles& files, const MethodRoutines& routines) {
    MethodLoop(m, files, routines).run();
}

// Uses the standard routines; the overload above lets a caller supply others with the same control
// flow.
void run_method_loop(Model& m, textio::RunFiles& files) { run_method_loop(m, files, default_method_routines()); }

}  // namespace kerop
