#include "hpgl2/hpgl2_reader.h"

#include <charconv>

namespace pentrace {
namespace {

constexpr bool isLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool isDigit(int c) { return c >= '0' && c <= '9'; }
constexpr char upper(int c) { return static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c); }

// Bytes that may sit between instructions without being reported.
constexpr bool isSeparator(int c) { return c == ';' || c == ',' || (c >= 0 && c <= ' '); }

// Beyond this many integer digits a number is held as its largest value: no coordinate of a
// plot comes near it, and the buffer stays fixed.
constexpr int kMaxIntegerDigits = 40;
constexpr int kMaxFractionDigits = 20;
constexpr int kMaxEscapeBytes = 64;  // the parameters of one device-control sequence

}  // namespace

bool Hpgl2Reader::nextInstruction() {
  if (!ended_) skipParameters();
  for (;;) {
    if (pclMode_) skipPclData();
    int c = peek();
    if (c == kEnd) return false;
    if (c == kEsc) {
      skipEscape();
      continue;
    }
    take();
    // PJL lines follow the job's start, one after another, before the plot data.
    if (c != '@' && !isSeparator(c)) pjlLines_ = false;
    if (isLetter(c)) {
      int second = peek();
      if (isLetter(second)) {
        take();
        mnemonic_[0] = upper(c);
        mnemonic_[1] = upper(second);
        ended_ = false;
        return true;
      }
      ++counts_.strayBytes;
    } else if (c == '@' && pjlLines_) {
      skipLine();  // a PJL command line of the job the escape sequence started
    } else if (!isSeparator(c)) {
      ++counts_.strayBytes;
    }
  }
}

bool Hpgl2Reader::nextNumber(double& value) {
  while (!ended_) {
    int c = peek();
    if (c == kEnd || c == kEsc || isLetter(c)) {
      ended_ = true;
    } else if (c == ';') {
      take();
      ended_ = true;
    } else if (isDigit(c) || c == '-' || c == '+' || c == '.') {
      if (readNumberToken(value)) return true;
    } else if (c == '"') {
      skipQuoted();
    } else {
      take();  // a separator, or a byte that has no place in a parameter list
    }
  }
  return false;
}

bool Hpgl2Reader::skipParameters() {
  bool any = false;
  for (double ignored; nextNumber(ignored);) any = true;
  return any;
}

bool Hpgl2Reader::readNumberToken(double& value) {
  char text[2 + kMaxIntegerDigits + kMaxFractionDigits + 1];
  size_t length = 0;
  int c = take();
  if (c == '-' || c == '+') {
    if (c == '-') text[length++] = '-';
    c = isDigit(peek()) || peek() == '.' ? take() : kEnd;
  }
  int integerDigits = 0;
  int fractionDigits = 0;
  bool digits = false;
  bool huge = false;
  // Leading zeros carry nothing; the first digit that counts starts the text.
  for (; isDigit(c); c = isDigit(peek()) || peek() == '.' ? take() : kEnd) {
    digits = true;
    if (c == '0' && integerDigits == 0) continue;
    if (integerDigits == kMaxIntegerDigits) {
      huge = true;
      continue;
    }
    text[length++] = static_cast<char>(c);
    ++integerDigits;
  }
  if (c == '.') {
    if (integerDigits == 0) text[length++] = '0';
    text[length++] = '.';
    while (isDigit(peek())) {
      c = take();
      digits = true;
      if (fractionDigits < kMaxFractionDigits) {
        text[length++] = static_cast<char>(c);
        ++fractionDigits;
      }
    }
  }
  if (!digits) return false;  // a sign or a point alone: no number
  if (huge) {
    value = text[0] == '-' ? -1e40 : 1e40;
    return true;
  }
  if (integerDigits == 0 && fractionDigits == 0) {
    value = 0;
    return true;
  }
  std::from_chars(text, text + length, value);
  return true;
}

void Hpgl2Reader::skipQuoted() {
  take();
  for (int c; (c = take()) != kEnd && c != '"';) {
  }
}

