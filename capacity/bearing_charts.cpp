#include "capacity/bearing_charts.hpp"

#include <array>
#include <cstddef>

#include "capacity/table_lookup.hpp"
#include "model/constants.hpp"

namespace kerop {
namespace {

// One chart vertex. chart_lookup relies on x rising through a table: a point out of order could be
// passed over or give a wrong slope.
struct ChartPoint {
    double x;
    double y;
};

// At or below the first abscissa the first value, beyond the last the last;
// otherwise the line to the first point at or beyond the argument.
template <std::size_t N>
double chart_lookup(const std::array<ChartPoint, N>& chart, double x) {
    return clamped_linear_lookup(
        N, [&](std::size_t i) { return chart[i].x; }, [&](std::size_t i) { return chart[i].y; }, x);
}

constexpr std::array<ChartPoint, 5> api_nq_table{{{15, 8}, {20, 12}, {25, 20}, {30, 40}, {35, 50}}};

// No point at 25 degrees: 20 is followed by 30.
constexpr std::array<ChartPoint, 13> usace_nq_table{{{0, 1},
                                                     {5, sp(1.6f)},
                                                     {10, sp(2.7f)},
                                                     {15, sp(4.4f)},
                                                     {20, sp(7.4f)},
                                                     {30, 23},
                                                     {32, 30},
                                                     {36, 56},
                                                     {38, 68},
                                                     {39, 79},
                                                     {40, 88},
                                                     {45, 200},
                                                     {50, sp(415.1f)}}};

constexpr std::array<ChartPoint, 13> fhwa_nq_table{{{15, sp(4.8f)},
                                                    {17.5, sp(6.2f)},
                                                    {20, sp(8.2f)},
                                                    {22.5, 12},
                                                    {25, 15},
                                                    {27.5, 21},
                                                    {30, 30},
                                                    {32.5, 43},
                                                    {35, 64},
                                                    {37.5, 98},
                                                    {40, 160},
                                                    {42.5, 265},
                                                    {45, 475}}};

constexpr std::array<ChartPoint, 12> fhwa_tip_limit_table{{{30, sp(6.66f)},
                                                           {31.25, sp(11.25f)},
                                                           {32.5, 20},
                                                           {33.75, sp(32.5f)},
                                                           {35, sp(53.8f)},
                                                           {36.25, sp(81.3f)},
                                                           {37.5, sp(117.5f)},
                                                           {38.75, sp(159.5f)},
                                                           {40, sp(208.8f)},
                                                           {41.25, sp(262.5f)},
                                                           {42.5, sp(318.8f)},
                                                           {43.75, sp(368.8f)}}};

// Rows by friction angle (20, then 20.5, not 21); columns by length / diameter.
constexpr std::array<double, 13> alpha_t_phi{20, 20.5, 22.5, 25, 27.5, 30, 32.5, 35, 36.5, 37.5, 40, 42.5, 45};
// fhwa_alpha_t repeats 20, 30 and 45 as literals when it picks a column, so the two places must
// change together.
constexpr std::array<double, 3> alpha_t_ratio{20, 30, 45};
constexpr std::array<std::array<double, 3>, 13> alpha_t_values{{
    {sp(0.365f), sp(0.256f), sp(0.177f)},
    {sp(0.375f), sp(0.267f), sp(0.19f)},
    {sp(0.416f), sp(0.319f), sp(0.242f)},
    {sp(0.47f), sp(0.389f), sp(0.318f)},
    // The ratio-30 value 0.4 breaks the column's trend (0.389 at 25 degrees,
    // 0.52 at 30); kept as the chart gives it.
    {sp(0.525f), sp(0.4f), sp(0.4f)},
    {sp(0.58f), sp(0.52f), sp(0.49f)},
    {sp(0.637f), sp(0.605f), sp(0.578f)},
    {sp(0.68f), sp(0.67f), sp(0.66f)},
    {sp(0.7f), sp(0.7f), sp(0.7f)},
    {sp(0.715f), sp(0.715f), sp(0.715f)},
    {sp(0.75f), sp(0.75f), sp(0.75f)},
    {sp(0.78f), sp(0.78f), sp(0.78f)},
    {sp(0.8f), sp(0.8f), sp(0.8f)},
}};

constexpr std::array<ChartPoint, 5> api_bearing_limits_english{{{20, 40}, {25, 60}, {30, 100}, {35, 200}, {40, 250}}};
constexpr std::array<ChartPoint, 5> api_bearing_limits_si{
    {{20, 1900}, {25, 2900}, {30, 4800}, {35, 9600}, {40, 12000}}};

// Pairs the shared angle axis with one ratio column so that chart_lookup can read it like the
// other charts, uneven angle steps included. The index is unchecked: column must be 0 to 2.
double alpha_t_column(std::size_t column, double phi) {
    std::array<ChartPoint, 13> chart{};
    for (std::size_t i = 0; i < chart.size(); ++i) chart[i] = {alpha_t_phi[i], alpha_t_values[i][column]};
    return chart_lookup(chart, phi);
}

}  // namespace

double interp_api_nq(const double& delta) { return chart_lookup(api_nq_table, delta); }

// At 25 degrees the wide interval from 20 to 30 gives 23 - 5 * 15.6 / 10 = 15.2.
double interp_usace_nq(const double& phi) { return chart_lookup(usace_nq_table, phi); }

double interp_fhwa_nq(const double& phi) { return chart_lookup(fhwa_nq_table, phi); }

double interp_fhwa_tip_limit(const double& phi) { return chart_lookup(fhwa_tip_limit_table, phi); }

double fhwa_alpha_t(const double& phi, const double& ratio) {
    std::size_t m = 0;  // column of the ratio, 0-based here
    if (ratio >= 45) {
        m = 2;
    } else if (ratio >= 30) {
        m = 1;
    }
    const double alpha = alpha_t_column(m, phi);
    // The last column has no right-hand neighbour, and ratios up to 20 keep the first column.
    // Without the ratio test, a ratio of 10 at 30 degrees would extrapolate to 0.64 instead of
    // staying at 0.58.
    if (m < 2 && ratio > 20) {
        const double alpha_next = alpha_t_column(m + 1, phi);
        // At 30 degrees and ratio 25 this is 0.52 + 5 * 0.06 / 10 = 0.55. At ratio 30 exactly,
        // column 1 becomes the left one and its own value comes back, so the result does not jump.
        return alpha_next +
               (alpha_t_ratio[m + 1] - ratio) * (alpha - alpha_next) / (alpha_t_ratio[m + 1] - alpha_t_ratio[m]);
    }
    return alpha;
}

double api_default_bearing_limit(const double& phi, bool english) {
    // At 32 degrees the English list gives 200 - 3 * 100 / 5 = 140 ksf and the SI list 9600 - 3 *
    // 4800 / 5 = 6720 kPa.
    return english ? chart_lookup(api_bearing_limits_english, phi) : chart_lookup(api_bearing_limits_si, phi);
}

}  // namespace kerop
