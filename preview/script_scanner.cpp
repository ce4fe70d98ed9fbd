#include "preview/script_scanner.h"

#include <charconv>
#include <cmath>

namespace pentrace {

namespace {

constexpr int kEnd = -1;
constexpr size_t kMaxPointText = 96;

bool isBlank(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

bool endsWord(int c) {
  return c == kEnd || isBlank(c) || c == '\n' || c == ';' || c == '(' || c == '\'';
}

double degreesToRadians(double degrees) { return degrees * (M_PI / 180.0); }

}  // namespace

bool scriptNumber(std::string_view text, double& value) {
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

// "(x y)", after the opening parenthesis. Modifiers may come first: ">" (the right button),
// "A", "C", "S" (keys held), "R" (relative to the mark, which a script never moves from the
// origin here) and "P" (polar). Anything else, a line end or a missing ")" makes it unreadable.
void ScriptScanner::readPoint() {
  token_.kind = Token::Kind::Point;
  token_.pointReadable = false;
  token_.polar = false;
  char inside[kMaxPointText + 1];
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
  if (!closed || tooLong) return;
  std::string_view rest(inside, size);
  auto skipBlanks = [&rest] {
    while (!rest.empty() && isBlank(static_cast<unsigned char>(rest.front()))) rest.remove_prefix(1);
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
