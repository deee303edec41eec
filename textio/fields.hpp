// The fixed-width fields of the record engine, written in place: each call fills
// exactly width characters at dest, right-justified after blanks, or asterisks
// when the value does not fit. Numbers follow printf's rounding of the exact
// binary value (the nearest written digit, an exact half to the even digit).
#pragma once
#include <cstddef>
#include <string_view>

namespace kerop::textio::fields {

void fixed(char* dest, int width, double value, int digits);     // Fw.d
void exponent(char* dest, int width, double value, int digits);  // Ew.d
void integer(char* dest, int width, long value, int min_digits);  // Iw.m (m <= 0: none)
void text(char* dest, int width, std::string_view value);        // Aw
void stars(char* dest, int width);

}  // namespace kerop::textio::fields
