// The value of a number text. The digits that take part are copied into a small normalised
// text ("digits" e<exponent>) and converted by std::from_chars, which rounds correctly and
// knows no locale.
#include "reader/number_value.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "base/ascii.h"
#include "base/errors.h"
#include "reader/plain_decimal.h"

namespace pentrace {
namespace {

constexpr int kSignificantDigits = 18;
// An exponent beyond this is already far outside every double; saturating keeps the sum safe.
constexpr int kExponentLimit = 100000;

bool isSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }

class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) { skip(); }

  // The current character, or 0 past the end (0 fits nowhere in a number).
  char current() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  void advance() {
    ++pos_;
    skip();
  }
  size_t position() const { return pos_; }

 private:
  void skip() {
    while (pos_ < text_.size() && isSkipped(text_[pos_])) ++pos_;
  }

  std::string_view text_;
  size_t pos_ = 0;
};

int digitIn(char c, int base) {
  int d = -1;
  if (isAsciiDigit(c)) {
    d = c - '0';
  } else {
    int u = toAsciiUpper(static_cast<unsigned char>(c));
    if (u >= 'A' && u <= 'F') d = u - 'A' + 10;
  }
  return d >= 0 && d < base ? d : -1;
}

// &H and &O texts: an unsigned integer of at most 64 bits.
double radixValue(Cursor& in, int base) {
  uint64_t value = 0;
  for (int d; (d = digitIn(in.current(), base)) >= 0; in.advance()) {
    if (value > (UINT64_MAX - static_cast<uint64_t>(d)) / static_cast<uint64_t>(base)) {
      throw PentraceError{kOverflow};
    }
    value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
  }
  return static_cast<double>(value);
}

double decimalValue(Cursor& in) {
  bool negative = false;
  if (in.current() == '+' || in.current() == '-') {
    negative = in.current() == '-';
    in.advance();
  }

  std::array<char, kSignificantDigits + 16> text{};
  int kept = 0;      // significant digits copied into text
  int exponent = 0;  // power of ten that the kept digits are to be scaled by
  bool anyDigit = false;
  bool point = false;
  for (;;) {
    char c = in.current();
    if (isAsciiDigit(c)) {
      anyDigit = true;
      if (kept == 0 && c == '0') {
        if (point) --exponent;  // a leading zero after the point only shifts the scale
      } else if (kept < kSignificantDigits) {
        text[kept++] = c;
        if (point) --exponent;
      } else if (!point) {
        ++exponent;  // a digit beyond those that take part still counts for the magnitude
      }
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    in.advance();
  }

  char e = static_cast<char>(toAsciiUpper(static_cast<unsigned char>(in.current())));
  if (anyDigit && (e == 'E' || e == 'D')) {
    in.advance();
    bool negativeExponent = false;
    if (in.current() == '+' || in.current() == '-') {
      negativeExponent = in.current() == '-';
      in.advance();
    }
    int written = 0;
    for (; isAsciiDigit(in.current()); in.advance()) {
      if (written < kExponentLimit) written = written * 10 + (in.current() - '0');
    }
    exponent += negativeExponent ? -written : written;
  }

  if (!anyDigit || kept == 0) return negative ? -0.0 : 0.0;

  int length = kept;
  text[length++] = 'e';
  auto [end, ec] = std::to_chars(text.data() + length, text.data() + text.size(), exponent);
  (void)ec;  // the buffer holds any int
  double value = 0;
  auto result = std::from_chars(text.data(), end, value);
  if (result.ec == std::errc::result_out_of_range) {
    // Too small rounds to zero; too large is the overflow failure.
    if (kept + exponent > 0) throw PentraceError{kOverflow};
    value = 0;
  }
  return negative ? -value : value;
}

// The whole text plain: its value without the general conversion.
bool plainDecimalValue(std::string_view text, double& value) {
  PlainDecimal plain;
  const char* end = text.data() + text.size();
  if (plain.take(text.data(), end) != end || !plain.isPlain()) return false;
  value = plain.value();
  return true;
}

}  // namespace

