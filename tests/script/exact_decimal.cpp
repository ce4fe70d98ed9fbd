/*
 * Turns a floating-point value into decimal text by exact steps on digit strings. exactExpansion
 * writes the value as a big integer times a power of ten, sixteenDigits cuts that to sixteen
 * digits, and listOf or numericFieldOf rounds once more before laying out the text. The layout
 * relies on normalised digits: the digit count plus the exponent gives the number of places before
 * the point, so it must be taken again after each rounding.
 */
#include "script/exact_decimal.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace pentrace::reference {
namespace {

// Little-endian base-10^9 limbs.
using Limbs = std::vector<uint32_t>;
constexpr uint64_t kBase = 1000000000;

void multiplyBy(Limbs& n, uint32_t factor) {
  uint64_t carry = 0;
  for (uint32_t& limb : n) {
    uint64_t t = static_cast<uint64_t>(limb) * factor + carry;
    limb = static_cast<uint32_t>(t % kBase);
    carry = t / kBase;
  }
  // The carry stays below the factor, but 5^13 = 1220703125 exceeds the base, so one push may not
  // hold it.
  while (carry != 0) {
    n.push_back(static_cast<uint32_t>(carry % kBase));
    carry /= kBase;
  }
}

std::string toText(const Limbs& n) {
  std::string s = std::to_string(n.back());
  for (size_t i = n.size() - 1; i-- > 0;) {
    std::string part = std::to_string(n[i]);
    // Inner limbs need their leading zeros: limbs {5, 1} read "1000000005", not "15".
    s += std::string(9 - part.size(), '0') + part;
  }
  return s;
}

// Trailing zeros move into the exponent, so "0012500" with -4 becomes "125" with -2. All zeros, or
// an empty string, give plain zero without a sign.
DecimalString normalised(std::string digits, int exponent, bool negative) {
  size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return DecimalString{};
  digits.erase(0, first);
  while (digits.back() == '0') {
    digits.pop_back();
    ++exponent;
  }
  return DecimalString{digits, exponent, negative};
}

// Adds one to a string of decimal digits.
std::string incremented(std::string s) {
  for (size_t i = s.size(); i-- > 0;) {
    if (s[i] != '9') {
      ++s[i];
      return s;
    }
    s[i] = '0';
  }
  // All nines grow by one digit, "999" to "1000"; an empty string gives "1", which roundTo needs
  // when k is 0.
  return "1" + s;
}

// The number text with p digits before the point (zeros beyond the string) and b decimals.
std::string fixedText(const DecimalString& d, int p, int b, bool point) {
  const std::string& s = d.isZero() ? std::string() : d.digits;
  std::string text;
  for (int i = 0; i < p; ++i) text += i < static_cast<int>(s.size()) ? s[i] : '0';
  if (!point) return text;
  std::string decimals;
  if (p < 0) decimals.append(static_cast<size_t>(std::min(-p, b)), '0');
  decimals += p > 0 ? (p < static_cast<int>(s.size()) ? s.substr(p) : "") : s;
  decimals.resize(static_cast<size_t>(b), '0');
  return text + "." + decimals;
}

std::string exponentText(int x) {
  std::string digits = std::to_string(std::abs(x));
  if (digits.size() < 2) digits = "0" + digits;
  return (x < 0 ? "-" : "+") + digits;
}

}  // namespace

std::string listOf(const DecimalString& sixteen, int k, char letter) {
  DecimalString d = roundTo(sixteen, k);
  int n = static_cast<int>(d.digits.size());
  int e = d.isZero() ? 0 : d.exponent;
  std::string text;
  // With k = 7, 10000000 has n + e = 8 and becomes "1E+07", while 0.01 has e = -2 and stays ".01".
  if (std::abs(e) > k || n + e > k) {
    text = d.digits.substr(0, 1);
    if (n > 1) text.append(".").append(d.digits, 1);
    text += letter + exponentText(e + n - 1);
  } else {
    int p = n + e;
    if (p <= 0) {
      text.assign(".").append(static_cast<size_t>(-p), '0').append(d.digits);
    } else if (p >= n) {
      text = d.digits + std::string(static_cast<size_t>(p - n), '0');
    } else {
      text = d.digits.substr(0, p) + "." + d.digits.substr(p);
    }
  }
  return (d.negative ? "-" : " ") + text + " ";
}

