// The plain number texts of plot files converted as their characters come, without the general
// conversion of numberValue: an optional minus, then at most 15 digits with at most one point.
// Their digits form an integer below 2^53 and the point a power of ten up to 10^15, both exact
// doubles, so one division rounds correctly: value() is what numberValue gives for the text.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace pentrace {

class PlainDecimal {
 public:
  // Eight bytes of text at a time, the first in the lowest byte: also for the number reader.
  static constexpr uint64_t kEveryByte = 0x0101010101010101;

  static bool isDigit(char c) {
    return static_cast<unsigned>(static_cast<unsigned char>(c) - '0') < 10u;
  }

  // How many of the eight bytes (the first in the lowest byte) are digits before the first
  // byte that is not.
  static int leadingDigits(uint64_t chunk) {
    if constexpr (std::endian::native != std::endian::little) {
      char bytes[8];
      std::memcpy(bytes, &chunk, 8);
      int length = 0;
      while (length < 8 && isDigit(bytes[length])) ++length;
      return length;
    }
    // The top bit marks each byte below "0" (a borrow only reaches bytes above the first
    // such byte) and each byte above "9" (a carry only leaves a byte of 0x80 or more, which
    // is marked anyway): exact for the lowest marked byte, the one that counts.
    uint64_t below = (chunk - 0x30 * kEveryByte) & ~chunk;
    uint64_t above = (chunk + 0x46 * kEveryByte) | chunk;
    uint64_t marks = (below | above) & (0x80 * kEveryByte);
    return marks == 0 ? 8 : std::countr_zero(marks) / 8;
  }

  // The value of the first length (1 to 8) bytes of chunk, all digits.
  static uint64_t digitsValue(uint64_t chunk, int length) {
    if constexpr (std::endian::native != std::endian::little) {
      char bytes[8];
      std::memcpy(bytes, &chunk, 8);
      uint64_t value = 0;
      for (int i = 0; i < length; ++i) value = value * 10 + static_cast<unsigned>(bytes[i] - '0');
      return value;
    }
    // The digits' values moved to the top, zeros (leading zero digits) below them; then
    // pairs, fours and the eight are combined by multiplications.
    uint64_t value = (chunk - 0x30 * kEveryByte) << (8 * (8 - length));
    value = value * 10 + (value >> 8);
    value = (((value & 0x000000FF000000FF) * (100 + (1000000ULL << 32))) +
             (((value >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32)))) >>
            32;
    return value & 0xFFFFFFFF;
  }

  // Takes the number characters ("0" to "9", "-", ".") from p on; returns where they end.
  const char* take(const char* p, const char* end) {
    // Kept in locals: this loop is the hottest of a conversion.
    uint64_t digits = digits_;
    int count = count_;
    int fraction = fraction_;
    for (;;) {
      if (end - p >= 8) {
        // Eight bytes at a time: the digits in a row are found and converted together.
        uint64_t chunk;
        std::memcpy(&chunk, p, 8);
        int length = leadingDigits(chunk);
        if (length > 0) {
          digits = digits * kIntegerPowers[length] + digitsValue(chunk, length);
          count += length;
          if (point_) fraction += length;
          p += length;
          if (length == 8) continue;
        }
      } else {
        while (p != end && isDigit(*p)) {
          digits = digits * 10 + static_cast<unsigned>(*p - '0');
          ++count;
          fraction += point_;
          ++p;
        }
        if (p == end) break;
      }
      if (*p == '.') {
        plain_ = plain_ && !point_;
        point_ = true;
      } else if (*p == '-') {
        plain_ = plain_ && !negative_ && !point_ && count == 0;  // only as the first character
        negative_ = true;
      } else {
        break;
      }
      ++p;
    }
    digits_ = digits;  // wraps beyond 19 digits, when the text is no longer plain anyway
    count_ = count;
    fraction_ = fraction;
    return p;
  }

  bool isPlain() const { return plain_ && count_ <= kDigits; }
  double value() const {
    double magnitude = static_cast<double>(digits_);
    if (fraction_ > 0) magnitude /= kPowersOfTen[fraction_];
    return negative_ ? -magnitude : magnitude;
  }

 private:
  static constexpr int kDigits = 15;
  static constexpr double kPowersOfTen[kDigits + 1] = {
      1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  static constexpr uint64_t kIntegerPowers[9] = {1,      10,      100,      1000,     10000,
                                                 100000, 1000000, 10000000, 100000000};

  uint64_t digits_ = 0;
  int count_ = 0;
  int fraction_ = 0;
  bool point_ = false;
  bool negative_ = false;
  bool plain_ = true;
};

}  // namespace pentrace
