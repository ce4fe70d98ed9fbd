/*
 * Decodes the byte stream into points and pen selections, one for each successful call of next().
 * Flags are handled in next(); any other byte goes back into a one-byte hold so that readValue()
 * sees the number from its first digit, and readValue() hands back through the same hold a flag
 * that cuts a number short. The seven-bit mode and the fraction bits stay in force between calls,
 * while the absolute and pen-up marks last until a point is returned.
 */
#include "hpgl2/polyline_encoded.h"

#include <cmath>

namespace pentrace {
namespace {

constexpr int kMaxDigits = 10;  // 64^10 = 2^60: more digits add nothing a plot can use
constexpr int kMaxFractionBits = 26;

bool isFlag(int c) { return c == ':' || c == '<' || c == '>' || c == '=' || c == '7'; }

// Encoded 68 gives 34 and 69 gives -34: the lowest bit is taken off before the magnitude is used.
double signedValue(int64_t encoded) {
  const double magnitude = static_cast<double>(encoded >> 1);
  return (encoded & 1) != 0 ? -magnitude : magnitude;
}

}  // namespace

int PolylineDecoder::nextByte() {
  if (holding_) {
    holding_ = false;
    return held_;
  }
  return reader_.nextEncodedByte();
}

PolylineDecoder::Value PolylineDecoder::readValue(int64_t& value) {
  value = 0;
  int64_t weight = 1;
  int digits = 0;
  for (int c; (c = nextByte()) != Hpgl2Reader::kEnd;) {
    // The end is tested before this mask, which would turn it into an ordinary byte value.
    if (sevenBit_) c &= 0x7f;
    int digit = -1;
    bool last = false;
    if (c >= 63 && c <= (sevenBit_ ? 94 : 126)) {
      digit = c - 63;
    } else if (sevenBit_ ? c >= 95 && c <= 126 : c >= 191 && c <= 254) {
      digit = c - (sevenBit_ ? 95 : 191);
      last = true;
    } else if (isFlag(c & 0x7f)) {
      held_ = c & 0x7f;
      holding_ = true;
      if (digits > 0) truncated_ = true;  // a number without its last digit is dropped
      return Value::Flag;
    } else {
      continue;  // blanks, control bytes and the unused 8-bit range carry nothing
    }
    // In base 64 the bytes 67 and 192 are digits 4 and 1, so 4 + 1 * 64 = 68. Digits past the
    // tenth are still consumed up to the last one, but leave value and weight alone, so neither
    // overflows.
    if (digits < kMaxDigits) value += digit * weight;
    weight *= digits < kMaxDigits ? (sevenBit_ ? 32 : 64) : 1;
    ++digits;
    if (last) return Value::Number;
  }
  if (digits > 0) truncated_ = true;
  return Value::End;
}

bool PolylineDecoder::next(EncodedStep& step) {
  for (;;) {
    int c = nextByte();
    if (c == Hpgl2Reader::kEnd) return false;
    int flag = c & 0x7f;
    if (isFlag(flag)) {
      int64_t value = 0;
      switch (flag) {
        case '7':
          sevenBit_ = true;
          continue;
        case '<':
          nextPenUp_ = true;
          continue;
        case '=':
          nextAbsolute_ = true;
          continue;
        case '>': {
          Value read = readValue(value);
          if (read == Value::End) return false;
          if (read == Value::Number) {
            double bits = signedValue(value);
            fractionBits_ =
                static_cast<int>(std::fmax(-kMaxFractionBits, std::fmin(kMaxFractionBits, bits)));
          }
          continue;
        }
        default: {  // ':'
          Value read = readValue(value);
          if (read == Value::End) return false;
          if (read != Value::Number) continue;
          step = EncodedStep{};
          step.kind = EncodedStep::Kind::Pen;
          // Clamped while still a double, as casting one outside the range of int is undefined.
          step.pen = static_cast<int>(std::fmax(-1, std::fmin(signedValue(value), 1 << 20)));
          return true;
        }
      }
    }
    // Put back unmasked: in base 64 the eighth bit marks a number's last digit.
    holding_ = true;
    held_ = c;
    int64_t x = 0;
    int64_t y = 0;
    Value read = readValue(x);
    if (read == Value::End) return false;
    if (read == Value::Flag) continue;
    read = readValue(y);
    if (read != Value::Number) {
      truncated_ = true;  // a point without its second number
      if (read == Value::End) return false;
      continue;
    }
    // With 2 fraction bits, 34 becomes 8.5; a negative count scales up instead.
    const double scale = std::ldexp(1.0, -fractionBits_);
    step = EncodedStep{};
    step.x = signedValue(x) * scale;
    step.y = signedValue(y) * scale;
    step.absolute = nextAbsolute_;
    step.penUp = nextPenUp_;
    // Cleared only here, so a point cut short by a flag leaves its marks to the next point.
    nextAbsolute_ = false;
    nextPenUp_ = false;
    return true;
  }
}

}  // namespace pentrace
