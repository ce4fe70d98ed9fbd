#include "script/number_forms.h"

#include <algorithm>

#include "control/errors.h"
#include "script/decimal_digits.h"

namespace pentrace {
namespace {

// The digit string of d as characters; returns the number written (d.count).
int digitChars(const DecimalDigits& d, char* buffer) {
  uint64_t v = d.digits;
  for (int i = d.count; i-- > 0;) {
    buffer[i] = static_cast<char>('0' + v % 10);
    v /= 10;
  }
  return d.count;
}

void appendUnsigned(std::string& out, uint64_t v) {
  char buffer[20];
  int n = 0;
  do {
    buffer[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  while (n > 0) out.push_back(buffer[--n]);
}

// "+07", "-308": the sign and at least two digits.
void appendExponent(std::string& out, int exponent) {
  out.push_back(exponent < 0 ? '-' : '+');
  unsigned magnitude = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
  if (magnitude < 10) out.push_back('0');
  appendUnsigned(out, magnitude);
}

// The list form of a floating value with k significant digits.
void appendFloatList(std::string& out, double value, int k, char exponentLetter) {
  DecimalDigits d = decimalDigits(value);
  roundDigits(d, k);
  char digits[20];
  int n = digitChars(d, digits);
  int e = d.exponent;
  out.push_back(d.negative ? '-' : ' ');
  if (e > k || -e > k || n + e > k) {
    out.push_back(digits[0]);
    if (n > 1) {
      out.push_back('.');
      out.append(digits + 1, n - 1);
    }
    out.push_back(exponentLetter);
    appendExponent(out, e + n - 1);
  } else {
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

// A field of a picture: [begin, end) in the picture text.
struct Field {
  size_t begin = 0;
  size_t end = 0;
  bool isText = false;
  int integerPlaces = 0;
  int decimals = 0;
  bool hasPoint = false;
};

// The first field that starts at or after pos; false when there is none.
bool findField(std::string_view picture, size_t pos, Field& field) {
  for (size_t i = pos; i < picture.size(); ++i) {
    char c = picture[i];
    if (c == '\\' && i + 1 < picture.size() && picture[i + 1] == '\\') {
      field = Field{i, i + 2, true, 0, 0, false};
      return true;
    }
    bool startsNumber = c == '#' || (c == '.' && i + 1 < picture.size() && picture[i + 1] == '#');
    if (!startsNumber) continue;
    field = Field{i, i, false, 0, 0, false};
    size_t j = i;
    for (; j < picture.size(); ++j) {
      if (picture[j] == '#') {
        ++(field.hasPoint ? field.decimals : field.integerPlaces);
      } else if (picture[j] == '.' && !field.hasPoint) {
        field.hasPoint = true;
      } else {
        break;
      }
    }
    field.end = j;
    return true;
  }
  return false;
}

// The characters of one position of the digit string: its digit, or "0" beyond its end.
char digitAt(const char* digits, int count, int index) {
  return index >= 0 && index < count ? digits[index] : '0';
}

// p integer digits, then the point and the decimals when the field has one.
void appendFixedDigits(std::string& out, const char* digits, int n, int p, const Field& f) {
  for (int i = 0; i < p; ++i) out.push_back(digitAt(digits, n, i));
  if (!f.hasPoint) return;
  out.push_back('.');
  // Digit index of each decimal place: place j (0-based) holds digit p + j.
  for (int j = 0; j < f.decimals; ++j) out.push_back(digitAt(digits, n, p + j));
}

void appendNumberField(std::string& out, double value, const Field& f) {
  const int a = f.integerPlaces;
  const int b = f.decimals;
  DecimalDigits d = decimalDigits(value);
  int p = d.digits == 0 ? 0 : d.count + d.exponent;
  if (d.digits != 0 && p + b >= 0) {
    roundDigits(d, p + b);
    p = d.digits == 0 ? 0 : d.count + d.exponent;
  }
  char digits[20];
  int n = d.digits == 0 ? 0 : digitChars(d, digits);
  const bool negative = d.negative;
  const int needed = std::max(p, 0) + (negative ? 1 : 0);
  if (needed <= a) {
    int blanks = a - needed;
    bool leadingZero = p <= 0 && needed < a;
    out.append(blanks - (leadingZero ? 1 : 0), ' ');
    if (negative) out.push_back('-');
    if (leadingZero) out.push_back('0');
    appendFixedDigits(out, digits, n, p, f);
    return;
  }
  out.push_back('%');
  if (needed - a <= 4) {
    if (negative) out.push_back('-');
    appendFixedDigits(out, digits, n, p, f);
    return;
  }
  // Far too wide: a - 1 digits before the point, the rest as a power of ten.
  const int before = std::max(a - 1, 0);
  roundDigits(d, before + b);
  p = d.count + d.exponent;
  n = digitChars(d, digits);
  out.append(std::max(a - before - (negative ? 1 : 0), 0), ' ');
  if (negative) out.push_back('-');
  appendFixedDigits(out, digits, n, before, f);
  out.push_back('E');
  appendExponent(out, p - before);
}

void appendTextField(std::string& out, std::string_view text) {
  for (size_t i = 0; i < 2; ++i) out.push_back(i < text.size() ? text[i] : ' ');
}

}  // namespace

void appendIntegerList(std::string& out, int64_t value) {
  out.push_back(value < 0 ? '-' : ' ');
  appendDigitText(out, value);
  out.push_back(' ');
}

void appendSingleList(std::string& out, float value) {
  appendFloatList(out, static_cast<double>(value), 7, 'E');
}

void appendDoubleList(std::string& out, double value) { appendFloatList(out, value, 16, 'D'); }

void appendDigitText(std::string& out, int64_t value) {
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  appendUnsigned(out, magnitude);
}

void appendHex(std::string& out, uint64_t value) {
  char buffer[16];
  int n = 0;
  do {
    buffer[n++] = "0123456789ABCDEF"[value & 15];
    value >>= 4;
  } while (value != 0);
  while (n > 0) out.push_back(buffer[--n]);
}

void appendPicture(std::string& out, std::string_view picture,
                   std::initializer_list<PictureValue> values) {
  Field first;
  if (!findField(picture, 0, first)) throw PentraceError{kIllegalFunctionCall};
  out.append(picture.substr(0, first.begin));
  Field field = first;
  for (auto it = values.begin(); it != values.end(); ++it) {
    if (it->isText != field.isText) throw PentraceError{kTypeMismatch};
    if (field.isText) {
      appendTextField(out, it->text);
    } else {
      appendNumberField(out, it->number, field);
    }
    Field next;
    if (findField(picture, field.end, next)) {
      out.append(picture.substr(field.end, next.begin - field.end));
      field = next;
    } else {
      out.append(picture.substr(field.end));
      if (it + 1 != values.end()) out.append(picture.substr(0, first.begin));
      field = first;
    }
  }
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

std::string pictureText(std::string_view picture, std::initializer_list<PictureValue> values) {
  std::string s;
  appendPicture(s, picture, values);
  return s;
}

}  // namespace pentrace