DecimalString exactExpansion(double value) {
  if (value == 0) return DecimalString{};
  int binaryExponent = 0;
  double fraction = std::frexp(std::fabs(value), &binaryExponent);
  // value = mantissa * 2^shift with an integer mantissa of at most 53 bits
  uint64_t mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
  // For 0.5 the mantissa is 2^52 and the shift -53; multiplying by 5^53 gives 5 * 10^52, which
  // normalises to "5" with exponent -1.
  int shift = binaryExponent - 53;
  Limbs n{static_cast<uint32_t>(mantissa % kBase), static_cast<uint32_t>(mantissa / kBase % kBase),
          static_cast<uint32_t>(mantissa / kBase / kBase)};
  int decimalExponent = 0;
  if (shift >= 0) {
    for (int i = shift; i > 0; i -= 29) multiplyBy(n, 1u << std::min(i, 29));
  } else {
    // m * 2^-k = m * 5^k / 10^k
    for (int i = -shift; i > 0; i -= 13) {
      // Thirteen fives are the most that fit in 32 bits.
      uint32_t five = 1;
      for (int j = 0; j < std::min(i, 13); ++j) five *= 5;
      multiplyBy(n, five);
    }
    decimalExponent = shift;
  }
  while (n.size() > 1 && n.back() == 0) n.pop_back();
  return normalised(toText(n), decimalExponent, value < 0);
}

DecimalString sixteenDigits(double value) {
  DecimalString d = exactExpansion(value);
  if (d.digits.size() <= 16) return d;
  int dropped = static_cast<int>(d.digits.size()) - 16;
  std::string kept = d.digits.substr(0, 16);
  // A carry through sixteen nines leaves "1" after normalising, with the exponent raised to match.
  if (d.digits[16] >= '5') kept = incremented(kept);
  return normalised(kept, d.exponent + dropped, d.negative);
}

DecimalString roundTo(DecimalString d, int k) {
  if (d.isZero() || static_cast<int>(d.digits.size()) <= k) return d;
  int dropped = static_cast<int>(d.digits.size()) - k;
  std::string kept = d.digits.substr(0, static_cast<size_t>(k));
  if (d.digits[static_cast<size_t>(k)] >= '5') kept = incremented(kept);
  DecimalString r = normalised(kept, d.exponent + dropped, d.negative);
  r.negative = d.negative;  // a negative value keeps its sign when it rounds to zero
  return r;
}

std::string singleListOf(float value) { return listOf(sixteenDigits(value), 7, 'E'); }
std::string doubleListOf(double value) { return listOf(sixteenDigits(value), 16, 'D'); }

std::string numericFieldOf(double value, int a, int b, bool point) {
  return numericFieldOf(sixteenDigits(value), a, b, point);
}

std::string numericFieldOf(DecimalString d, int a, int b, bool point) {
  // An exact zero loses its sign here, before rounding; a tiny negative value keeps it and prints
  // as "-0.000000".
  if (d.isZero()) d.negative = false;
  int p = d.isZero() ? 0 : static_cast<int>(d.digits.size()) + d.exponent;
  // A negative p + b means the value lies below the last decimal's reach; it is left unrounded,
  // and fixedText cuts its digits off.
  if (!d.isZero() && p + b >= 0) d = roundTo(d, p + b);
  // Rounding can add an integer digit: 9.9999999 with b = 6 becomes 10, so p goes from 1 to 2.
  p = d.isZero() ? 0 : static_cast<int>(d.digits.size()) + d.exponent;
  std::string sign = d.negative ? "-" : "";
  int needed = std::max(p, 0) + static_cast<int>(sign.size());
  if (needed <= a) {
    std::string pad(static_cast<size_t>(a - needed), ' ');
    // The zero before the point takes one pad place, so it appears just when a place is free.
    if (p <= 0 && needed < a) return pad.substr(1) + sign + "0" + fixedText(d, p, b, point);
    return pad + sign + fixedText(d, p, b, point);
  }
  if (needed - a <= 4) return "%" + sign + fixedText(d, p, b, point);
  // Beyond four excess places, a - 1 integer digits remain and an exponent follows: 1e10 with a =
  // 4, b = 6 gives "% 100.000000E+08".
  DecimalString r = roundTo(d, a - 1 + b);
  int pr = static_cast<int>(r.digits.size()) + r.exponent;
  std::string pad(static_cast<size_t>(a - (a - 1) - static_cast<int>(sign.size())), ' ');
  return "%" + pad + sign + fixedText(r, a - 1, b, point) + "E" + exponentText(pr - (a - 1));
}

}  // namespace pentrace::reference
