// The coordinate field "####.######" of the script's points, filled in place from an exact
// single: shared by the picture forms and the writers of whole point lines.
#pragma once

#include <cstdint>
#include <cstring>

namespace pentrace {

// The four integer positions of the coordinate field for every whole part that fits: 0 to
// 9999 with leading blanks ("  25"), then -0 to -999 with the sign before the first digit.
struct CoordinateWholeParts {
  static constexpr int kNegative = 10000;
  uint32_t text[kNegative + 1000];
  constexpr CoordinateWholeParts() : text() {
    for (int i = 0; i < kNegative + 1000; ++i) {
      const bool negative = i >= kNegative;
      int whole = negative ? i - kNegative : i;
      char field[4] = {' ', ' ', ' ', ' '};
      int position = 3;
      do {
        field[position--] = static_cast<char>('0' + whole % 10);
        whole /= 10;
      } while (whole != 0);
      if (negative) field[position] = '-';
      text[i] = static_cast<uint32_t>(static_cast<uint8_t>(field[0])) |
                static_cast<uint32_t>(static_cast<uint8_t>(field[1])) << 8 |
                static_cast<uint32_t>(static_cast<uint8_t>(field[2])) << 16 |
                static_cast<uint32_t>(static_cast<uint8_t>(field[3])) << 24;
    }
  }
};
inline constexpr CoordinateWholeParts kCoordinateWholeParts;

// A coordinate field "####.######" holding an exact single (the double's low 29 mantissa
// bits clear), the value of nearly every field of a conversion. |value| = m * 2^-k with
// 2^23 <= m < 2^24: the whole part is m shifted right by k, the decimals are the rest of m
// times 10^6 (below 2^44) shifted back, all in 64 bits. The double rounding of the digits
// (sixteen significant, then six decimals) rounds up exactly when the fraction of
// |value| * 10^6 is at least 1/2 - 1/2 * 10^-s, s = 16 - (digits of its whole part); with a
// 24-bit mantissa no fraction r * 2^-k lies between that threshold and 1/2 for any value the
// field can hold, so the rule is plain rounding at 1/2. False, with nothing written, for any
// other double and for a value wider than the field.
inline bool writeSingleCoordinate(char* dest, double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  if ((bits & ((1ull << 29) - 1)) != 0) [[unlikely]]
    return false;
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  const int k = 1046 - biased;
  // From 2^14 on the value is too wide for the field (and not finite at biased 2047).
  if (k < 10) [[unlikely]]
    return false;
  // Below 2^-40 every value rounds to zero units; zero and the subnormals of the double
  // land here too, whatever their m.
  const int shift = k < 63 ? k : 63;
  const uint64_t m = ((bits >> 29) & ((1ull << 23) - 1)) | (1ull << 23);
  // The whole part straight from the mantissa, the six decimals from its fraction; a
  // fraction that rounds up to 10^6 carries into the whole part.
  uint64_t wholePart = m >> shift;
  const uint64_t fraction = m & ((1ull << shift) - 1);
  uint32_t decimals = static_cast<uint32_t>((fraction * 1000000 + (1ull << (shift - 1))) >> shift);
  const bool carry = decimals >= 1000000;
  wholePart += carry;
  decimals = carry ? 0 : decimals;
  const bool negative = bits > (1ull << 63);  // -0 is written as 0
  // A negative value needs one position for its sign; wider values take the "%" forms.
  if (wholePart >= (negative ? 1000u : 10000u)) [[unlikely]]
    return false;
  // The six decimals as eight digits "00dddddd", digit pairs split off in parallel lanes.
  const uint32_t high = decimals / 10000;
  uint64_t word = high | (static_cast<uint64_t>(decimals - high * 10000) << 32);
  const uint64_t hundreds = ((word * 10486) >> 20) & 0x0000007f0000007full;
  word = hundreds | ((word - hundreds * 100) << 16);
  const uint64_t tens = ((word * 103) >> 10) & 0x000f000f000f000full;
  word = (tens | ((word - tens * 10) << 8)) + 0x3030303030303030ull;
  // The two leading zeros land on positions 3 and 4, which the whole part and the point
  // then take.
  std::memcpy(dest + 3, &word, 8);
  const uint32_t whole =
      kCoordinateWholeParts.text[wholePart + (negative ? CoordinateWholeParts::kNegative : 0)];
  std::memcpy(dest, &whole, 4);
  dest[4] = '.';
  return true;
}

}  // namespace pentrace
