// Decimal constants of the engineering procedures are single-precision literals
// widened to double: sp(3.1416f) is 3.1415998935699463. Write every decimal
// constant through sp(); exact values (0.5, 12, 1000) may stay plain.
#pragma once

namespace kerop {

constexpr double sp(float value) { return static_cast<double>(value); }

// Added to a length ratio before it is truncated to an integer.
inline constexpr double truncation_epsilon = sp(1.0E-6f);
// A maximum unit friction or bearing left at 0 stands for no limit.
inline constexpr double no_limit = 9999999.0;
// A sand maximum unit friction of exactly this value takes the API default limit.
inline constexpr double api_default_friction_marker = 9999.0;
// The water table depth until the reader meets a submerged soil point.
inline constexpr double water_table_unset = 99999.0;

// Angles: friction angles are divided by degrees_per_radian, taper angles
// multiplied by radians_per_degree. The two roundings are not each other's
// inverse, so each keeps the place it has.
inline constexpr double degrees_per_radian = sp(57.2958f);
inline constexpr double radians_per_degree = sp(0.01745f);
// Movements given in inches are divided by this in SI runs.
inline constexpr double inches_per_metre = sp(39.37f);

}  // namespace kerop