void Hpgl2Reader::readLabel(std::string& text) {
  text.clear();
  ended_ = true;
  for (int c; (c = take()) != kEnd;) {
    bool isTerminator = c == terminator_;
    if (!isTerminator || terminatorPrints_) {
      if (text.size() < kMaxLabel) {
        text.push_back(static_cast<char>(c));
      } else {
        ++counts_.labelBytesCut;
      }
    }
    if (isTerminator) return;
  }
}

void Hpgl2Reader::readTerminator() {
  int c = peek();
  if (c == kEnd || c == ';' || c == kEsc || c == 0 || c == '\n') {
    terminator_ = kEtx;
    terminatorPrints_ = false;
    if (c == ';') take();
    ended_ = true;
    return;
  }
  take();
  terminator_ = c;
  double mode = 1;
  terminatorPrints_ = nextNumber(mode) && mode == 0;
  skipParameters();
}

int Hpgl2Reader::readSymbol() {
  int c = peek();
  ended_ = true;
  if (c == kEnd || c == ';' || c == kEsc) {
    if (c == ';') take();
    return 0;
  }
  take();
  if (peek() == ';') take();
  return c;
}

void Hpgl2Reader::skipComment() {
  ended_ = true;
  while (peek() == ' ' || peek() == ',') take();
  if (peek() == '"') {
    skipQuoted();
    ended_ = false;  // a semicolon may follow
    skipParameters();
    return;
  }
  for (int c; (c = peek()) != kEnd && c != kEsc;) {
    take();
    if (c == ';') return;
  }
}

int Hpgl2Reader::nextEncodedByte() {
  if (ended_) return kEnd;
  int c = peek();
  if (c == kEnd || c == kEsc) {
    ended_ = true;
    return kEnd;
  }
  take();
  if (c == ';') {
    ended_ = true;
    return kEnd;
  }
  return c;
}

void Hpgl2Reader::skipLine() {
  for (int c; (c = take()) != kEnd && c != '\n';) {
  }
}

int64_t Hpgl2Reader::readPclValue() {
  int64_t value = 0;
  bool negative = false;
  if (peek() == '-' || peek() == '+') negative = take() == '-';
  while (isDigit(peek())) {
    int c = take();
    if (value < (int64_t{1} << 40)) value = value * 10 + (c - '0');
  }
  if (peek() == '.') {
    take();
    while (isDigit(peek())) take();
  }
  return negative ? -value : value;
}

// ESC%#A and ESC%#B switch between PCL and HP-GL/2, ESC%-12345X starts a PJL job, ESC.
// starts a device-control instruction of the older plotters (its parameters end with a
// colon), ESC with a byte from ! to / starts a PCL command (W and w carry that many bytes of
// data), and ESC with any other byte is a two-byte command such as ESC E.
void Hpgl2Reader::skipEscape() {
  take();
  int c = take();
  if (c == '%') {
    int64_t value = readPclValue();
    int command = peek();
    if (command == kEnd) return;
    take();
    if (command == 'A') pclMode_ = true;
    if (command == 'B') pclMode_ = false;
    if (command == 'X' && value == -12345) pjlLines_ = true;
    return;
  }
  if (c == '.') {
    if (take() == kEnd) return;
    for (int i = 0; i < kMaxEscapeBytes && (isDigit(peek()) || peek() == ';'); ++i) take();
    if (peek() == ':') take();
    return;
  }
  if (c < '!' || c > '/') return;
  if (peek() >= '`' && peek() <= '~') take();  // the group byte
  for (int i = 0; i < kMaxEscapeBytes; ++i) {
    int64_t value = readPclValue();
    int parameter = peek();
    bool combined = parameter >= '`' && parameter <= '~';
    bool last = parameter >= '@' && parameter <= '^';
    if (!combined && !last) return;
    take();
    if ((parameter == 'W' || parameter == 'w') && value > 0) {
      for (int64_t n = 0; n < value && take() != kEnd; ++n) {
      }
    }
    if (last) return;
  }
}

void Hpgl2Reader::skipPclData() {
  while (pclMode_) {
    int c = peek();
    if (c == kEnd) return;
    if (c == kEsc) {
      skipEscape();
    } else {
      take();
    }
  }
}

}  // namespace pentrace
