// Where to probe a table search against the scan it replaced: the ends of the
// number line, every entry, its neighbours one step of the last bit away and
// a little past it, and random draws over the span the table covers.
#pragma once
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace kerop::testing {

inline std::vector<double> search_probes(const std::vector<double>& entries, double past, double low, double high,
                                         unsigned seed, int draws = 300) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    std::vector<double> probes = {std::numeric_limits<double>::quiet_NaN(), -1, 0, 200, 1.0E6, inf, -inf};
    for (double v : entries) {
        probes.push_back(v);
        probes.push_back(std::nextafter(v, -1.0E300));
        probes.push_back(std::nextafter(v, 1.0E300));
        probes.push_back(v + past);
    }
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> spread(low, high);
    for (int q = 0; q < draws; ++q) probes.push_back(spread(random));
    return probes;
}

}  // namespace kerop::testing
