// The picture forms: literal characters and fields filled with numbers or texts, the
// fitting values written in place, the others by the general field.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "base/errors.h"
#include "script/coordinate_field.h"
#include "script/decimal_digits.h"
#include "script/digit_chars.h"
#include "script/number_forms.h"

namespace pentrace {
namespace {

using Field = PictureField;
using uint128 = unsigned __int128;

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

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The lowest N digits of v (N <= 8) as characters in one word, the first in the lowest byte,
// built in registers so that no store has to be read back.
template <int N>
inline uint64_t lowDigits(uint32_t v) {
  static_assert(N >= 1 && N <= 8);
  uint64_t word = 0;
  int position = N;
  for (; position >= 2; position -= 2) {
    uint16_t pair;
    std::memcpy(&pair, kDigitPairs + 2 * (v % 100), 2);
    v /= 100;
    word |= static_cast<uint64_t>(pair) << (8 * (position - 2));
  }
  if (position == 1) word |= '0' + v % 10;
  return word;
}

// The fitting fast path rounds |v| * 10^b, a dyadic rational q + f, in one step. Rounding the
// sixteen significant digits half up and then the result half up to b decimals rounds up
// exactly when f >= 1/2 - 1/2 * 10^-s, where s = 16 - (digits of q) is the count of digits the
// second rounding drops (s = 16 when q is 0: a value below 0.1 units never reaches the
// threshold). With f read as a 64-bit fraction, the threshold is 2^63 - floor(2^63 / 10^s).
struct RoundUpThresholds {
  uint64_t from[17];
  constexpr RoundUpThresholds() : from() {
    uint64_t power = 1;
    for (int s = 0; s <= 16; ++s) {
      from[s] = (1ull << 63) - (1ull << 63) / power;
      power *= 10;
    }
  }
};
constexpr RoundUpThresholds kRoundUp;

// For a value m * 2^-k with 2^52 <= m < 2^53 (9 <= k <= 127): the count of digits of the
// smallest floor(value * 10^B) of that binary exponent. The other counts of the exponent are
// one more, from 10^count on (the largest value is below twice the smallest). Capped at 15,
// the most that fits any field.
template <int B>
struct DigitCountsOfScaled {
  int8_t smallest[128];
  constexpr DigitCountsOfScaled() : smallest() {
    for (int k = 1; k <= 127; ++k) {
      uint128 low = k <= 52 ? static_cast<uint128>(kPowersOfTen[B]) << (52 - k)
                            : static_cast<uint128>(kPowersOfTen[B]) >> (k - 52);
      int count = 0;
      for (; low != 0 && count < 15; low /= 10) ++count;
      smallest[k] = static_cast<int8_t>(count);
    }
  }
};
template <int B>
constexpr DigitCountsOfScaled<B> kDigitCountsOfScaled;

// The common case of a numeric field: a finite value that fits the field, with the field's
// shape (A integer places, B decimals, a point or not) as constants so that the divisions
// become multiplications and the loops have fixed lengths. Writes A + point + B characters at
// dest, or returns false for everything else (the "%" forms, subnormals, the rare fractions
// too close to the threshold to tell in 64 bits), which the exact path then writes. The work
// after the rounding depends on the digit counts, known from the binary exponent, not on a
// count of the rounded digits.
template <int A, int B, bool kPoint>
bool writeFittingNumber(char* dest, double value) {
  static_assert(A >= 1 && A <= 8 && B <= 8 && A + B <= 15);
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  bool negative = false;
  uint64_t units = 0;
  int integerDigits = 0;
  if ((bits << 1) != 0) {  // a negative zero is written like zero
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    const int k = 1075 - biased;  // |value| = m * 2^-k
    // Below 2^-75 the value is written as zero or by the exact path; from 2^44 on it is too
    // wide for any field of the fast path.
    if (biased == 0 || k < 9 || k > 127) [[unlikely]]
      return false;
    const uint64_t m = (bits & ((1ull << 52) - 1)) | (1ull << 52);
    const uint128 scaled = static_cast<uint128>(m) * kPowersOfTen[B];
    uint64_t q;
    uint64_t fraction;  // floor(f * 2^64)
    bool exact = true;
    if (k <= 64) {
      // scaled * 2^(64 - k) holds the whole units in its high word and the fraction in its low
      // word (scaled is below 2^80).
      const int shift = 64 - k;
      if (shift < 0 || shift > 55) __builtin_unreachable();
      const uint128 aligned = scaled << shift;
      q = static_cast<uint64_t>(aligned >> 64);
      fraction = static_cast<uint64_t>(aligned);
    } else {
      q = static_cast<uint64_t>(scaled >> k);
      fraction = static_cast<uint64_t>(scaled >> (k - 64));
      exact = (static_cast<uint64_t>(scaled) << (128 - k)) == 0;
    }
    if (q >= kPowersOfTen[A + B]) [[unlikely]]
      return false;
    const int smallest = kDigitCountsOfScaled<B>.smallest[k];
    const int count = smallest + static_cast<int>(q >= kPowersOfTen[smallest]);
    const uint64_t threshold = kRoundUp.from[16 - count];
    if (!exact && fraction + 1 == threshold) [[unlikely]]
      return false;
    // The carry of fraction + (2^64 - threshold) is the rounding, without a branch (threshold
    // is never 0).
    const uint64_t roundUp =
        static_cast<uint64_t>((static_cast<uint128>(fraction) + (0 - threshold)) >> 64);
    units = q + roundUp;
    // A carry into a new digit makes units 10^count.
    const int unitDigits = count + static_cast<int>(units == kPowersOfTen[count]);
    integerDigits = unitDigits > B ? unitDigits - B : 0;
    negative = (bits >> 63) != 0;
  }
  if (integerDigits > A) [[unlikely]]
    return false;
  // The digits shown before the point: none for zero, except the "0" when there is room for it
  // beside the sign.
  const int shown =
      integerDigits + static_cast<int>((integerDigits == 0) & (A > static_cast<int>(negative)));
  const int lead = A - shown;  // positions before the first digit shown
  if (static_cast<int>(negative) > lead) [[unlikely]]
    return false;  // no room for the sign
  // All A integer positions as digits in one word; the leading ones become blanks and the sign
  // by masks, so that the varying count of digits costs no branch.
  const uint64_t blankMask = lead >= 8 ? ~0ull : (1ull << (8 * lead)) - 1;
  const uint32_t integerPart = static_cast<uint32_t>(units / kPowersOfTen[B]);
  const uint32_t decimalPart = static_cast<uint32_t>(units - integerPart * kPowersOfTen[B]);
  uint64_t word = (lowDigits<A>(integerPart) & ~blankMask) | (0x2020202020202020ull & blankMask);
  const uint64_t signMask =
      (0 - static_cast<uint64_t>(negative)) & (0xffull << (8 * ((lead - 1) & 7)));
  word = (word & ~signMask) | (0x2d2d2d2d2d2d2d2dull & signMask);
  std::memcpy(dest, &word, A);
  if constexpr (kPoint) dest[A] = '.';
  if constexpr (B > 0) {
    const uint64_t decimals = lowDigits<B>(decimalPart);
    std::memcpy(dest + A + (kPoint ? 1 : 0), &decimals, B);
  }
  return true;
}

// The coordinate field: an exact single in place, any other double by the general fitting.
inline bool writeCoordinate(char* dest, double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  if ((bits & ((1ull << 29) - 1)) != 0) [[unlikely]]
    return writeFittingNumber<4, 6, true>(dest, value);
  return writeSingleCoordinate(dest, value);
}

// The wide coordinate field of the drawing modes, in the same way.
inline bool writeWideCoordinate(char* dest, double value) {
  if (writeWideSingleCoordinate(dest, value)) [[likely]]
    return true;
  return writeFittingNumber<5, 6, true>(dest, value);
}

// The width of a numeric field whose value fits it.
size_t fittingWidth(const Field& f) {
  return static_cast<size_t>(f.integerPlaces + (f.hasPoint ? 1 : 0) + f.decimals);
}

constexpr int shapeOf(int a, int b, bool point) { return (a << 16) | (b << 1) | (point ? 1 : 0); }

// The fast path for the field shapes of the converter's pictures; false for any other shape.
bool writeFitting(char* dest, double value, const Field& f) {
  switch (shapeOf(f.integerPlaces, f.decimals, f.hasPoint)) {
    case shapeOf(4, 6, true):
      return writeCoordinate(dest, value);
    case shapeOf(3, 5, true):
      return writeFittingNumber<3, 5, true>(dest, value);
    case shapeOf(5, 6, true):
      return writeWideCoordinate(dest, value);
    case shapeOf(3, 0, false):
      return writeFittingNumber<3, 0, false>(dest, value);
    case shapeOf(3, 3, true):
      return writeFittingNumber<3, 3, true>(dest, value);
    case shapeOf(3, 2, true):
      return writeFittingNumber<3, 2, true>(dest, value);
    default:
      return false;
  }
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
    std::memcpy(buffer_ + size_, text.data(), text.size());
    size_ += text.size();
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
void appendTextField(char* dest, std::string_view text) {
  for (size_t i = 0; i < 2; ++i) dest[i] = i < text.size() ? text[i] : ' ';
}

// One value into its field; a value of the other kind fails with code 13.
inline void writeField(PictureWriter& writer, const Field& field, const PictureValue& value) {
  if (value.isText != field.isText) {
    writer.flush();
    throw PentraceError{kTypeMismatch};
  }
  if (field.isText) {
    appendTextField(writer.direct(), value.text);
    return;
  }
  size_t width = fittingWidth(field);
  char* dest = writer.reserve(width);
  if (dest != nullptr && writeFitting(dest, value.number, field)) {
    writer.commit(width);
  } else {
    appendNumberField(writer.direct(), value.number, field);
  }
}

// The values of a picture whose fields are all coordinate fields of one width.
template <bool (*Write)(char*, double)>
inline bool writeCoordinates(char* base, const Field* field,
                             std::initializer_list<PictureValue> values) {
  for (const PictureValue& value : values) {
    if (value.isText || !Write(base + field->begin, value.number)) return false;
    ++field;
  }
  return true;
}

// One value per field and every value fitting its field: the text is the picture itself with
// the fields filled in place. False, with nothing written, when any value needs more.
bool writeWholePicture(std::string& out, const Picture& picture,
                       std::initializer_list<PictureValue> values) {
  const size_t start = out.size();
  out.append(picture.text);
  char* base = out.data() + start;
  const Field* field = picture.fields;
  if (picture.coordinatesOnly || picture.wideCoordinatesOnly) {
    const bool written = picture.coordinatesOnly
                             ? writeCoordinates<writeCoordinate>(base, field, values)
                             : writeCoordinates<writeWideCoordinate>(base, field, values);
    if (!written) out.resize(start);
    return written;
  }
  for (const PictureValue& value : values) {
    bool written = value.isText == field->isText &&
                   (field->isText ? (appendTextField(base + field->begin, value.text), true)
                                  : writeFitting(base + field->begin, value.number, *field));
    if (!written) {
      out.resize(start);
      return false;
    }
    ++field;
  }
  return true;
}

}  // namespace

void appendPicture(std::string& out, std::string_view picture,
                   std::initializer_list<PictureValue> values) {
  Field first;
  if (!findPictureField(picture, 0, first)) throw PentraceError{kIllegalFunctionCall};
  PictureWriter writer(out);
  writer.literal(picture.substr(0, first.begin));
  Field field = first;
  for (auto it = values.begin(); it != values.end(); ++it) {
    writeField(writer, field, *it);
    Field next;
    if (findPictureField(picture, field.end, next)) {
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

namespace {

// Field by field, for value lists that do not match the fields one to one and for values that
// need more than their field (or fail).
[[gnu::noinline]] void appendPictureByFields(std::string& out, const Picture& picture,
                                             std::initializer_list<PictureValue> values) {
  const int count = picture.fieldCount;
  if (count == Picture::kUnparsed) return appendPicture(out, picture.text, values);
  if (count == 0) throw PentraceError{kIllegalFunctionCall};
  const std::string_view text = picture.text;
  const Field* fields = picture.fields;
  PictureWriter writer(out);
  writer.literal(text.substr(0, fields[0].begin));
  int i = 0;
  for (auto it = values.begin(); it != values.end(); ++it) {
    const Field& field = fields[i];
    writeField(writer, field, *it);
    if (++i < count) {
      writer.literal(text.substr(field.end, fields[i].begin - field.end));
    } else {
      writer.literal(text.substr(field.end));
      if (it + 1 != values.end()) writer.literal(text.substr(0, fields[0].begin));
      i = 0;
    }
  }
  writer.flush();
}

}  // namespace

void appendPicture(std::string& out, const Picture& picture,
                   std::initializer_list<PictureValue> values) {
  // Pictures without a field, or with more than a parsed picture keeps, go field by field.
  if (static_cast<int>(values.size()) == picture.fieldCount && picture.fieldCount > 0 &&
      writeWholePicture(out, picture, values))
    return;
  appendPictureByFields(out, picture, values);
}

std::string pictureText(std::string_view picture, std::initializer_list<PictureValue> values) {
  std::string s;
  appendPicture(s, picture, values);
  return s;
}

}  // namespace pentrace
