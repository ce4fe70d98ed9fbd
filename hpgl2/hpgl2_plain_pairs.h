// The plain numbers of the HP-GL/2 mode's coordinate pairs, taken straight from the plot
// buffer, the bulk of most plots, without the general number reader.
//
// A plain number is an optional sign, then at most 15 digits with at most one point among
// them (at least one digit), followed by a byte the buffer holds that is no digit; a minus
// before only zeros is left to the general reader (it reads "-0" as 0 but "-0.0" as -0). Its
// digits form an integer below 2^53 and the point a power of ten up to 10^15, both exact
// doubles, so one division rounds as the general reader's conversion of the text does.
// Between the numbers only commas, blanks, tabs and line ends are plain.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "reader/plain_decimal.h"

namespace pentrace::hpgl2_plain {

inline constexpr int kMostDigits = 15;

inline bool isDigit(char c) {
  return static_cast<unsigned>(static_cast<unsigned char>(c) - '0') < 10u;
}
inline bool isLetter(char c) { return static_cast<unsigned>((c | 0x20) - 'a') < 26u; }
inline bool isSeparator(char c) {
  return c == ',' || c == ' ' || c == '\r' || c == '\n' || c == '\t';
}

// The plain separators from p on; nullptr where they run to the buffer's end.
inline const char* skipSeparators(const char* p, const char* end) {
  while (p != end && isSeparator(*p)) ++p;
  return p != end ? p : nullptr;
}

// The digits from p on, added to value and counted; returns where they end.
inline const char* takeDigits(const char* p, const char* end, uint64_t& value, int& count) {
  static constexpr uint64_t kPowers[9] = {1,      10,      100,      1000,     10000,
                                          100000, 1000000, 10000000, 100000000};
  while (end - p >= 8) {
    // Eight bytes at a time: the digits in a row are found and converted together.
    uint64_t chunk;
    std::memcpy(&chunk, p, 8);
    const int length = PlainDecimal::leadingDigits(chunk);
    if (length > 0) value = value * kPowers[length] + PlainDecimal::digitsValue(chunk, length);
    count += length;
    p += length;
    // (beyond 19 digits the value wraps, when the number is no longer plain anyway)
    if (length < 8) return p;
  }
  for (; p != end && isDigit(*p); ++p, ++count)
    value = value * 10 + static_cast<unsigned>(*p - '0');
  return p;
}

// One plain number from p on: its value and the position after it, or nullptr when it is
// not plain.
inline const char* number(const char* p, const char* end, double& value) {
  static constexpr double kPowersOfTen[kMostDigits + 1] = {
      1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const bool negative = *p == '-';
  p += negative || *p == '+';
  uint64_t digits = 0;
  int count = 0;
  p = takeDigits(p, end, digits, count);
  int fraction = 0;
  if (p != end && *p == '.') {
    p = takeDigits(p + 1, end, digits, fraction);
    count += fraction;
  }
  if (p == end || count == 0 || count > kMostDigits || (negative && digits == 0)) return nullptr;
  double magnitude = static_cast<double>(digits);
  if (fraction > 0) magnitude /= kPowersOfTen[fraction];
  value = negative ? -magnitude : magnitude;
  return p;
}

// Two plain numbers from p on, each after its plain separators: the position after the
// second, or nullptr when they are not plain.
inline const char* pair(const char* p, const char* end, double& x, double& y) {
  p = skipSeparators(p, end);
  if (p == nullptr || (p = number(p, end, x)) == nullptr) return nullptr;
  p = skipSeparators(p, end);
  if (p == nullptr) return nullptr;
  return number(p, end, y);
}

// The common pair of plots, two short integers, read without a loop: from p on, with at least
// kShortPairReach bytes held, at most seven digits, a plain separator, at most seven digits
// and a byte that is no point. Returns the position after them and, where that byte is a
// plain separator, after it too; nullptr where the pair is not such (pair then reads it).
// What it reads is what pair reads: integers of at most 15 digits are exact doubles.
inline constexpr size_t kShortPairReach = 16;
inline const char* shortPair(const char* p, double& x, double& y) {
  uint64_t first;
  std::memcpy(&first, p, 8);
  const int xDigits = PlainDecimal::leadingDigits(first);
  const char between = static_cast<char>(first >> (8 * (xDigits & 7)));
  if (xDigits == 0 || xDigits == 8 || !isSeparator(between)) return nullptr;
  const char* const second = p + xDigits + 1;
  uint64_t next;
  std::memcpy(&next, second, 8);
  const int yDigits = PlainDecimal::leadingDigits(next);
  const char after = static_cast<char>(next >> (8 * (yDigits & 7)));
  if (yDigits == 0 || yDigits == 8 || after == '.') return nullptr;
  x = static_cast<double>(PlainDecimal::digitsValue(first, xDigits));
  y = static_cast<double>(PlainDecimal::digitsValue(next, yDigits));
  return second + yDigits + (isSeparator(after) ? 1 : 0);
}

}  // namespace pentrace::hpgl2_plain