double numberValue(std::string_view text, size_t& used) {
  double plain;
  if (plainDecimalValue(text, plain)) {
    used = text.size();
    return plain;
  }
  Cursor in(text);
  double value;
  if (in.current() == '&') {
    size_t ampersand = in.position();
    in.advance();
    int radix = toAsciiUpper(static_cast<unsigned char>(in.current()));
    if (radix != 'H' && radix != 'O') {
      used = ampersand;
      return 0;
    }
    in.advance();
    value = radixValue(in, radix == 'H' ? 16 : 8);
  } else {
    value = decimalValue(in);
  }
  used = in.position();
  return value;
}

double numberValue(std::string_view text) {
  double plain;
  if (plainDecimalValue(text, plain)) return plain;
  size_t used = 0;
  return numberValue(text, used);
}

namespace {

// Significant digits beyond which a whole part is certainly past every double, and zeros after
// the point beyond which a fraction is certainly below every double: either way more digits
// no longer change the outcome.
constexpr size_t kDecidedDigits = 400;

size_t digitsFrom(const std::string& text, size_t pos) {
  size_t end = pos;
  while (end < text.size() && isAsciiDigit(text[end])) ++end;
  return end - pos;
}

}  // namespace

bool condenseNumberText(std::string& text) {
  size_t pos = text.empty() || text[0] != '-' ? 0 : 1;
  const size_t signEnd = pos;
  size_t zeros = 0;
  while (pos < text.size() && text[pos] == '0') ++pos, ++zeros;
  const size_t wholeStart = pos;
  const size_t whole = digitsFrom(text, pos);
  pos += whole;
  const bool point = pos < text.size() && text[pos] == '.';
  size_t fractionStart = pos + 1;
  size_t fractionZeros = 0;
  size_t fraction = 0;
  if (point) {
    pos = fractionStart;
    if (whole == 0)
      while (pos < text.size() && text[pos] == '0') ++pos, ++fractionZeros;
    fraction = digitsFrom(text, pos);
    pos += fraction;
  }
  // Any other character (a second point, a minus) ends the number: what follows is not read.
  if (pos < text.size()) {
    text.resize(pos);
    condenseNumberText(text);
    return true;
  }

  // Leading zeros of the whole part only say that a digit was there.
  std::string kept = text.substr(0, signEnd);
  if (whole == 0 && zeros > 0) kept += '0';
  if (whole >= kDecidedDigits) {
    kept.append(text, wholeStart, kDecidedDigits);  // too large for a double: overflow
    text = kept;
    return true;
  }
  kept.append(text, wholeStart, whole);
  if (!point) {
    text = kept;
    return false;
  }
  kept += '.';
  if (fractionZeros > kDecidedDigits) {
    kept.append(kDecidedDigits + 1, '0');  // below every double: zero
    text = kept;
    return true;
  }
  kept.append(fractionZeros, '0');
  // Of the digits after the first significant one, only enough for a full count take part.
  const size_t room = kSignificantDigits > whole ? kSignificantDigits - whole : 0;
  const size_t fractionKept = fraction < room ? fraction : room;
  kept.append(text, fractionStart + fractionZeros, fractionKept);
  text = kept;
  return whole >= kSignificantDigits || fraction >= room;
}

float singleValue(double value) {
  // Halfway between the largest single and 2^128: from here on the single is infinite.
  constexpr double kSingleOverflow = 0x1.ffffffp127;
  if (value >= kSingleOverflow || value <= -kSingleOverflow) throw PentraceError{kOverflow};
  return static_cast<float>(value);
}

// The rounding mode is never changed, so the current one rounds a half to even.
double roundHalfEven(double value) { return std::nearbyint(value); }

}  // namespace pentrace
