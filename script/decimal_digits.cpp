#include "script/decimal_digits.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "base/errors.h"
#include "script/exact_digits.h"

namespace pentrace {
namespace {

using uint128 = unsigned __int128;

// 10^n and its bit length for n up to 38, the largest power of ten below 2^128.
struct WidePowers {
  uint128 value[39];
  int bits[39];
  constexpr WidePowers() : value(), bits() {
    uint128 v = 1;
    for (int n = 0; n <= 38; ++n) {
      value[n] = v;
      int b = 0;
      for (uint128 t = v; t != 0; t >>= 1) ++b;
      bits[n] = b;
      v *= 10;
    }
  }
};
constexpr WidePowers kWidePowers;

constexpr uint64_t kSixteenDigits = 10000000000000000ull;  // 10^16
constexpr uint64_t kFifteenDigits = 1000000000000000ull;   // 10^15

// floor(m * 2^e2 * 10^s) with 128-bit words when the product fits; false when it does not.
bool fastScaledFloor(uint64_t m, int e2, int s, uint64_t& result) {
  if (s < 0 || s > 38) return false;
  int mantissaBits = 64 - std::countl_zero(m);
  if (mantissaBits + kWidePowers.bits[s] > 128) return false;
  uint128 product = static_cast<uint128>(m) * kWidePowers.value[s];
  if (e2 >= 0) {
    // Only reached for values below 10^16, so the shifted product stays below 2^64.
    if (e2 > 64) return false;
    product <<= e2;
  } else {
    product = -e2 >= 128 ? 0 : product >> -e2;
  }
  if (product >> 64 != 0) return false;
  result = static_cast<uint64_t>(product);
  return true;
}

uint64_t scaledFloor(uint64_t m, int e2, int s) {
  uint64_t result;
  if (fastScaledFloor(m, e2, s, result)) return result;
  return exactScaledFloor(m, e2, s);
}

}  // namespace

ScaledDigits scaledDigits(double magnitude) {
  uint64_t bits;
  std::memcpy(&bits, &magnitude, sizeof bits);
  int biased = static_cast<int>((bits >> 52) & 0x7ff);
  uint64_t m = bits & ((1ull << 52) - 1);
  int e = biased == 0 ? -1074 : biased - 1075;
  if (biased != 0) m |= 1ull << 52;
  int zeros = std::countr_zero(m);
  m >>= zeros;
  e += zeros;

  // The magnitude lies in [2^(x-1), 2^x); its count p of digits before the point is
  // floor((x-1) * log10 2) + 1 or one more.
  int x = 64 - std::countl_zero(m) + e;
  int p = (((x - 1) * 315653) >> 20) + 1;
  // Twice the magnitude scaled to 16 digits before the point: its lowest bit tells whether
  // the rest is at least one half.
  int s = 16 - p;
  uint64_t twice = scaledFloor(m, e + 1, s);
  // The estimate is one short for about a third of all values: fix it without a branch.
  // floor(floor(y) / 10) = floor(y / 10).
  bool oneMore = (twice >> 1) >= kSixteenDigits;
  twice = oneMore ? twice / 10 : twice;
  s -= oneMore ? 1 : 0;
  while ((twice >> 1) < kFifteenDigits) {
    ++s;
    twice = scaledFloor(m, e + 1, s);
  }
  return ScaledDigits{(twice + 1) >> 1, s};
}

DecimalDigits decimalDigits(double value) {
  DecimalDigits d;
  if (!std::isfinite(value)) throw PentraceError{kOverflow};
  if (value == 0) return d;
  d.negative = std::signbit(value);
  ScaledDigits scaled = scaledDigits(std::fabs(value));
  uint64_t q = scaled.q;
  int exponent = -scaled.scale;
  while (q % 10 == 0) {
    q /= 10;
    ++exponent;
  }
  d.digits = q;
  d.count = digitCount(q);
  d.exponent = exponent;
  return d;
}

void roundDigits(DecimalDigits& d, int k) {
  if (d.digits == 0 || d.count <= k) return;
  int drop = d.count - k;
  uint64_t q = d.digits;
  // Drop at most 17 digits: beyond that the result is 0 whatever the string.
  q = drop > 17 ? 0 : (q + 5 * kPowersOfTen[drop - 1]) / kPowersOfTen[drop];
  int exponent = d.exponent + drop;
  if (q == 0) {
    d.digits = 0;
    d.count = 1;
    d.exponent = 0;
    return;
  }
  while (q % 10 == 0) {
    q /= 10;
    ++exponent;
  }
  d.digits = q;
  d.count = digitCount(q);
  d.exponent = exponent;
}

}  // namespace pentrace
