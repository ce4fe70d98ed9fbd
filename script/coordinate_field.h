// The coordinate fields "####.######" of the script's points and "#####.######" of the
// drawing modes', filled in place from an exact single: shared by the picture forms and the
// writers of whole point lines.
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

// The three digits of 0 to 999 as characters, the first lowest.
struct ThreeDigits {
  uint32_t text[1000];
  constexpr ThreeDigits() : text() {
    for (uint32_t i = 0; i < 1000; ++i)
      text[i] = ('0' + i / 100) | ('0' + i / 10 % 10) << 8 | ('0' + i % 10) << 16;
  }
};
inline constexpr ThreeDigits kThreeDigits;

// The digits of a coordinate field that holds an exact single (the double's low 29 mantissa
// bits clear), the value of nearly every field of a conversion. Such a value times 10^6 has at
// most 44 significant bits and is exact as a double, and so is the half added to it below
// 2^14 (or the sum rounds to below 1 where the value is far below the last decimal): the
// units of the sixth decimal are the sum cut to an integer, plain rounding at 1/2. The double
// rounding of the digits (sixteen significant, then six decimals) rounds up exactly there:
// it rounds up when the fraction of |value| * 10^6 is at least 1/2 - 1/2 * 10^-s,
// s = 16 - (digits of its whole part), and with a 24-bit mantissa no fraction r * 2^-k lies
// between that threshold and 1/2 for any value below 2^14. False for any other double and
// from 2^14 on.
struct SingleCoordinateDigits {
  uint64_t wholePart;
  uint64_t decimals;  // the six decimals as the characters "00dddddd", the first lowest
  bool negative;      // -0 is written as 0
};

// The same for a value known to be an exact single (a single widened).
inline bool exactSingleDigits(double value, SingleCoordinateDigits& out) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  // From 2^14 on the value is too wide for the fields (a NaN fails the test too).
  const double magnitude = value < 0 ? -value : value;
  if (!(magnitude < 16384.0)) [[unlikely]]
    return false;
  const auto units = static_cast<uint64_t>(magnitude * 1e6 + 0.5);
  out.wholePart = units / 1000000;
  const auto decimals = static_cast<uint32_t>(units - out.wholePart * 1000000);
  const uint32_t high = decimals / 1000;
  out.decimals = 0x3030ull | static_cast<uint64_t>(kThreeDigits.text[high]) << 16 |
                 static_cast<uint64_t>(kThreeDigits.text[decimals - high * 1000]) << 40;
  out.negative = bits > (1ull << 63);
  return true;
}

inline bool singleCoordinateDigits(double value, SingleCoordinateDigits& out) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  if ((bits & ((1ull << 29) - 1)) != 0) [[unlikely]]
    return false;
  return exactSingleDigits(value, out);
}

// A coordinate field "####.######" holding an exact single, from its digits. False, with
// nothing written, for a value wider than the field.
inline bool writeSingleCoordinate(char* dest, const SingleCoordinateDigits& d) {
  // A negative value needs one position for its sign; wider values take the "%" forms.
  if (d.wholePart >= (d.negative ? 1000u : 10000u)) [[unlikely]]
    return false;
  // The two leading zeros land on positions 3 and 4, which the whole part and the point
  // then take.
  std::memcpy(dest + 3, &d.decimals, 8);
  const uint32_t whole =
      kCoordinateWholeParts.text[d.wholePart + (d.negative ? CoordinateWholeParts::kNegative : 0)];
  std::memcpy(dest, &whole, 4);
  dest[4] = '.';
  return true;
}

// The wide coordinate field "#####.######" of the drawing modes, holding an exact single: the
// same digits with one position more before them, a blank or, from -1000 down, the sign.
// False, with nothing written, from 10000 on (which the drawing modes never write: their
// points stay within EAGLE's reach).
inline bool writeWideSingleCoordinate(char* dest, const SingleCoordinateDigits& d) {
  if (d.wholePart >= 10000u) [[unlikely]]
    return false;
  const bool signFirst = d.negative && d.wholePart >= 1000u;
  std::memcpy(dest + 4, &d.decimals, 8);
  const uint32_t whole =
      kCoordinateWholeParts
          .text[d.wholePart + (d.negative && !signFirst ? CoordinateWholeParts::kNegative : 0)];
  std::memcpy(dest + 1, &whole, 4);
  dest[0] = signFirst ? '-' : ' ';
  dest[5] = '.';
  return true;
}

// Both fields from a double (false, with nothing written, for any but an exact single) and
// from a single, which needs no test of its bits.
inline bool writeSingleCoordinate(char* dest, double value) {
  SingleCoordinateDigits d;
  return singleCoordinateDigits(value, d) && writeSingleCoordinate(dest, d);
}
inline bool writeSingleCoordinate(char* dest, float value) {
  SingleCoordinateDigits d;
  return exactSingleDigits(value, d) && writeSingleCoordinate(dest, d);
}
inline bool writeWideSingleCoordinate(char* dest, double value) {
  SingleCoordinateDigits d;
  return singleCoordinateDigits(value, d) && writeWideSingleCoordinate(dest, d);
}
inline bool writeWideSingleCoordinate(char* dest, float value) {
  SingleCoordinateDigits d;
  return exactSingleDigits(value, d) && writeWideSingleCoordinate(dest, d);
}

}  // namespace pentrace
