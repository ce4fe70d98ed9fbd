// The value of a number text: the one strict conversion, for the plot file, PENTRACE.DEF and
// typed answers alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pentrace {

// Value of the longest beginning of text that forms a number: optional sign, digits with at
// most one point, optional exponent (E or D); blanks, tabs and line feeds are skipped anywhere;
// &H hexadecimal and &O octal integers. No digit gives 0. Up to 18 significant digits count.
// A value too large for a double fails with code 6 (Overflow).
double numberValue(std::string_view text);

// The same, also telling how many bytes of text the number took (skipped blanks included),
// so that an answer can be checked to be one number and nothing else.
double numberValue(std::string_view text, size_t& used);

// The plain number texts of plot files, converted as their characters come: an optional minus,
// then at most 15 digits with at most one point. Their digits form an integer below 2^53 and
// the point a power of ten up to 10^15, both exact doubles, so one division rounds correctly:
// value() is what numberValue gives for the same text. Any other text is not plain.
class PlainDecimal {
 public:
  // Takes the number characters ("0" to "9", "-", ".") from p on; returns where they end.
  const char* take(const char* p, const char* end) {
    for (; p != end; ++p) {
      unsigned digit = static_cast<unsigned char>(*p) - static_cast<unsigned>('0');
      if (digit < 10) {
        digits_ = digits_ * 10 + digit;
        ++count_;
        fraction_ += point_;
      } else if (*p == '.') {
        plain_ = plain_ && !point_;
        point_ = true;
      } else if (*p == '-') {
        plain_ = plain_ && !negative_ && !point_ && count_ == 0;  // only as the first character
        negative_ = true;
      } else {
        break;
      }
    }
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

  uint64_t digits_ = 0;  // wraps beyond 19 digits, when the text is no longer plain anyway
  int count_ = 0;
  int fraction_ = 0;
  bool point_ = false;
  bool negative_ = false;
  bool plain_ = true;
};

// A value stored as a single: rounded to the nearest single; a value whose single would be
// infinite fails with code 6 (Overflow).
float singleValue(double value);

// The nearest integer, a half going to the even neighbour.
double roundHalfEven(double value);

}  // namespace pentrace
