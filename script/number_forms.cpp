#include "script/number_forms.h"

#include <algorithm>
#include <cmath>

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
  uint32_t begin = 0;
  uint32_t end = 0;
  int16_t integerPlaces = 0;
  int16_t decimals = 0;
  bool isText = false;
  bool hasPoint = false;
};

// The first field that starts at or after pos; false when there is none.
inline bool findField(std::string_view picture, size_t pos, Field& field) {
  for (size_t i = pos; i < picture.size(); ++i) {
    char c = picture[i];
    if (c == '\\' && i + 1 < picture.size() && picture[i + 1] == '\\') {
      field = Field{static_cast<uint32_t>(i), static_cast<uint32_t>(i + 2), 0, 0, true, false};
      return true;
    }
    bool startsNumber = c == '#' || (c == '.' && i + 1 < picture.size() && picture[i + 1] == '#');
    if (!startsNumber) continue;
    field = Field{static_cast<uint32_t>(i), static_cast<uint32_t>(i), 0, 0, false, false};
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
    field.end = static_cast<uint32_t>(j);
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

// Division by 10^d as a multiplication: for n < 2^56, floor(n / 10^d) = (n * m) >> shift with
// m = ceil(2^shift / 10^d) and shift = 56 + ceil(log2 10^d) (Granlund and Montgomery).
struct Reciprocal {
  uint64_t multiplier;
  int shift;
};
struct ReciprocalsOfTen {
  Reciprocal r[18];
  constexpr ReciprocalsOfTen() : r() {
    unsigned __int128 power = 1;
    for (int d = 0; d <= 17; ++d) {
      int log = 0;
      while ((static_cast<unsigned __int128>(1) << log) < power) ++log;
      int shift = 56 + log;
      unsigned __int128 top = static_cast<unsigned __int128>(1) << shift;
      r[d] = Reciprocal{static_cast<uint64_t>((top + power - 1) / power), shift};
      power *= 10;
    }
  }
};
constexpr ReciprocalsOfTen kReciprocals;

// q / 10^d, halves rounded up, for q <= 10^16 and d >= 1.
uint64_t dropDigitsRounded(uint64_t q, int d) {
  // More than 17 digits dropped from at most 17: below one half.
  if (d > 17) return 0;
  uint64_t n = q + 5 * powerOfTen(d - 1);
  const Reciprocal& r = kReciprocals.r[d];
  return static_cast<uint64_t>((static_cast<unsigned __int128>(n) * r.multiplier) >> r.shift);
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the lowest `count` digits of v leftwards, ending just before `end`, leading zeros
// included; returns the new left end. Word-sized arithmetic while v fits in 32 bits.
char* writeDigitsLeftwards(char* end, uint64_t v, int count) {
  for (; count >= 2 && v > 0xffffffffu; count -= 2) {
    uint64_t pair = v % 100;
    v /= 100;
    end -= 2;
    end[0] = kDigitPairs[2 * pair];
    end[1] = kDigitPairs[2 * pair + 1];
  }
  uint32_t w = static_cast<uint32_t>(v);
  for (; count >= 2; count -= 2) {
    uint32_t pair = w % 100;
    w /= 100;
    end -= 2;
    end[0] = kDigitPairs[2 * pair];
    end[1] = kDigitPairs[2 * pair + 1];
  }
  if (count == 1) *--end = static_cast<char>('0' + w % 10);
  return end;
}

// v split at 10^b: constant divisors for the usual decimal counts.
void splitAtDecimals(uint64_t v, int b, uint64_t& whole, uint64_t& fraction) {
  switch (b) {
    case 0:
      whole = v, fraction = 0;
      return;
    case 2:
      whole = v / 100, fraction = v % 100;
      return;
    case 3:
      whole = v / 1000, fraction = v % 1000;
      return;
    case 5:
      whole = v / 100000, fraction = v % 100000;
      return;
    case 6:
      whole = v / 1000000, fraction = v % 1000000;
      return;
    default:
      whole = v / powerOfTen(b), fraction = v % powerOfTen(b);
      return;
  }
}

// The width of a numeric field whose value fits it.
size_t fittingWidth(const Field& f) {
  return static_cast<size_t>(f.integerPlaces + (f.hasPoint ? 1 : 0) + f.decimals);
}

// The common case of a numeric field: a value that fits the field, as an integer count of
// units of its last decimal. Rounding the sixteen digits half up to b decimals in one step
// is the same as rounding the digit string to p + b digits. Writes fittingWidth(f)
// characters at dest, or returns false when the value needs the overflow forms or more
// than the integer arithmetic holds.
bool writeFittingNumber(char* dest, double value, const Field& f) {
  const int a = f.integerPlaces;
  const int b = f.decimals;
  if (a > 19 || b > 19 || !std::isfinite(value)) return false;
  const bool negative = value < 0;
  uint64_t units = 0;
  if (value != 0) {
    ScaledDigits scaled = scaledDigits(std::fabs(value));
    int dropped = scaled.scale - b;
    if (dropped > 0) {
      units = dropDigitsRounded(scaled.q, dropped);
    } else {
      if (dropped < -3) return false;
      units = scaled.q * powerOfTen(-dropped);
    }
  }
  uint64_t whole;
  uint64_t fraction;
  splitAtDecimals(units, b, whole, fraction);
  if (a < 19 && whole >= powerOfTen(a)) return false;
  // Every integer position gets a digit first (loops of fixed length per field, so the branches
  // follow the picture, not the value); the leading zeros then become blanks, except the "0"
  // before the point when there is room for it, and the sign goes in front.
  int integerDigits = whole == 0 ? 0 : digitCount(whole);
  int shown = integerDigits == 0 && a > (negative ? 1 : 0) ? 1 : integerDigits;
  int lead = a - shown;  // positions before the first digit shown
  if (negative && lead == 0) return false;
  char* point = writeDigitsLeftwards(dest + fittingWidth(f), fraction, b);
  if (f.hasPoint) *--point = '.';
  writeDigitsLeftwards(point, whole, a);
  for (int i = 0; i < a; ++i) dest[i] = i < lead ? ' ' : dest[i];
  if (negative) dest[lead - 1] = '-';
  return true;
}

// Collects the text of a picture in a local buffer, so that a point costs one append to the
// output; longer texts go to the output directly.
class PictureWriter {
 public:
  explicit PictureWriter(std::string& out) : out_(out) {}

  void literal(std::string_view text) {
    if (text.size() > kSize - size_) {
      flush();
      out_.append(text);
      return;
    }
    for (char c : text) buffer_[size_++] = c;
  }
  // Room for n characters, or nullptr when the local buffer cannot hold them.
  char* reserve(size_t n) {
    if (n > kSize - size_) flush();
    return n <= kSize ? buffer_ + size_ : nullptr;
  }
  void commit(size_t n) { size_ += n; }
  std::string& direct() {
    flush();
    return out_;
  }
  void flush() {
    out_.append(buffer_, size_);
    size_ = 0;
  }

 private:
  static constexpr size_t kSize = 192;
  std::string& out_;
  char buffer_[kSize];
  size_t size_ = 0;
};

// The general numeric field: fitting values, the overflow forms and the exponent layout.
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
  PictureWriter writer(out);
  writer.literal(picture.substr(0, first.begin));
  Field field = first;
  for (auto it = values.begin(); it != values.end(); ++it) {
    if (it->isText != field.isText) {
      writer.flush();
      throw PentraceError{kTypeMismatch};
    }
    if (field.isText) {
      appendTextField(writer.direct(), it->text);
    } else {
      size_t width = fittingWidth(field);
      char* dest = writer.reserve(width);
      if (dest != nullptr && writeFittingNumber(dest, it->number, field)) {
        writer.commit(width);
      } else {
        appendNumberField(writer.direct(), it->number, field);
      }
    }
    Field next;
    if (findField(picture, field.end, next)) {
      writer.literal(picture.substr(field.end, next.begin - field.end));
      field = next;
    } else {
      writer.literal(picture.substr(field.end));
      if (it + 1 != values.end()) writer.literal(picture.substr(0, first.begin));
      field = first;
    }
  }
  writer.flush();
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
