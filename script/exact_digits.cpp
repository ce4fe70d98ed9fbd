#include "script/exact_digits.h"

#include <cstddef>

namespace pentrace {
namespace {

// An unsigned integer of up to 1536 bits in 32-bit words, least significant first. Large
// enough for the smallest subnormal scaled up to 17 digits and for the largest double.
class WideInteger {
 public:
  explicit WideInteger(uint64_t v) {
    words_[0] = static_cast<uint32_t>(v);
    words_[1] = static_cast<uint32_t>(v >> 32);
    size_ = words_[1] != 0 ? 2 : (words_[0] != 0 ? 1 : 0);
  }

  void multiply(uint32_t factor) {
    uint64_t carry = 0;
    for (size_t i = 0; i < size_; ++i) {
      uint64_t product = static_cast<uint64_t>(words_[i]) * factor + carry;
      words_[i] = static_cast<uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) words_[size_++] = static_cast<uint32_t>(carry);
  }

  // Replaces the value by floor(value / divisor).
  void divide(uint32_t divisor) {
    uint64_t remainder = 0;
    for (size_t i = size_; i-- > 0;) {
      uint64_t current = (remainder << 32) | words_[i];
      words_[i] = static_cast<uint32_t>(current / divisor);
      remainder = current % divisor;
    }
    trim();
  }

  void shiftLeft(int bits) {
    size_t wordShift = static_cast<size_t>(bits) / 32;
    int bitShift = bits % 32;
    if (size_ == 0) return;
    words_[size_] = 0;
    for (size_t i = size_ + 1; i-- > 0;) {
      uint32_t high = words_[i] << bitShift;
      uint32_t low = (bitShift != 0 && i > 0) ? words_[i - 1] >> (32 - bitShift) : 0;
      words_[i + wordShift] = high | low;
    }
    for (size_t i = 0; i < wordShift; ++i) words_[i] = 0;
    size_ += wordShift + 1;
    trim();
  }

  // Replaces the value by floor(value / 2^bits).
  void shiftRight(int bits) {
    size_t wordShift = static_cast<size_t>(bits) / 32;
    int bitShift = bits % 32;
    if (wordShift >= size_) {
      size_ = 0;
      return;
    }
    for (size_t i = 0; i + wordShift < size_; ++i) {
      uint32_t low = words_[i + wordShift] >> bitShift;
      uint32_t high = (bitShift != 0 && i + wordShift + 1 < size_)
                          ? words_[i + wordShift + 1] << (32 - bitShift)
                          : 0;
      words_[i] = low | high;
    }
    size_ -= wordShift;
    trim();
  }

  uint64_t low64() const {
    uint64_t v = size_ > 0 ? words_[0] : 0;
    if (size_ > 1) v |= static_cast<uint64_t>(words_[1]) << 32;
    return v;
  }

 private:
  void trim() {
    while (size_ > 0 && words_[size_ - 1] == 0) --size_;
  }

  uint32_t words_[48] = {};
  size_t size_ = 0;
};

constexpr uint32_t kBillion = 1000000000u;

uint32_t smallPowerOfTen(int n) {
  uint32_t v = 1;
  while (n-- > 0) v *= 10;
  return v;
}

}  // namespace

uint64_t exactScaledFloor(uint64_t mantissa, int binaryExponent, int decimalExponent) {
  WideInteger value(mantissa);
  // Multiply first and divide last, so that each floor division works on the exact product;
  // floor(floor(x / a) / b) equals floor(x / (a * b)).
  for (int s = decimalExponent; s > 0; s -= 9)
    value.multiply(s >= 9 ? kBillion : smallPowerOfTen(s));
  if (binaryExponent > 0) value.shiftLeft(binaryExponent);
  if (binaryExponent < 0) value.shiftRight(-binaryExponent);
  for (int s = -decimalExponent; s > 0; s -= 9)
    value.divide(s >= 9 ? kBillion : smallPowerOfTen(s));
  return value.low64();
}

}  // namespace pentrace
