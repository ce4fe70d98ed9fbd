// The list forms: integers, singles and doubles as the console and the script list them, the
// digit text and the hexadecimal digits.
#include <string>

#include "script/decimal_digits.h"
#include "script/digit_chars.h"
#include "script/number_forms.h"

namespace pentrace {
namespace {

// The list form of a floating value with k significant digits.
void appendFloatList(std::string& out, double value, int k, char exponentLetter) {
  DecimalDigits d = decimalDigits(value);
  roundDigits(d, k);
  char digits[20];
  int n = digitChars(d, digits);
  int e = d.exponent;
  out.push_back(d.negative ? '-' : ' ');
  // The value is the n digits times 10^e. The plain layout is kept only while at most k places
  // stand before the point and at most k after it.
  if (e > k || -e > k || n + e > k) {
    out.push_back(digits[0]);
    if (n > 1) {
      out.push_back('.');
      out.append(digits + 1, n - 1);
    }
    out.push_back(exponentLetter);
    // The point moves behind the first digit, which adds n - 1 to the exponent: 1234568 with e = 1
    // gives 1.234568E+07.
    appendExponent(out, e + n - 1);
  } else {
    // p counts the digits before the point: 5 with e = -3 gives p = -2 and ".005", 65 with e = 3
    // gives p = 5 and "65000", 25 with e = -1 gives p = 1 and "2.5".
    int p = n + e;
    if (p <= 0) {
      out.push_back('.');
      out.append(-p, '0');
      out.append(digits, n);
    } else if (p >= n) {
      out.append(digits, n);
      out.append(p - n, '0');
    } else {
      out.append(digits, p);
      out.push_back('.');
      out.append(digits + p, n - p);
    }
  }
  out.push_back(' ');
}

}  // namespace

void appendIntegerList(std::string& out, int64_t value) {
  out.push_back(value < 0 ? '-' : ' ');
  // Adds the magnitude only, so the sign has to be written first.
  appendDigitText(out, value);
  out.push_back(' ');
}

void appendSingleList(std::string& out, float value) {
  appendFloatList(out, static_cast<double>(value), 7, 'E');
}

void appendDoubleList(std::string& out, double value) { appendFloatList(out, value, 16, 'D'); }

void appendDigitText(std::string& out, int64_t value) {
  // Negating in unsigned arithmetic keeps the most negative int64_t defined; its magnitude is
  // 2^63.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  appendUnsigned(out, magnitude);
}

void appendHex(std::string& out, uint64_t value) {
  // Sixteen digits of four bits cover all 64 bits. They arrive lowest first and are copied out
  // backwards; zero still yields "0".
  char buffer[16];
  int n = 0;
  do {
    buffer[n++] = "0123456789ABCDEF"[value & 15];
    value >>= 4;
  } while (value != 0);
  while (n > 0) out.push_back(buffer[--n]);
}

std::string integerList(int64_t value) {
  std::string s;
  appendIntegerList(s, value);
  return s;
}

std::string singleList(float value) {
  std::string s;
  appendSingleList(s, value);
  return s;
}

std::string doubleList(double value) {
  std::string s;
  appendDoubleList(s, value);
  return s;
}

std::string digitText(int64_t value) {
  std::string s;
  appendDigitText(s, value);
  return s;
}

std::string hexText(uint64_t value) {
  std::string s;
  appendHex(s, value);
  return s;
}

}  // namespace pentrace
