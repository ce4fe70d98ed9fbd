// Cutting numbers and mnemonic or label texts out of the plot file.
#pragma once

#include <string>
#include <string_view>

#include "base/ascii.h"
#include "classic/character_source.h"

namespace pentrace {

// Number characters of one token; the separator behind it is consumed, any other character is
// handed back. The view lives in reader.numberText until the next call.
std::string_view readNumberText(PlotReader& reader);
// Up to count characters (0: no limit), ended by a terminator, which is consumed. The view
// lives in reader.mnemonicText until the next call.
std::string_view readMnemonicText(PlotReader& reader, int count);
// A text of no fixed length, as readMnemonicText with a count of 0 reads it, in pieces of up
// to kTextPiece characters, so that memory stays bounded however long it is: each call puts
// the next piece into reader.mnemonicText and returns true when the text ended with it.
inline constexpr size_t kTextPiece = 4096;
bool readMnemonicPiece(PlotReader& reader);
// Reads a text of no fixed length and keeps nothing of it.
void skipMnemonicText(PlotReader& reader);
// readMnemonicText with a count of 1 as one character: the character taken, or kNoChar when
// that text is empty (a terminator, consumed, or a rejected byte).
inline int readMnemonicChar(PlotReader& reader);
// One number token's value, rounded to a single; too large for a single fails with code 6.
// The value is singleValue(numberValue(readNumberText(reader))); the text is not kept.
float readNumber(PlotReader& reader);
// The same for first followed by the token's characters: first is the digit or minus that
// starts a coordinate pair, taken at instruction level; digitsRead tells of the token alone.
float readNumberAfter(PlotReader& reader, char first);

// Reads and discards one more number when the number just read was ended by a comma or a
// blank, so that the optional chord angle behind the last parameter of CI and AA is not taken
// for a coordinate pair. Any other end (";", a line end, a letter handed back, the end of
// data) means no chord angle follows.
void skipChordAngle(PlotReader& reader);

// Takes the next instruction at instruction level: one decision per character taken there. A
// letter is read with the character after it; a digit or minus starts a coordinate pair, whose
// two numbers are read here. Inline: it is the step of the interpreter's loop.
inline Instruction readInstruction(PlotReader& reader);

// Whether a character from nextPlotChar ends a mnemonic or label text: ETX, LF, CR, ",", ";",
// ESC, or the terminator as a whole text (one character, or the empty text of a rejected byte).
inline bool endsText(int c, const std::string& terminator) {
  switch (c) {
    case kEtx:
    case '\n':
    case '\r':
    case ',':
    case ';':
    case kEsc:
      return true;
    case kNoChar:
      return terminator.empty();
    default:
      return terminator.size() == 1 && static_cast<unsigned char>(terminator[0]) == c;
  }
}

inline int readMnemonicChar(PlotReader& reader) {
  int c = nextPlotChar(reader);
  return endsText(c, reader.labelTerminator) ? kNoChar : c;
}

// The instructions between the pairs, straight from the buffer: a mnemonic of two bytes
// that pass the common test, or a single byte that starts neither a mnemonic nor a pair.
// They read as the general way reads them; false, with nothing taken, for anything else.
inline bool takePlainInstruction(PlotReader& reader) {
  if (!reader.fastPaths || reader.pushbackChar != kNoChar) return false;
  const std::string_view bytes = reader.source.buffered();
  if (bytes.size() < 2) return false;
  // The bytes that nextPlotChar passes on unchecked.
  const auto passesCommonTest = [](int c) {
    return (c >= ' ' && c <= 'z') || c == '\n' || c == '\r';
  };
  const int c = static_cast<unsigned char>(bytes[0]);
  size_t length = 1;
  if (c >= 'A' && c <= 'Z') {
    const int second = static_cast<unsigned char>(bytes[1]);
    if (!passesCommonTest(second) || endsText(second, reader.labelTerminator)) return false;
    length = 2;
  } else if (!passesCommonTest(c) || isAsciiDigit(c) || c == '-') {
    return false;
  }
  reader.instructionText.assign(bytes.data(), length);
  reader.source.skip(length);
  countPlotBytes(reader, length);
  return true;
}

inline Instruction readInstruction(PlotReader& reader) {
  if (takePlainInstruction(reader)) return {};
  std::string& instruction = reader.instructionText;
  int c = nextPlotChar(reader);
  instruction.clear();
  if (c != kNoChar) instruction.push_back(static_cast<char>(c));
  switch (c) {
    // clang-format off
    case 'A': case 'B': case 'C': case 'D': case 'E': case 'F': case 'G':
    case 'H': case 'I': case 'J': case 'K': case 'L': case 'M': case 'N':
    case 'O': case 'P': case 'Q': case 'R': case 'S': case 'T': case 'U':
    case 'V': case 'W': case 'X': case 'Y': case 'Z':
      // clang-format on
      if (int second = readMnemonicChar(reader); second != kNoChar) {
        instruction.push_back(static_cast<char>(second));
      }
      return {};
    // clang-format off
    case '0': case '1': case '2': case '3': case '4':
    case '5': case '6': case '7': case '8': case '9':
    case '-': {
      // clang-format on
      // The pair's first character was taken at instruction level; the number is that
      // character followed by the rest of its token.
      Instruction pair{true, 0, 0};
      pair.x = readNumberAfter(reader, static_cast<char>(c));
      pair.y = readNumber(reader);
      return pair;
    }
    default:
      return {};
  }
}

}  // namespace pentrace
