// The field renderer against a plain snprintf rendering of the same rules, on a
// million values chosen where rounding goes wrong: exact binary ties, decimal
// half-way values and their neighbours, carries into the next power of ten,
// subnormals, huge values, signed zeros, infinities and NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "textio/layout.hpp"
#include "textio/render_probe.hpp"

using namespace kerop::textio;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
#else
constexpr bool sanitized = false;
#endif
constexpr int value_count = sanitized ? 200000 : 1000000;

// The reference: printf's rounding of the exact binary value, reshaped with strings.
std::string printed(const char* conversion, int precision, double value) {
    const int n = std::snprintf(nullptr, 0, conversion, precision, value);
    std::vector<char> buf(static_cast<std::size_t>(n) + 1);
    std::snprintf(buf.data(), buf.size(), conversion, precision, value);
    return std::string(buf.data(), static_cast<std::size_t>(n));
}

std::string reference_fixed(double value, int width, int digits) {
    const std::string stars(static_cast<std::size_t>(width), '*');
    if (!std::isfinite(value)) return stars;
    const std::string s = printed("%.*f", digits, value);
    const bool negative = s[0] == '-';
    std::string body = negative ? s.substr(1) : s;
    if (digits == 0) body += '.';
    if (body[0] == '0' && body.size() > 1 && body[1] == '.' &&
        body.size() + (negative ? 1 : 0) > static_cast<std::size_t>(width) && digits > 0)
        body.erase(0, 1);
    if (negative) body.insert(0, 1, '-');
    if (body.size() > static_cast<std::size_t>(width)) return stars;
    return std::string(static_cast<std::size_t>(width) - body.size(), ' ') + body;
}

std::string reference_exponent(double value, int width, int digits) {
    const std::string stars(static_cast<std::size_t>(width), '*');
    if (!std::isfinite(value) || digits < 1) return stars;
    const std::string s = printed("%.*e", digits - 1, value);
    const bool negative = s[0] == '-';
    const std::size_t e = s.find('e');
    std::string mantissa;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (s[i] != '.') mantissa += s[i];
    int exponent = std::atoi(s.c_str() + e + 1);
    if (value != 0.0) exponent += 1;
    const int magnitude = std::abs(exponent);
    char tail[8];
    if (magnitude <= 99) std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', magnitude);
    else if (magnitude <= 999) std::snprintf(tail, sizeof tail, "%c%03d", exponent < 0 ? '-' : '+', magnitude);
    else return stars;
    std::string body = "." + mantissa + tail;
    if (body.size() + (negative ? 1 : 0) + 1 <= static_cast<std::size_t>(width)) body.insert(0, 1, '0');
    if (negative) body.insert(0, 1, '-');
    if (body.size() > static_cast<std::size_t>(width)) return stars;
    return std::string(static_cast<std::size_t>(width) - body.size(), ' ') + body;
}

struct Code {
    char kind;
    int width, digits;
};

// The codes of the report and plot layouts, and a few narrow ones where the
// leading 0 and the sign compete for room.
const Code codes[] = {{'F', 10, 2}, {'F', 7, 2},  {'F', 8, 1},  {'F', 9, 1},   {'F', 8, 3},   {'F', 6, 2},
                      {'F', 13, 2}, {'F', 11, 2}, {'F', 10, 4}, {'F', 9, 3},   {'F', 4, 2},   {'F', 5, 0},
                      {'E', 16, 4}, {'E', 10, 3}, {'E', 17, 4}, {'E', 9, 2},   {'E', 19, 4},  {'E', 18, 4},
                      {'E', 8, 3},  {'E', 12, 6}};

class Values {
public:
    explicit Values(std::uint64_t seed) : random_(seed) {}

