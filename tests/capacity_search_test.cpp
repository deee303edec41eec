// The searches of the row and segment loops (the segment cursor, the CPT
// profile bisection and the soil interval of a clay segment) against a plain walk from the top, kept here as the
// reference, on ordered and unordered tables: every answer must be the same to
// the last bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "capacity/cpt_profile.hpp"
#include "capacity/row_segment.hpp"
#include "capacity/segment_cursor.hpp"
#include "capacity/side_friction_frame.hpp"
#include "capacity/soil_intervals.hpp"
#include "support/search_probes.hpp"

using namespace kerop;

namespace {

constexpr double tolerance = sp(0.000001f);
const double nan = std::numeric_limits<double>::quiet_NaN();

// The walk from the top that every row once made.
struct ScanResult {
    long j;
    double above;
};

ScanResult reference_scan(const SegmentArrays& s, double z, SegmentCursor::Height h) {
    auto height = [&](long j) {
        const long r = s.clamped_segment(j);
        return h == SegmentCursor::Height::thickness ? s.thickness(r) : s.bottom_depth(r) - s.top_depth(r);
    };
    double above = 0.0;
    long j = 1;
    const long last_search = 2L * max_segments + 2L * s.segment_count + 1;
    while (j < last_search) {
        const double t = height(j);
        if (z - (above + t) <= tolerance || t <= 0.0) break;
        above += t;
        ++j;
    }
    return {j, above};
}

double reference_end_value(const SegmentArrays& s, const SegmentEndColumn& ends, double z) {
    const ScanResult at = reference_scan(s, z, SegmentCursor::Height::thickness);
    const double t = s.thickness(s.clamped_segment(at.j));
    const double top = ends(s.clamped_end(2 * at.j - 1));
    const double bottom = ends(s.clamped_end(2 * at.j));
    if (t <= 0.0) return top;
    return top + (bottom - top) * (z - at.above) / t;
}

RowSegment reference_row_segment(const SegmentArrays& s, double z) {
    const ScanResult at = reference_scan(s, z, SegmentCursor::Height::thickness);
    if (at.j == 1) return {1, z};
    const double t = s.thickness(s.clamped_segment(at.j));
    return {at.j, z - (at.above + t) + t};
}

double reference_cpt(const CptProfile& profile, double depth) {
    const int n = profile.cpt_point_count;
    if (n <= 0) return 0.0;
    const auto& d = profile.cpt_depth;
    const auto& qc = profile.cpt_cone_resistance;
    if (depth <= d(1)) return qc(1);
    for (int i = 2; i <= n; ++i) {
        if (d(i) >= depth) return qc(i) - (d(i) - depth) * (qc(i) - qc(i - 1)) / (d(i) - d(i - 1));
    }
    return qc(n);
}

// Same bits, so that a NaN matches a NaN and -0 does not match +0.
void expect_same_bits(double actual, double expected, const char* what, double query) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(expected))
        << what << " at " << query << ": " << actual << " vs " << expected;
}

enum class Column { ordered, with_gaps_and_zeros, unordered_depths };

// A column of segments built the way the soil column builds it (tops and
// bottoms, thickness their difference), or shuffled so the tops and bottoms
// do not follow each other.
void fill_column(SegmentArrays& s, Column kind, std::mt19937& rng, int count) {
    std::uniform_real_distribution<double> height(0.05, 3.0);
    std::uniform_real_distribution<double> value(-5.0, 50.0);
    s.segment_count = count;
    double top = 0.0;
    for (long i = 1; i <= count; ++i) {
        double h = height(rng);
        if (kind == Column::with_gaps_and_zeros && i % 7 == 3) h = 0.0;
        if (kind == Column::with_gaps_and_zeros && i % 11 == 5) h = -0.5;
        s.top_depth(i) = top;
        s.bottom_depth(i) = top + h;
        top += std::max(h, 0.0);
    }
    if (kind == Column::unordered_depths) {
        std::vector<double> bottoms;
        for (long i = 1; i <= count; ++i) bottoms.push_back(s.bottom_depth(i));
        std::shuffle(bottoms.begin(), bottoms.end(), rng);
        for (long i = 1; i <= count; ++i) s.bottom_depth(i) = bottoms[static_cast<std::size_t>(i - 1)];
    }
    for (long i = 1; i <= count; ++i) s.thickness(i) = s.bottom_depth(i) - s.top_depth(i);
    for (long e = 1; e <= 2L * count; ++e) s.effective_stress_profile(e) = value(rng);
}

