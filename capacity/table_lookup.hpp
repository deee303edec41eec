// Clamped piecewise-linear reading of a table of points: the first value at or
// before the first abscissa, the last value beyond the last, otherwise the line
// between the point before and the first point that closes the bracket. The
// charts state their lines in two ways (from the upper or from the lower
// point) and the two differ in the last bit, so each table keeps its own.
#pragma once
#include <cstddef>

namespace kerop {

enum class LineFrom { upper_point, lower_point };
// Which point closes the bracket of v: the first at or beyond it, or the
// first strictly beyond it (then a value on a point is read from that point on).
enum class Bracket { at_or_beyond, beyond };

// x(i) and y(i) for i = 0 .. n-1, n >= 1. With ordered, the abscissas are known
// not to decrease and the bracket is found by bisection; the answer is the one
// the walk from the first point gives.
template <class X, class Y>
double clamped_linear_lookup(std::size_t n, X x, Y y, double v, LineFrom from = LineFrom::upper_point,
                             Bracket bracket = Bracket::at_or_beyond, bool ordered = false) {
    if (v <= x(0)) return y(0);
    auto closes = [&](std::size_t i) { return bracket == Bracket::at_or_beyond ? x(i) >= v : v < x(i); };
    std::size_t i = 1;
    if (ordered) {
        std::size_t count = n - 1;  // points 1 .. n-1; those that close form a tail
        while (count > 0) {
            const std::size_t half = count / 2;
            if (!closes(i + half)) {
                i += half + 1;
                count -= half + 1;
            } else {
                count = half;
            }
        }
    } else {
        while (i < n && !closes(i)) ++i;
    }
    if (i >= n) return y(n - 1);
    const double x0 = x(i - 1);
    const double y0 = y(i - 1);
    const double x1 = x(i);
    const double y1 = y(i);
    if (from == LineFrom::upper_point) return y1 - (x1 - v) * (y1 - y0) / (x1 - x0);
    return y0 + (v - x0) * (y1 - y0) / (x1 - x0);
}

}  // namespace kerop
