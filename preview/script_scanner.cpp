#include "preview/script_scanner.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace pentrace {

namespace {

constexpr int kEnd = -1;
constexpr size_t kMaxPointText = 96;

bool isBlank(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

bool endsWord(int c) {
  return c == kEnd || isBlank(c) || c == '\n' || c == ';' || c == '(' || c == '\'';
}

double degreesToRadians(double degrees) { return degrees * (M_PI / 180.0); }

// Up to eight digits at p as one number, eight bytes at a time: count how many digits lead,
// move them to the top of the word (zero bytes before them are leading zeros), combine.
// Needs eight readable bytes at p.
int eightDigits(const char* p, uint64_t& value) {
  uint64_t word;
  std::memcpy(&word, p, 8);
  uint64_t digits = word ^ 0x3030303030303030ULL;
  uint64_t notDigit = ((digits + 0x7676767676767676ULL) | digits) & 0x8080808080808080ULL;
  int count = notDigit == 0 ? 8 : std::countr_zero(notDigit) / 8;
  if (count == 0) {
    value = 0;
    return 0;
  }
  digits <<= 8 * (8 - count);
  digits = digits * 10 + (digits >> 8);
  digits = (((digits & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
            (((digits >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >>
           32;
  value = digits;
  return count;
}

constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr uint64_t kIntegerPowers[] = {1,      10,      100,      1000,     10000,
                                       100000, 1000000, 10000000, 100000000};

// The program's own form of a number, [-]digits[.digits] with fewer than eight digits on
// either side, eight bytes at a time; needs twenty readable bytes at p. The digits as an
// integer divided by a power of ten, both exact, give the correctly rounded value. False
// (p unchanged) for any other form; what follows the number is the caller's to judge.
bool shortDecimal(const char*& p, double& value) {
  const char* q = p;
  bool negative = *q == '-';
  if (negative || *q == '+') ++q;
  uint64_t digits = 0;
  int count = eightDigits(q, digits);
  if (count == 8) return false;
  q += count;
  int decimals = 0;
  if (*q == '.') {
    uint64_t fraction = 0;
    decimals = eightDigits(++q, fraction);
    if (decimals == 8) return false;
    q += decimals;
    digits = digits * kIntegerPowers[decimals] + fraction;
    count += decimals;
  }
  if (count == 0) return false;
  double magnitude = static_cast<double>(digits) / kPowers[decimals];
  value = negative ? -magnitude : magnitude;
  p = q;
  return true;
}

// One field "####.######" of the program's coordinates: up to four places (blanks, a minus,
// digits) before the point, six digits after it; NaN for any other form. Reads twelve bytes
// from f. The value is the same quotient shortDecimal gives; it comes back in a register, as
// a value written to memory in two halves and read back whole waits for both.
double coordinateField(const char* f) {
  constexpr double kNotThisForm = std::numeric_limits<double>::quiet_NaN();
  // The places before the point, four bytes at once (the first the lowest): blanks, then an
  // optional minus, then digits; the blanks and the minus count as leading zeros.
  uint32_t places;
  std::memcpy(&places, f, 4);
  uint32_t x = places ^ 0x30303030U;
  uint32_t notDigit = ((x + 0x76767676U) | x) & 0x80808080U;
  int lead = std::countr_zero(~notDigit & 0x80808080U) / 8;  // 4 when no digit at all
  uint32_t prefixMask = lead == 4 ? 0xFFFFFFFFU : (1U << (8 * lead)) - 1;
  if ((notDigit & ~prefixMask) != 0) return kNotThisForm;  // a blank or minus after a digit
  uint32_t prefix = places & prefixMask;
  uint32_t blanks = 0x20202020U & prefixMask;
  bool negative = lead > 0 && (prefix ^ blanks) == (0x0DU << (8 * (lead - 1)));
  if (prefix != blanks && !negative) return kNotThisForm;
  uint32_t d = x & ~prefixMask;
  d = d * 10 + (d >> 8);
  uint64_t whole = (d & 0xFF) * 100 + ((d >> 16) & 0xFF);
  uint64_t word;
  std::memcpy(&word, f + 5, 8);
  uint64_t digits = (word ^ 0x3030303030303030ULL) & 0x0000FFFFFFFFFFFFULL;
  if ((((digits + 0x7676767676767676ULL) | digits) & 0x0000808080808080ULL) != 0)
    return kNotThisForm;
  digits <<= 16;
  digits = digits * 10 + (digits >> 8);
  digits = (((digits & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
            (((digits >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >>
           32;
  double magnitude = static_cast<double>(whole * 1000000 + digits) / 1e6;
  return negative ? -magnitude : magnitude;
}

}  // namespace

// Digits with an optional point and no exponent, up to a blank or end; false (p unchanged)
// for any other form. Bytes up to readable may be loaded eight at a time.
bool plainDecimal(const char*& p, const char* end, const char* readable, double& value) {
  if (readable - p >= 20) {
    const char* q = p;
    if (shortDecimal(q, value) && q <= end &&
        (q == end || isBlank(static_cast<unsigned char>(*q)))) {
      p = q;
      return true;
    }
  }
  const char* q = p;
  bool negative = false;
  if (q != end && (*q == '-' || *q == '+')) negative = *q++ == '-';
  const char* digitsStart = q;
  uint64_t digits = 0;
  unsigned d;
  while (q != end && (d = static_cast<unsigned char>(*q) - '0') < 10) {
    digits = digits * 10 + d;
    ++q;
  }
  long count = q - digitsStart;
  int decimals = 0;
  if (q != end && *q == '.') {
    const char* fraction = ++q;
    while (q != end && (d = static_cast<unsigned char>(*q) - '0') < 10) {
      digits = digits * 10 + d;
      ++q;
    }
    decimals = static_cast<int>(q - fraction);
    count += decimals;
  }
  if (count <= 0 || count > 15) return false;
  if (q != end && !isBlank(static_cast<unsigned char>(*q))) return false;
  double magnitude = static_cast<double>(digits) / kPowers[decimals];
  value = negative ? -magnitude : magnitude;
  p = q;
  return true;
}

bool plainDecimal(std::string_view text, double& value) {
  const char* p = text.data();
  const char* end = text.data() + text.size();
  return plainDecimal(p, end, end, value) && p == end;
}

bool scriptNumber(std::string_view text, double& value) {
  if (plainDecimal(text, value)) return true;
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

ScriptScanner::ScriptScanner(InputFile& file) : file_(file) { text_.reserve(256); }

bool ScriptScanner::refill() {
  size_t got = file_.read(buffer_, sizeof buffer_);
  pos_ = buffer_;
  end_ = buffer_ + got;
  return got != 0;
}

void ScriptScanner::lineEnd() {
  ++line_;
  atLineStart_ = !continued_;
  continued_ = false;
}

const Token& ScriptScanner::next() {
  for (;;) {
    while (pos_ != end_ && *pos_ == ' ') ++pos_;  // the blanks that align the program's columns
    int c = take();
    switch (c) {
      case kEnd:
        token_.kind = Token::Kind::End;
        token_.line = line_;
        return token_;
      case '\n':
        lineEnd();
        continue;
      case ' ':
      case '\t':
      case '\r':
      case '\f':
      case '\v':
        continue;
      default:
        break;
    }
    token_.startsLine = atLineStart_;
    token_.line = line_;
    atLineStart_ = false;
    continued_ = false;
    switch (c) {
      case ';':
        token_.kind = Token::Kind::Semicolon;
        return token_;
      case '\'':
        readQuoted();
        return token_;
      case '(':
        readPoint();
        return token_;
      default:
        readWord(c);
        // A backslash at the end of a line keeps the next line's first word from being a
        // command; it is no word of its own.
        if (text_.size() == 1 && text_[0] == '\\') {
          continued_ = true;
          atLineStart_ = token_.startsLine;
          continue;
        }
        if (!text_.empty() && text_.back() == '\\') {
          while (isBlank(peek())) take();
          if (peek() == '\n' || peek() == kEnd) {
            continued_ = true;
            text_.pop_back();
          }
        }
        token_.text = text_;
        return token_;
    }
  }
}

void ScriptScanner::readWord(int first) {
  token_.kind = Token::Kind::Word;
  text_.clear();
  text_.push_back(static_cast<char>(first));
  while (!endsWord(peek())) {
    int c = take();
    if (text_.size() < kMaxText) text_.push_back(static_cast<char>(c));
  }
}

void ScriptScanner::readQuoted() {
  token_.kind = Token::Kind::Quoted;
  text_.clear();
  for (;;) {
    int c = peek();
    if (c == kEnd || c == '\n') break;  // the line's end closes an open text
    take();
    if (c == '\'') {
      if (peek() != '\'') break;
      take();
    }
    if (text_.size() < kMaxText) text_.push_back(static_cast<char>(c));
  }
  token_.text = text_;
}

Point ScriptScanner::plainPoint(bool& found) {
  // Room for the longest coordinate the program writes, so nothing below runs off the buffer.
  constexpr long kRoom = 80;
  Point point;
  found = false;
  const char* q = pos_;
  if (end_ - q < kRoom) return point;
  const char* stop = q + kRoom - 24;
  while (*q == ' ' && q < stop) ++q;
  if (*q != '(') return point;
  double x = 0, y = 0;
  if (q[5] == '.' && q[12] == ' ' && q[17] == '.' && q[24] == ')' &&
      !std::isnan(x = coordinateField(q + 1)) && !std::isnan(y = coordinateField(q + 13))) {
    q += 25;  // "(####.###### ####.######)", as the program writes its points
    point = Point{x, y};
  } else if (!generalPoint(q, stop, point)) {
    return point;
  }
  while ((*q == ' ' || *q == '\r') && q < stop) ++q;
  atLineStart_ = false;
  continued_ = false;
  if (*q == '\n') {
    ++q;
    lineEnd();
  }
  pos_ = q;
  found = true;
  return point;
}

// "(x y)" at q in the program's number form, blanks anywhere between.
bool ScriptScanner::generalPoint(const char*& at, const char* stop, Point& point) {
  const char* q = at + 1;
  while (*q == ' ' && q < stop) ++q;
  if (!shortDecimal(q, point.x) || *q != ' ') return false;
  while (*q == ' ' && q < stop) ++q;
  if (!shortDecimal(q, point.y)) return false;
  while (*q == ' ' && q < stop) ++q;
  if (*q != ')') return false;
  at = q + 1;
  return true;
}

// "(x y)", after the opening parenthesis. Modifiers may come first: ">" (the right button),
// "A", "C", "S" (keys held), "R" (relative to the mark, which a script never moves from the
// origin here) and "P" (polar). Anything else, a line end or a missing ")" makes it unreadable.
void ScriptScanner::readPoint() {
  token_.kind = Token::Kind::Point;
  token_.pointReadable = false;
  token_.polar = false;
  // Nearly always the whole coordinate lies in the buffer: read it there.
  size_t room = std::min(static_cast<size_t>(end_ - pos_), kMaxPointText);
  const char* close = static_cast<const char*>(std::memchr(pos_, ')', room));
  if (close != nullptr && std::memchr(pos_, '\n', static_cast<size_t>(close - pos_)) == nullptr) {
    std::string_view inside(pos_, static_cast<size_t>(close - pos_));
    pos_ = close + 1;
    parsePoint(inside, buffer_ + sizeof buffer_);
    return;
  }
  char inside[kMaxPointText + 16];
  size_t size = 0;
  bool closed = false;
  bool tooLong = false;
  for (;;) {
    int c = peek();
    if (c == kEnd || c == '\n') break;
    take();
    if (c == ')') {
      closed = true;
      break;
    }
    if (size < kMaxPointText) {
      inside[size++] = static_cast<char>(c);
    } else {
      tooLong = true;
    }
  }
  if (closed && !tooLong) parsePoint(std::string_view(inside, size), inside + sizeof inside);
}

void ScriptScanner::parsePoint(std::string_view rest, const char* readable) {
  auto skipBlanks = [&rest] {
    while (!rest.empty() && isBlank(static_cast<unsigned char>(rest.front())))
      rest.remove_prefix(1);
  };
  skipBlanks();
  while (!rest.empty()) {
    char m = rest.front();
    if (m == '>' || m == 'A' || m == 'C' || m == 'S' || m == 'R' || m == 'a' || m == 'c' ||
        m == 's' || m == 'r') {
      rest.remove_prefix(1);
    } else if (m == 'P' || m == 'p') {
      token_.polar = true;
      rest.remove_prefix(1);
    } else {
      break;
    }
    skipBlanks();
  }
  double values[2];
  for (double& value : values) {
    skipBlanks();
    const char* p = rest.data();
    if (plainDecimal(p, rest.data() + rest.size(), readable, value)) {
      rest.remove_prefix(static_cast<size_t>(p - rest.data()));
      continue;
    }
    size_t length = 0;
    while (length < rest.size() && !isBlank(static_cast<unsigned char>(rest[length]))) ++length;
    if (!scriptNumber(rest.substr(0, length), value)) return;
    rest.remove_prefix(length);
  }
  skipBlanks();
  if (!rest.empty()) return;
  if (token_.polar) {
    double angle = degreesToRadians(values[1]);
    token_.point = Point{values[0] * std::cos(angle), values[0] * std::sin(angle)};
  } else {
    token_.point = Point{values[0], values[1]};
  }
  token_.pointReadable = true;
}

}  // namespace pentrace