// Depths of a run of rows (rising, some on segment boundaries), then the same
// depths out of order with repeats and NaN, which must restart the walk.
std::vector<double> row_depths(const SegmentArrays& s, std::mt19937& rng, bool shuffled) {
    std::vector<double> z;
    double bottom = 0.0;
    for (long i = 1; i <= s.segment_count; ++i) {
        bottom += std::max(s.thickness(i), 0.0);
        z.push_back(bottom);
    }
    for (int k = 0; k < 3 * s.segment_count; ++k) z.push_back(k * sp(0.3f));
    z.push_back(bottom + 10.0);  // below the column
    std::sort(z.begin(), z.end());
    if (shuffled) {
        std::shuffle(z.begin(), z.end(), rng);
        z.push_back(nan);
        z.push_back(z.front());
        z.push_back(-1.0);
    }
    return z;
}

TEST(SegmentSearch, CursorFindsWhatAWalkFromTheTopFinds) {
    std::mt19937 rng(20240611);
    for (Column kind : {Column::ordered, Column::with_gaps_and_zeros, Column::unordered_depths}) {
        for (bool shuffled : {false, true}) {
            for (SegmentCursor::Height h : {SegmentCursor::Height::thickness, SegmentCursor::Height::top_to_bottom}) {
                auto m = std::make_unique<Model>();
                SegmentArrays& s = m->segment_arrays;
                fill_column(s, kind, rng, 40);
                SegmentCursor cursor{s, h};
                for (double z : row_depths(s, rng, shuffled)) {
                    cursor.locate(z);
                    const ScanResult expected = reference_scan(s, z, h);
                    EXPECT_EQ(cursor.segment(), expected.j) << z;
                    expect_same_bits(cursor.above(), expected.above, "above", z);
                }
            }
        }
    }
}

TEST(SegmentSearch, ForwardWalkMatchesTheWalkFromTheTopOnRisingDepths) {
    std::mt19937 rng(7);
    for (Column kind : {Column::ordered, Column::with_gaps_and_zeros, Column::unordered_depths}) {
        auto m = std::make_unique<Model>();
        SegmentArrays& s = m->segment_arrays;
        fill_column(s, kind, rng, 30);
        SegmentCursor cursor{s, SegmentCursor::Height::top_to_bottom};
        for (double z : row_depths(s, rng, false)) {
            cursor.advance_to(z);
            const ScanResult expected = reference_scan(s, z, SegmentCursor::Height::top_to_bottom);
            EXPECT_EQ(cursor.segment(), expected.j) << z;
            expect_same_bits(cursor.above(), expected.above, "above", z);
        }
    }
}

TEST(SegmentSearch, RowValuesMatchTheWalkFromTheTop) {
    std::mt19937 rng(99);
    for (Column kind : {Column::ordered, Column::with_gaps_and_zeros, Column::unordered_depths}) {
        for (bool shuffled : {false, true}) {
            auto m = std::make_unique<Model>();
            SegmentArrays& s = m->segment_arrays;
            fill_column(s, kind, rng, 25);
            const SegmentEndColumn& ends = s.effective_stress_profile;
            SegmentCursor values{s};
            SegmentCursor rows{s};
            for (double z : row_depths(s, rng, shuffled)) {
                expect_same_bits(segment_end_value_at(values, s, ends, z), reference_end_value(s, ends, z),
                                 "segment-end value", z);
                const RowSegment got = locate_row_segment(rows, z);
                const RowSegment expected = reference_row_segment(s, z);
                EXPECT_EQ(got.j, expected.j) << z;
                expect_same_bits(got.depth_into, expected.depth_into, "depth into", z);
            }
        }
    }
}

enum class Profile { ascending, with_repeats, unordered };

void fill_profile(CptProfile& p, Profile kind, std::mt19937& rng, int count) {
    std::uniform_real_distribution<double> step(0.0, 0.8);
    std::uniform_real_distribution<double> qc(1000.0, 400000.0);
    p.cpt_point_count = count;
    double d = 0.3;
    for (int i = 1; i <= count; ++i) {
        d += (kind == Profile::with_repeats && i % 5 == 0) ? 0.0 : step(rng);
        p.cpt_depth(i) = d;
        p.cpt_cone_resistance(i) = qc(rng);
    }
    if (kind == Profile::unordered) {
        for (int i = count; i > 1; --i) {
            std::uniform_int_distribution<int> pick(1, i);
            std::swap(p.cpt_depth(i), p.cpt_depth(pick(rng)));
        }
    }
    p.depths_ascending = cpt_depths_ascending(p);
}

