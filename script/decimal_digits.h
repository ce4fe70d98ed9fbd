// The decimal digits of a floating value: the first 16 significant digits of its exact binary
// value, rounded at the 17th (a 5 or more rounds up), trailing zeros removed. Zero, a negative
// zero included, is the digit "0" with exponent 0 and no sign.
#pragma once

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

// Rounds the string to k digits (k >= 0): halves round away from zero, a carry may add a
// leading 1, trailing zeros are removed again. A string rounded to nothing becomes zero.
void roundDigits(DecimalDigits& d, int k);

// 10^n for 0 <= n <= 19.
uint64_t powerOfTen(int n);

// Number of decimal digits of v (1 for 0).
int digitCount(uint64_t v);

}  // namespace pentrace
