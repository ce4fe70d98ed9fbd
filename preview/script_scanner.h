// Splits EAGLE script text into tokens as EAGLE's command line does: words, quoted texts
// (a doubled apostrophe stands for one; a text ends at its line's end at the latest),
// coordinates "(x y)" with their modifiers, and the semicolon. Reads the file a buffer at a
// time; memory stays bounded whatever the script holds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/files.h"
#include "preview/shapes.h"

namespace pentrace {

// Where the scanner stands at a line's start, besides the line's number: whether the line
// before ended in a backslash, so that this one starts with no command word.
struct LineStart {
  bool atLineStart = true;
  bool continued = false;
  bool operator==(const LineStart&) const = default;
};

struct Token {
  enum class Kind { Word, Quoted, Point, Semicolon, End };
  Kind kind = Kind::End;
  // The first token of a line that no backslash continued: EAGLE takes a command word here.
  bool startsLine = false;
  std::string_view text;  // a word, or a quoted text without its apostrophes
  Point point;            // a coordinate, in the grid's unit
  bool pointReadable = false;
  bool polar = false;  // "(P r a)": radius and angle
  uint64_t line = 1;
};

class ScriptScanner {
 public:
  explicit ScriptScanner(InputFile& file);
  // The next token; valid until the next call.
  const Token& next();
  // The fast lane for the points of a wire: a plain "(x y)" next, in the program's own
  // number form, read and passed over; found false (nothing taken) for anything else. The
  // point comes back by value, in registers: written to memory and read back whole, it
  // would wait for its two halves on every point.
  Point plainPoint(bool& found);

  // A quoted text longer than this keeps its first bytes only.
  static constexpr size_t kMaxText = 1 << 20;

  LineStart lineStart() const { return LineStart{atLineStart_, continued_}; }
  void setLineStart(LineStart start) {
    atLineStart_ = start.atLineStart;
    continued_ = start.continued;
  }
  // The number of the line being read, from 1.
  uint64_t line() const { return line_; }

 private:
  int take() {
    if (pos_ == end_ && !refill()) return -1;
    return static_cast<unsigned char>(*pos_++);
  }
  int peek() {
    if (pos_ == end_ && !refill()) return -1;
    return static_cast<unsigned char>(*pos_);
  }
  bool refill();
  void lineEnd();
  void readWord(int first);
  void readQuoted();
  void readPoint();
  void parsePoint(std::string_view inside, const char* readable);
  bool generalPoint(const char*& at, const char* stop, Point& point);

  InputFile& file_;
  char buffer_[1 << 16];
  const char* pos_ = buffer_;
  const char* end_ = buffer_;
  bool atLineStart_ = true;
  bool continued_ = false;  // the line so far ends in a backslash
  uint64_t line_ = 1;
  std::string text_;
  Token token_;
};

// Reads a number of EAGLE's command line: digits with an optional sign, point and exponent.
// False for anything else (an overflow mark, letters, an empty text).
bool scriptNumber(std::string_view text, double& value);

}  // namespace pentrace
