// Numbers are scaled to an integer by exact 128-bit arithmetic on the binary
// value and written digit by digit from the right end of the field. Values the
// integer path cannot reach (subnormals, far exponents, many digits) go through
// std::to_chars with a precision, which rounds as printf does.
#include "textio/fields.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "textio/render_probe.hpp"

namespace kerop::textio {
namespace {

std::size_t nonfinite_count = 0;

// Powers of ten exact in a double: a value at or above 10^w has more than w
// integer digits, so no Fw.d field can hold it.
constexpr double exact_powers_of_ten[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int max_exact_power = 22;

constexpr std::uint64_t powers_of_ten[] = {1ULL,
                                           10ULL,
                                           100ULL,
                                           1000ULL,
                                           10000ULL,
                                           100000ULL,
                                           1000000ULL,
                                           10000000ULL,
                                           100000000ULL,
                                           1000000000ULL,
                                           10000000000ULL,
                                           100000000000ULL,
                                           1000000000000ULL,
                                           10000000000000ULL,
                                           100000000000000ULL,
                                           1000000000000000ULL,
                                           10000000000000000ULL,
                                           100000000000000000ULL,
                                           1000000000000000000ULL,
                                           10000000000000000000ULL};
constexpr int max_power = 19;
// The most digits the integer path writes after the period (F) or in all (E).
constexpr int max_fast_digits = 18;

using Wide = unsigned __int128;

int bit_width(Wide x) {
    const auto high = static_cast<std::uint64_t>(x >> 64);
    return high ? 64 + std::bit_width(high) : std::bit_width(static_cast<std::uint64_t>(x));
}

// |value| x 10^scale rounded to the nearest integer, an exact half to the even
// one, computed exactly: false when the arithmetic would not fit 128 bits or the
// result 64 (subnormals, far exponents).
bool rounded_scaled(double value, int scale, std::uint64_t& result) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const int biased = static_cast<int>(bits >> 52 & 0x7FF);
    if (biased == 0 || scale > max_power || scale < -max_power) return false;
    std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    int exponent = biased - 1075;  // |value| = mantissa x 2^exponent
    const int trailing = std::countr_zero(mantissa);
    mantissa >>= trailing;
    exponent += trailing;

    Wide num = mantissa;
    Wide den = 1;
    if (scale >= 0) num *= powers_of_ten[scale];
    else den = powers_of_ten[-scale];
    Wide quotient;
    Wide twice_remainder;
    if (exponent >= 0) {
        if (exponent > 127 - bit_width(num)) return false;
        num <<= exponent;
        quotient = num / den;
        twice_remainder = (num % den) * 2;
    } else if (den == 1) {
        const int shift = -exponent;
        if (shift > bit_width(num) + 1) {
            result = 0;  // below one half
            return true;
        }
        den = Wide{1} << shift;
        quotient = num >> shift;
        twice_remainder = (num & (den - 1)) * 2;
    } else {
        if (-exponent > 126 - bit_width(den)) return false;
        den <<= -exponent;
        quotient = num / den;
        twice_remainder = (num % den) * 2;
    }
    if (twice_remainder > den || (twice_remainder == den && (quotient & 1) != 0)) ++quotient;
    if (quotient >= powers_of_ten[max_power]) return false;
    result = static_cast<std::uint64_t>(quotient);
    return true;
}

// Writes the last `count` decimal digits of v (leading zeros included) ending at
// end and leaves the digits before them in v; returns where they start.
char* digits_before(char* end, std::uint64_t& v, int count) {
    for (int i = 0; i < count; ++i) {
        *--end = static_cast<char>('0' + v % 10);
        v /= 10;
    }
    return end;
}

// All decimal digits of v (one 0 for zero) ending at end; returns where they start.
char* all_digits_before(char* end, std::uint64_t v) {
    do {
        *--end = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    return end;
}

// Copies text to p (an empty view may have no characters at all); returns its end.
char* copied(char* p, std::string_view text) {
    if (!text.empty()) std::memcpy(p, text.data(), text.size());
    return p + text.size();
}

// Blanks, the sign, the integer digits, the period and the fraction digits;
// asterisks when they do not fit. The single 0 before the period stays only when
// the field has room for it; a field keeps at least one digit (F1.0 of 0.4 is
// an asterisk).
void compose_fixed(char* dest, int width, bool negative, std::string_view integer, std::string_view fraction) {
    const auto w = static_cast<std::size_t>(width);
    std::size_t total = (negative ? 1 : 0) + integer.size() + 1 + fraction.size();
    if (!fraction.empty() && integer.size() == 1 && integer[0] == '0' && total > w) {
        integer.remove_prefix(1);
        --total;
    }
    if (total > w) return fields::stars(dest, width);
    std::memset(dest, ' ', w - total);
    char* p = dest + (w - total);
    if (negative) *p++ = '-';
    p = copied(p, integer);
    *p++ = '.';
    copied(p, fraction);
}

// Blanks, the sign, a 0 when there is room, the period, the mantissa digits and
// the exponent: E and two digits, or three digits alone; asterisks when they do
// not fit or the exponent has four digits.
void compose_exponent(char* dest, int width, bool negative, std::string_view mantissa, int exponent) {
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude > 999) return fields::stars(dest, width);
    const auto w = static_cast<std::size_t>(width);
    const std::size_t body = 1 + mantissa.size() + 4;
    const std::size_t sign = negative ? 1 : 0;
    const std::size_t zero = body + sign + 1 <= w ? 1 : 0;
    const std::size_t total = sign + zero + body;
    if (total > w) return fields::stars(dest, width);
    std::memset(dest, ' ', w - total);
    char* p = dest + (w - total);
    if (negative) *p++ = '-';
    if (zero) *p++ = '0';
    *p++ = '.';
    p = copied(p, mantissa);
    const char exponent_sign = exponent < 0 ? '-' : '+';
    if (magnitude <= 99) {
        *p++ = 'E';
        *p++ = exponent_sign;
    } else {
        *p++ = exponent_sign;
        *p++ = static_cast<char>('0' + magnitude / 100);
    }
    *p++ = static_cast<char>('0' + magnitude / 10 % 10);
    *p = static_cast<char>('0' + magnitude % 10);
}

// Room for the printed digits: on the stack unless a field is wider than any
// report uses.
class PrintBuffer {
public:
    explicit PrintBuffer(std::size_t size) : size_(size) {
        if (size > sizeof small_) large_.resize(size);
    }
    char* begin() { return size_ > sizeof small_ ? large_.data() : small_; }
    char* end() { return begin() + size_; }

private:
    std::size_t size_;
    char small_[96];
    std::string large_;
};

// Fw.d through to_chars (printf's %.*f) where the integer path does not reach.
void fixed_printed(char* dest, int width, double value, int digits) {
    // Sign, at most 22 integer digits, period and fewer digits than the width;
    // more only for fields wider than 22.
    PrintBuffer buf(width <= max_exact_power ? 64 : static_cast<std::size_t>(width) + 320);
    const auto r = std::to_chars(buf.begin(), buf.end(), value, std::chars_format::fixed, digits);
    if (r.ec != std::errc()) throw std::logic_error("a rendered number did not fit its buffer");
    const std::string_view s(buf.begin(), static_cast<std::size_t>(r.ptr - buf.begin()));
    const bool negative = s[0] == '-';
    const std::string_view body = s.substr(negative ? 1 : 0);
    const std::size_t period = body.find('.');
    const std::string_view fraction = period == std::string_view::npos ? std::string_view() : body.substr(period + 1);
    compose_fixed(dest, width, negative, body.substr(0, period), fraction);
}

// Ew.d through to_chars (printf's %.*e, d1.d2...dd e+xx) where the integer path
// does not reach.
void exponent_printed(char* dest, int width, double value, int digits) {
    PrintBuffer buf(static_cast<std::size_t>(digits) + 16);
    char* s = buf.begin();
    const auto r = std::to_chars(s, buf.end(), value, std::chars_format::scientific, digits - 1);
    if (r.ec != std::errc()) throw std::logic_error("a rendered number did not fit its buffer");
    const std::size_t n = static_cast<std::size_t>(r.ptr - s);
    const bool negative = s[0] == '-';
    const std::size_t first = negative ? 1 : 0;
    std::size_t e = first + 1;
    while (s[e] != 'e') ++e;
    // The mantissa digits close up over the period.
    if (digits > 1) s[first + 1] = s[first];
    const std::string_view mantissa(s + (digits > 1 ? first + 1 : first), static_cast<std::size_t>(digits));
    int exponent = 0;
    for (std::size_t i = e + 2; i < n; ++i) exponent = exponent * 10 + (s[i] - '0');
    if (s[e + 1] == '-') exponent = -exponent;
    // The field shows 0.d1d2...dd, one power of ten higher.
    compose_exponent(dest, width, negative, mantissa, value != 0.0 ? exponent + 1 : 0);
}

// The d mantissa digits and the exponent of 0.d1d2...dd by the integer path;
// false where it does not reach.
bool exponent_exact(double value, int digits, std::uint64_t& mantissa, int& exponent) {
    if (digits > max_fast_digits) return false;
    if (value == 0.0) {
        mantissa = 0;
        exponent = 0;
        return true;
    }
    // k = floor(log10 2^binary) (the constant is log10 2 to 32 bits, far closer
    // than any multiple of it comes to an integer), so 10^k <= |value| < 10^(k+2).
    // The exponent is the first from there whose mantissa stays below 10^d: a
    // mantissa that rounds up to 10^d moves to the next power of ten.
    const int binary = static_cast<int>(std::bit_cast<std::uint64_t>(value) >> 52 & 0x7FF) - 1023;
    int k = static_cast<int>(std::int64_t{binary} * 1292913986 >> 32);
    for (int step = 0;; ++step, ++k) {
        if (step == 3 || !rounded_scaled(value, digits - 1 - k, mantissa)) return false;
        if (mantissa < powers_of_ten[digits]) break;
    }
    if (mantissa < powers_of_ten[digits - 1]) return false;  // never, with k as above
    exponent = k + 1;
    return true;
}

}  // namespace

std::size_t nonfinite_fields_rendered() { return nonfinite_count; }

namespace fields {

void stars(char* dest, int width) { std::memset(dest, '*', static_cast<std::size_t>(width)); }

void fixed(char* dest, int width, double value, int digits) {
    if (!std::isfinite(value)) {
        ++nonfinite_count;
        return stars(dest, width);
    }
    // Every body holds the digits after the period and one character more.
    if (digits + 1 > width) return stars(dest, width);
    if (width <= max_exact_power && std::fabs(value) >= exact_powers_of_ten[width]) return stars(dest, width);
    std::uint64_t scaled = 0;
    if (digits > max_fast_digits || !rounded_scaled(value, digits, scaled))
        return fixed_printed(dest, width, value, digits);
    char buf[24];
    char* end = buf + sizeof buf;
    char* fraction = digits_before(end, scaled, digits);  // leaves the integer part in scaled
    char* integer = all_digits_before(fraction, scaled);
    compose_fixed(dest, width, std::signbit(value), std::string_view(integer, static_cast<std::size_t>(fraction - integer)),
                  std::string_view(fraction, static_cast<std::size_t>(digits)));
}

void exponent(char* dest, int width, double value, int digits) {
    if (!std::isfinite(value)) {
        ++nonfinite_count;
        return stars(dest, width);
    }
    // The body alone, ".", the digits and the exponent tail of four, must fit.
    if (digits < 1 || digits + 5 > width) return stars(dest, width);
    std::uint64_t mantissa = 0;
    int power = 0;
    if (!exponent_exact(value, digits, mantissa, power)) return exponent_printed(dest, width, value, digits);
    char buf[24];
    char* end = buf + sizeof buf;
    compose_exponent(dest, width, std::signbit(value),
                     std::string_view(digits_before(end, mantissa, digits), static_cast<std::size_t>(digits)), power);
}

void integer(char* dest, int width, long value, int min_digits) {
    const bool negative = value < 0;
    const unsigned long magnitude =
        negative ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    char buf[24];
    char* end = buf + sizeof buf;
    char* start = all_digits_before(end, magnitude);
    const auto written = static_cast<std::size_t>(end - start);
    const std::size_t zeros = min_digits > 0 && written < static_cast<std::size_t>(min_digits)
                                  ? static_cast<std::size_t>(min_digits) - written : 0;
    const std::size_t total = (negative ? 1 : 0) + zeros + written;
    const auto w = static_cast<std::size_t>(width);
    if (total > w) return stars(dest, width);
    std::memset(dest, ' ', w - total);
    char* p = dest + (w - total);
    if (negative) *p++ = '-';
    std::memset(p, '0', zeros);
    copied(p + zeros, std::string_view(start, written));
}

void text(char* dest, int width, std::string_view value) {
    const auto w = static_cast<std::size_t>(width);
    if (value.size() >= w) return static_cast<void>(copied(dest, value.substr(0, w)));
    std::memset(dest, ' ', w - value.size());
    copied(dest + (w - value.size()), value);
}

}  // namespace fields
}  // namespace kerop::textio
