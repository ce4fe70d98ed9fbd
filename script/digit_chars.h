// The digit characters that the list forms and the picture forms share.
#pragma once

#include <cstdint>
#include <string>

#include "script/decimal_digits.h"

namespace pentrace {

// The digit string of d as characters; returns the number written (d.count).
inline int digitChars(const DecimalDigits& d, char* buffer) {
  uint64_t v = d.digits;
  for (int i = d.count; i-- > 0;) {
    buffer[i] = static_cast<char>('0' + v % 10);
    v /= 10;
  }
  return d.count;
}

inline void appendUnsigned(std::string& out, uint64_t v) {
  char buffer[20];
  int n = 0;
  do {
    buffer[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  while (n > 0) out.push_back(buffer[--n]);
}

// "+07", "-308": the sign and at least two digits.
inline void appendExponent(std::string& out, int exponent) {
  out.push_back(exponent < 0 ? '-' : '+');
  unsigned magnitude = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
  if (magnitude < 10) out.push_back('0');
  appendUnsigned(out, magnitude);
}

}  // namespace pentrace
