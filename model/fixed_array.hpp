// One-based fixed arrays, indexed as the engineering text counts.
#pragma once
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace kerop {

#if defined(KEROP_CHECK_BOUNDS)
// Reached only when KEROP_CHECK_BOUNDS is defined; it ends the process, so no caller handles a bad
// index.
[[noreturn]] inline void index_out_of_range(long i, long n) {
    std::fprintf(stderr, "kerop: index %ld outside 1..%ld\n", i, n);
    std::abort();
}
// The macro evaluates i more than once, so pass it a plain variable; both accessors below hand it
// their own parameters.
#define KEROP_BOUND(i, n) \
    do { if ((i) < 1 || (i) > (long)(n)) ::kerop::index_out_of_range((i), (long)(n)); } while (0)
#else
// In this build an index of 0 or past the end reads outside the array without notice.
#define KEROP_BOUND(i, n) ((void)0)
#endif

template <class T, std::size_t N>
struct Array1 {
    // The braces zero numeric elements, which the records rely on for their starting state.
    std::array<T, N> data{};
    static constexpr long size() { return static_cast<long>(N); }
    T& operator()(long i) { KEROP_BOUND(i, N); return data[static_cast<std::size_t>(i - 1)]; }
    const T& operator()(long i) const { KEROP_BOUND(i, N); return data[static_cast<std::size_t>(i - 1)]; }
    void fill(const T& v) { data.fill(v); }
};

// Column-major like the tables it holds: (row, column).
template <class T, std::size_t R, std::size_t C>
struct Array2 {
    std::array<T, R * C> data{};
    static constexpr long rows() { return static_cast<long>(R); }
    static constexpr long cols() { return static_cast<long>(C); }
    T& operator()(long i, long j) {
        KEROP_BOUND(i, R); KEROP_BOUND(j, C);
        // With R = 80, element (3, 2) lands at (2 - 1) * 80 + 2 = 82.
        return data[static_cast<std::size_t>((j - 1) * static_cast<long>(R) + (i - 1))];
    }
    const T& operator()(long i, long j) const {
        KEROP_BOUND(i, R); KEROP_BOUND(j, C);
        return data[static_cast<std::size_t>((j - 1) * static_cast<long>(R) + (i - 1))];
    }
    void fill(const T& v) { data.fill(v); }
};

}  // namespace kerop
