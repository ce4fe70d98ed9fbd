// The decimal digits of a floating value: the first 16 significant digits of its exact binary
// value, rounded at the 17th (a 5 or more rounds up), trailing zeros removed. Zero, a negative
// zero included, is the digit "0" with exponent 0 and no sign.
#pragma once

#include <bit>
#include <cstdint>

namespace pentrace {

struct DecimalDigits {
  uint64_t digits = 0;  // the digit string read as an integer, 0 for zero
  int count = 1;        // number of digits in the string (1 for zero)
  int exponent = 0;     // the magnitude is digits * 10^exponent
  bool negative = false;
};

// A value that is not finite fails with code 6 (overflow).
DecimalDigits decimalDigits(double value);

// The same sixteen digits before trailing zeros are removed: the magnitude of a finite, non-zero
// value rounds to q * 10^-scale with 10^15 <= q <= 10^16.
struct ScaledDigits {
  uint64_t q;
  int scale;
};
ScaledDigits scaledDigits(double magnitude);

// Rounds the string to k digits (k >= 0): halves round away from zero, a carry may add a
// leading 1, trailing zeros are removed again. A string rounded to nothing becomes zero.
void roundDigits(DecimalDigits& d, int k);

inline constexpr uint64_t kPowersOfTen[20] = {1ull,
                                              10ull,
                                              100ull,
                                              1000ull,
                                              10000ull,
                                              100000ull,
                                              1000000ull,
                                              10000000ull,
                                              100000000ull,
                                              1000000000ull,
                                              10000000000ull,
                                              100000000000ull,
                                              1000000000000ull,
                                              10000000000000ull,
                                              100000000000000ull,
                                              1000000000000000ull,
                                              10000000000000000ull,
                                              100000000000000000ull,
                                              1000000000000000000ull,
                                              10000000000000000000ull};

// Number of decimal digits of v (1 for 0).
inline int digitCount(uint64_t v) {
  // floor(bits * log10 2) is the count or one short of it
  int guess = ((64 - std::countl_zero(v | 1)) * 1233) >> 12;
  int n = guess + (v >= kPowersOfTen[guess] ? 1 : 0);
  return n == 0 ? 1 : n;
}

}  // namespace pentrace
