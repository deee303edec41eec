#include "capacity/nordlund_charts.hpp"

#include <algorithm>
#include <cstddef>

#include "capacity/table_lookup.hpp"
#include "model/constants.hpp"

namespace kerop {
namespace {

// Clamped piecewise-linear lookup, interpolated back from the upper point.
template <std::size_t N>
double column_at(const float (&x)[N], const float (&y)[N], double v) {
    return clamped_linear_lookup(
        N, [&](std::size_t m) { return sp(x[m]); }, [&](std::size_t m) { return sp(y[m]); }, v);
}

// ---- delta/phi by V (rows) and pile type (columns 1 to 7) ----
constexpr float delta_volume[13] = {0.08f, 0.1f, 0.2f, 0.3f, 0.4f, 0.52f, 0.6f,
                                    0.8f,  1.0f, 1.2f, 1.4f, 1.6f, 1.9f};
// The outer index is the pile type less one and the inner one follows delta_volume, so a whole
// curve can be passed to column_at. Except for type 6, the curves are flat up to V = 0.3.
constexpr float delta_ratio_table[7][13] = {
    {0.342f, 0.342f, 0.342f, 0.342f, 0.41f, 0.476f, 0.516f, 0.593f, 0.652f, 0.697f, 0.733f, 0.763f, 0.798f},
    {0.404f, 0.404f, 0.404f, 0.404f, 0.466f, 0.527f, 0.562f, 0.637f, 0.693f, 0.734f, 0.766f, 0.793f, 0.825f},
    {0.466f, 0.466f, 0.466f, 0.466f, 0.525f, 0.59f, 0.63f, 0.708f, 0.767f, 0.813f, 0.848f, 0.877f, 0.914f},
    {0.571f, 0.571f, 0.571f, 0.571f, 0.637f, 0.699f, 0.736f, 0.814f, 0.873f, 0.917f, 0.953f, 0.985f, 1.024f},
    {0.801f, 0.801f, 0.801f, 0.801f, 0.845f, 0.895f, 0.925f, 0.994f, 1.053f, 1.11f, 1.159f, 1.207f, 1.27f},
    {0.727f, 0.747f, 0.827f, 0.8875f, 0.933f, 0.972f, 0.98f, 0.98f, 0.98f, 0.98f, 0.98f, 0.98f, 0.98f},
    {0.643f, 0.643f, 0.643f, 0.643f, 0.696f, 0.757f, 0.792f, 0.86f, 0.916f, 0.958f, 0.994f, 1.024f, 1.062f},
};

// ---- K-delta: one taper axis per chart, columns V = 0.1, 1 and 10 ----
template <std::size_t N>
struct KdeltaChart {
    // Ascending taper angles in degrees, shared by the three curves below; entry n of each curve
    // belongs to omega[n].
    float omega[N];
    float v01[N];
    float v1[N];
    float v10[N];
};

// The curves meet at omega 1.2, so V has no effect from there on.
constexpr KdeltaChart<10> kdelta25 = {
    {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.8f, 1.0f, 1.2f},
    {0.7f, 0.739f, 0.817f, 0.922f, 1.042f, 1.194f, 1.4f, 1.808f, 2.322f, 2.917f},
    {0.85f, 0.902f, 0.992f, 1.085f, 1.206f, 1.353f, 1.536f, 1.886f, 2.337f, 2.917f},
    {1.0f, 1.05f, 1.136f, 1.237f, 1.349f, 1.478f, 1.646f, 1.944f, 2.316f, 2.917f},
};

constexpr KdeltaChart<14> kdelta30 = {
    {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.8f, 1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 1.9f},
    {0.85f, 1.043f, 1.26f, 1.551f, 2.017f, 2.56f, 3.18f, 4.332f, 5.36f, 5.934f, 6.244f, 6.399f, 6.487f, 6.494f},
    {1.15f, 1.408f, 1.629f, 1.958f, 2.435f, 2.928f, 3.444f, 4.421f, 5.36f, 5.934f, 6.244f, 6.399f, 6.487f, 6.494f},
    {1.45f, 1.745f, 1.978f, 2.339f, 2.746f, 3.18f, 3.638f, 4.499f, 5.36f, 5.934f, 6.244f, 6.399f, 6.487f, 6.494f},
};

// The curves coincide from omega 0.75. The last point repeats 10.34, which holds the chart flat
// beyond 1.11.
constexpr KdeltaChart<13> kdelta35 = {
    {0.0f, 0.1f, 0.2f, 0.25f, 0.3f, 0.4f, 0.5f, 0.6f, 0.75f, 0.88f, 1.0f, 1.11f, 2.0f},
    {1.15f, 1.47f, 2.0f, 2.32f, 2.9f, 4.18f, 5.42f, 6.81f, 8.55f, 9.75f, 10.18f, 10.34f, 10.34f},
    {1.75f, 2.01f, 2.59f, 2.98f, 3.56f, 4.66f, 5.65f, 6.85f, 8.55f, 9.75f, 10.18f, 10.34f, 10.34f},
    {2.35f, 2.76f, 3.37f, 3.72f, 4.26f, 5.19f, 6.08f, 7.12f, 8.55f, 9.75f, 10.18f, 10.34f, 10.34f},
};

constexpr KdeltaChart<10> kdelta40 = {
    {0.0f, 0.1f, 0.15f, 0.22f, 0.3f, 0.4f, 0.43f, 0.5f, 0.56f, 2.0f},
    {1.7f, 5.12f, 7.36f, 10.56f, 13.6f, 15.84f, 16.64f, 17.28f, 17.54f, 17.54f},
    {3.0f, 6.352f, 8.0f, 10.56f, 13.6f, 15.84f, 16.64f, 17.28f, 17.54f, 17.54f},
    {4.3f, 7.04f, 8.48f, 10.56f, 13.6f, 15.84f, 16.64f, 17.28f, 17.54f, 17.54f},
};

// Interpolates in omega on each of the three curves first, then in V between the two curves that
// enclose it.
template <std::size_t N>
double kdelta_at(const KdeltaChart<N>& chart, double omega, double V) {
    const double k01 = column_at(chart.omega, chart.v01, omega);
    const double k1 = column_at(chart.omega, chart.v1, omega);
    const double k10 = column_at(chart.omega, chart.v10, omega);
    // Linear in V itself, not in its logarithm.
    if (V <= sp(0.1f)) return k01;
    // At omega 0 on the 25 degree chart, V = 0.55 gives 0.7 + 0.45 * 0.15 / 0.9 = 0.775.
    if (V < 1) return k01 + (V - sp(0.1f)) * (k1 - k01) / sp(0.9f);
    if (V < 10) return k1 + (V - 1) * (k10 - k1) / 9;
    return k10;
}

// ---- CF by phi (rows) and delta/phi (columns 0.2 to 1.4) ----
constexpr float cf_phi[9] = {14, 18, 22, 26, 30, 34, 38, 42, 45};
constexpr float cf_ratio[7] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.2f, 1.4f};
// The outer index follows cf_ratio and the inner one cf_phi. The row for ratio 1.0 is all ones: no
// correction when delta equals phi.
constexpr float cf_table[7][9] = {
    {0.83f, 0.77f, 0.71f, 0.64f, 0.58f, 0.5f, 0.42f, 0.32f, 0.24f},
    {0.9f, 0.85f, 0.8f, 0.74f, 0.69f, 0.63f, 0.56f, 0.49f, 0.43f},
    {0.95f, 0.92f, 0.89f, 0.85f, 0.82f, 0.77f, 0.72f, 0.66f, 0.62f},
    {0.99f, 0.98f, 0.97f, 0.95f, 0.94f, 0.92f, 0.9f, 0.87f, 0.84f},
    {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
    {1.01f, 1.02f, 1.02f, 1.02f, 1.03f, 1.05f, 1.07f, 1.09f, 1.12f},
    {1.02f, 1.03f, 1.03f, 1.04f, 1.06f, 1.08f, 1.1f, 1.13f, 1.16f},
};

}  // namespace

double nordlund_delta_ratio(const double& V, const int& pile_type) {
    // The chart has columns for types 1 to 7 only; keep the read inside it.
    const int column = std::clamp(pile_type, 1, 7);
    // Type 1 at V = 0.46 lies between 0.4 and 0.52: 0.476 - 0.06 * 0.066 / 0.12 = 0.443.
    return column_at(delta_volume, delta_ratio_table[column - 1], V);
}

double nordlund_kdelta_phi25(const double& omega, const double& V) { return kdelta_at(kdelta25, omega, V); }
double nordlund_kdelta_phi30(const double& omega, const double& V) { return kdelta_at(kdelta30, omega, V); }
double nordlund_kdelta_phi35(const double& omega, const double& V) { return kdelta_at(kdelta35, omega, V); }
double nordlund_kdelta_phi40(const double& omega, const double& V) { return kdelta_at(kdelta40, omega, V); }

double nordlund_cf(const double& delta_ratio, const double& phi) {
    constexpr std::size_t last = 6;
    // With both ends returned early, the search below always has a column on each side of the
    // ratio.
    if (delta_ratio <= sp(cf_ratio[0])) return column_at(cf_phi, cf_table[0], phi);
    if (delta_ratio >= sp(cf_ratio[last])) return column_at(cf_phi, cf_table[last], phi);
    std::size_t b = 1;
    while (b < last && delta_ratio >= sp(cf_ratio[b])) ++b;
    const double a_ratio = sp(cf_ratio[b - 1]);
    const double b_ratio = sp(cf_ratio[b]);
    const double cf_a = column_at(cf_phi, cf_table[b - 1], phi);
    const double cf_b = column_at(cf_phi, cf_table[b], phi);
    // For ratio 0.7 and phi 30, b stops at 3, the columns 0.6 and 0.8 give 0.82 and 0.94, and CF
    // is 0.88. A ratio exactly on a column becomes the lower side and returns cf_a.
    return cf_a + (delta_ratio - a_ratio) * (cf_b - cf_a) / (b_ratio - a_ratio);
}

}  // namespace kerop