TEST(CptProfileSearch, BisectionAndScanMatchTheWalkFromTheTop) {
    std::mt19937 rng(31);
    for (Profile kind : {Profile::ascending, Profile::with_repeats, Profile::unordered}) {
        for (int count : {1, 2, 3, 17, 1000}) {
            auto m = std::make_unique<Model>();
            CptProfile& p = m->cpt_profile;
            fill_profile(p, kind, rng, count);
            if (kind != Profile::unordered) {
                EXPECT_TRUE(p.depths_ascending) << count;
            } else if (count > 2) {
                EXPECT_FALSE(p.depths_ascending) << count;
            }
            std::vector<double> depths = {nan, -1.0, 0.0, p.cpt_depth(1), p.cpt_depth(count) + 5.0};
            for (int i = 1; i <= count; ++i) depths.push_back(p.cpt_depth(i));
            std::uniform_real_distribution<double> any(-1.0, p.cpt_depth(count) + 2.0);
            for (int k = 0; k < 2000; ++k) depths.push_back(any(rng));
            for (double z : depths) expect_same_bits(interp_cpt_profile(p, z), reference_cpt(p, z), "qc", z);
            // The order flag off reads the same profile point by point.
            p.depths_ascending = false;
            for (double z : depths) expect_same_bits(interp_cpt_profile(p, z), reference_cpt(p, z), "qc scan", z);
        }
    }
}

TEST(CptProfileSearch, OrderFlagOfTheDepths) {
    auto m = std::make_unique<Model>();
    CptProfile& p = m->cpt_profile;
    EXPECT_TRUE(cpt_depths_ascending(p));  // no points
    p.cpt_point_count = 3;
    p.cpt_depth(1) = 1;
    p.cpt_depth(2) = 1;
    p.cpt_depth(3) = 2;
    EXPECT_TRUE(cpt_depths_ascending(p));
    p.cpt_depth(3) = 0.5;
    EXPECT_FALSE(cpt_depths_ascending(p));
    p.cpt_depth(3) = nan;
    EXPECT_FALSE(cpt_depths_ascending(p));
}

// The walk over every soil interval that each clay segment once made.
int reference_interval_holding(const SoilPointTable& t, double z) {
    int nearest = 0;
    double nearest_gap = 0.0;
    for (int j = 1; j < t.soil_point_count; ++j) {
        const double top = t.soil_point_depth(j);
        const double bottom = t.soil_point_depth(j + 1);
        if (top < z && z <= bottom) return j;
        const double gap = z <= top ? top - z : z - bottom;
        if (nearest == 0 || gap < nearest_gap) {
            nearest = j;
            nearest_gap = gap;
        }
    }
    return nearest;
}

struct SoilDepthCase {
    const char* name;
    std::vector<double> depths;
};

std::vector<SoilDepthCase> soil_depth_cases() {
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<SoilDepthCase> cases = {
        {"none", {}},
        {"single point", {3.0}},
        {"two points", {0.0, 10.0}},
        {"ordered", {0.0, 1.5, 3.2, 7.0, 12.25, 30.0}},
        {"repeated depths", {0.0, 2.0, 2.0, 2.0, 5.0, 5.0, 9.0, 9.0}},
        {"repeated first point", {1.0, 1.0, 1.0, 3.0}},
        {"all at one depth", {4.0, 4.0, 4.0}},
        // Below the last point the gaps to these bottoms round to one value
        // for a deep enough z: the first of equal gaps must win.
        {"bottoms within an ulp of a far depth", {0.0, 1.0, 1.0 + 1.0E-12, 1.0 + 2.0E-12}},
        {"infinite ends", {-inf, 0.0, 5.0, inf}},
        {"unordered", {0.0, 5.0, 2.0, 8.0, 3.0}},
        {"last pair out of order", {0.0, 1.0, 2.0, 3.0, 2.5}},
        {"descending", {10.0, 7.0, 4.0, 4.0, 1.0}},
        {"NaN point", {0.0, std::numeric_limits<double>::quiet_NaN(), 4.0, 6.0}},
    };
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> step(0.0, 2.0);
    std::vector<double> full;
    double d = 0.0;
    for (int i = 1; i <= max_soil_points; ++i) {
        d += i % 6 == 0 ? 0.0 : step(rng);
        full.push_back(d);
    }
    cases.push_back({"full table with repeats", full});
    std::shuffle(full.begin(), full.end(), rng);
    cases.push_back({"full table shuffled", full});
    return cases;
}

TEST(SoilIntervalSearch, LookupFindsWhatTheWalkOverEveryIntervalFinds) {
    for (const SoilDepthCase& c : soil_depth_cases()) {
        auto t = std::make_unique<SoilPointTable>();
        t->soil_point_count = static_cast<int>(c.depths.size());
        for (std::size_t i = 0; i < c.depths.size(); ++i) t->soil_point_depth(static_cast<long>(i + 1)) = c.depths[i];
        std::vector<double> entries = c.depths;
        // Half-way between neighbours, besides the points and their ulps.
        for (std::size_t i = 1; i < c.depths.size(); ++i) entries.push_back((c.depths[i - 1] + c.depths[i]) / 2);
        const SoilIntervals intervals{*t};
        for (double z : kerop::testing::search_probes(entries, 0.4, -5.0, 200.0, 23)) {
            EXPECT_EQ(intervals.holding(z), reference_interval_holding(*t, z)) << c.name << " at " << z;
        }
    }
}

}  // namespace