    double next(const Code& c) {
        const double sign = coin() ? -1.0 : 1.0;
        // Fixed-point renderings of huge values cost the reference a long
        // division each, so they come rarely and mostly for the E codes.
        const int huge_exponent = c.kind == 'F' ? 70 : 1023;
        switch (uniform(0, 19)) {
        case 0: case 1: case 2: return sign * exact_tie(c);
        case 3: case 4: case 5: return neighbour(halfway(c));
        case 6: case 7: case 8: return neighbour(sign * carry(c));
        case 9: return sign * subnormal();
        case 10: return sign * std::ldexp(unit() + 1, uniform(c.kind == 'F' ? 60 : 900, huge_exponent));
        case 11: return special();
        case 12: case 13: return sign * std::ldexp(unit(), uniform(-1022, huge_exponent));  // any exponent
        default: return sign * std::pow(10.0, unit() * 16 - 8);  // the report's range
        }
    }

private:
    std::mt19937_64 random_;

    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    std::int64_t uniform64(std::int64_t lo, std::int64_t hi) {
        return std::uniform_int_distribution<std::int64_t>(lo, hi)(random_);
    }
    bool coin() { return uniform(0, 1) == 1; }
    double unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(random_); }

    // An exact binary value halfway between two written values: for F an odd
    // multiple of 2^-(d+1); for E an integer with one digit more than the
    // mantissa ending in 5, or an odd multiple of a small power of two.
    double exact_tie(const Code& c) {
        if (c.kind == 'F')
            return std::ldexp(static_cast<double>(2 * uniform64(0, 1 << 20) + 1), -(c.digits + 1));
        if (coin()) {
            const std::int64_t low = static_cast<std::int64_t>(std::pow(10.0, c.digits - 1));
            const double tie = static_cast<double>(10 * uniform64(low, 10 * low - 1) + 5);
            return tie * std::pow(10.0, uniform(0, 6));
        }
        return std::ldexp(static_cast<double>(2 * uniform64(0, 1 << 12) + 1), -uniform(1, 30));
    }

    // The double nearest a decimal halfway value of the code.
    double halfway(const Code& c) {
        char text[64];
        const char* minus = coin() ? "-" : "";
        if (c.kind == 'F') {
            std::snprintf(text, sizeof text, "%s%lld.%0*lld5", minus, static_cast<long long>(uniform64(0, 99999)),
                          c.digits, static_cast<long long>(uniform64(0, static_cast<std::int64_t>(
                                                                             std::pow(10.0, c.digits)) - 1)));
            if (c.digits == 0) std::snprintf(text, sizeof text, "%s%lld.5", minus, static_cast<long long>(uniform64(0, 99999)));
        } else {
            const std::int64_t low = static_cast<std::int64_t>(std::pow(10.0, c.digits - 1));
            std::snprintf(text, sizeof text, "%s%lld5e%d", minus, static_cast<long long>(uniform64(low, 10 * low - 1)),
                          uniform(-40, 40));
        }
        return std::strtod(text, nullptr);
    }

    // A value whose written form carries into the next power of ten: 99.995 for
    // two digits, 0.99995E+k for four.
    double carry(const Code& c) {
        char text[64];
        const int nines = uniform(0, 8);
        if (c.kind == 'F') {
            std::snprintf(text, sizeof text, "%.*s.%.*s5", nines + 1, "9999999999", c.digits, "9999999999");
            if (c.digits == 0) std::snprintf(text, sizeof text, "%.*s.5", nines + 1, "9999999999");
        } else {
            std::snprintf(text, sizeof text, "%.*s5e%d", c.digits, "9999999999", uniform(-40, 40));
        }
        return std::strtod(text, nullptr);
    }

    double neighbour(double v) {
        switch (uniform(0, 2)) {
        case 0: return std::nextafter(v, -std::numeric_limits<double>::infinity());
        case 1: return std::nextafter(v, std::numeric_limits<double>::infinity());
        default: return v;
        }
    }

    double subnormal() {
        const double smallest = std::numeric_limits<double>::denorm_min();
        switch (uniform(0, 3)) {
        case 0: return smallest * static_cast<double>(uniform64(1, 1000));
        case 1: return std::numeric_limits<double>::min() - smallest * static_cast<double>(uniform64(0, 1000));
        default: return smallest * static_cast<double>(uniform64(1, (std::int64_t{1} << 52) - 1));
        }
    }

    double special() {
        constexpr double inf = std::numeric_limits<double>::infinity();
        const double values[] = {0.0,
                                 -0.0,
                                 inf,
                                 -inf,
                                 std::numeric_limits<double>::quiet_NaN(),
                                 -std::numeric_limits<double>::quiet_NaN(),
                                 std::numeric_limits<double>::max(),
                                 -std::numeric_limits<double>::max(),
                                 std::numeric_limits<double>::min(),
                                 std::numeric_limits<double>::denorm_min()};
        return values[uniform(0, 9)];
    }
};

TEST(RenderRandom, FieldsMatchThePrintfReference) {
    Values values(20240611);
    int mismatches = 0;
    std::size_t nonfinite = 0;
    const std::size_t probe_before = nonfinite_fields_rendered();
    for (int i = 0; i < value_count; ++i) {
        const Code& c = codes[static_cast<std::size_t>(i) % std::size(codes)];
        const double v = values.next(c);
        if (!std::isfinite(v)) ++nonfinite;
        const std::string got = c.kind == 'F' ? format_fixed(v, c.width, c.digits)
                                              : format_exponent(v, c.width, c.digits);
        const std::string want = c.kind == 'F' ? reference_fixed(v, c.width, c.digits)
                                               : reference_exponent(v, c.width, c.digits);
        if (got != want && ++mismatches <= 20)
            ADD_FAILURE() << c.kind << c.width << '.' << c.digits << " of " << std::hexfloat << v
                          << std::defaultfloat << " (" << v << "): got \"" << got << "\", want \"" << want << "\"";
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(nonfinite_fields_rendered() - probe_before, nonfinite);
}

// The same values through whole records, where the fields follow one another.
TEST(RenderRandom, RecordsMatchTheFieldsJoined) {
    Values values(7);
    for (const Code& c : codes) {
        const std::string layout = "(3X, 4" + std::string(1, c.kind) + std::to_string(c.width) + "." +
                                   std::to_string(c.digits) + ")";
        for (int i = 0; i < 500; ++i) {
            const double v[4] = {values.next(c), values.next(c), values.next(c), values.next(c)};
            std::string want = "   ";
            for (double x : v)
                want += c.kind == 'F' ? reference_fixed(x, c.width, c.digits) : reference_exponent(x, c.width, c.digits);
            ASSERT_EQ(format(layout, v[0], v[1], v[2], v[3]), std::vector<std::string>{want}) << layout;
        }
    }
}

}  // namespace
