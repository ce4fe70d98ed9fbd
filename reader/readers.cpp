// The number reader and the mnemonic reader. Their hand-back behaviour (a letter handed back
// by one number is lost when the next number ends at a separator) is part of how plot files
// convert, so it is kept exactly.
#include "reader/readers.h"

#include "control/ascii.h"
#include "control/errors.h"
#include "reader/character_source.h"
#include "reader/number_value.h"

namespace pentrace {
namespace {

// What a character is compared with to end a text: the one character of the terminator, the
// empty text for an empty terminator, or nothing at all for a longer one.
constexpr int kNeverMatches = -2;

bool isNumberChar(int c) { return isAsciiDigit(c) || c == '-' || c == '.'; }
bool isSeparator(int c) { return c == ',' || c == ';' || c == '\r' || c == '\n'; }

int terminatorChar(const std::string& terminator) {
  if (terminator.size() == 1) return static_cast<unsigned char>(terminator[0]);
  if (terminator.empty()) return kNoChar;
  return kNeverMatches;
}

}  // namespace

namespace {

// The number reader appending to text. It works on the plot buffer directly, a run of number
// characters at a time, and counts the bytes it takes in one step per buffer.
std::string_view readNumberInto(Run& run, std::string& text) {
  PlotState& plot = run.plot;
  PlotSource& source = run.plotFile;
  plot.digitsRead = false;
  std::string_view bytes = source.buffered();
  if (bytes.empty()) failPastPlotEnd();
  for (;;) {
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    const char* p = begin;
    while (p != end) {
      const char* numberStart = p;
      while (p != end && isNumberChar(static_cast<unsigned char>(*p))) ++p;
      if (p != numberStart) {
        text.append(numberStart, p);
        plot.digitsRead = true;
        if (p == end) break;
      }
      int c = static_cast<unsigned char>(*p++);
      if (c == ' ' && !plot.digitsRead) continue;  // a leading blank is skipped
      size_t taken = static_cast<size_t>(p - begin);
      source.skip(taken);
      countPlotBytes(run, taken);
      // A separator, or a blank after the number, is consumed; anything else is handed back
      // for whoever reads at instruction level.
      plot.pushbackChar = isSeparator(c) || c == ' ' ? kNoChar : c;
      plot.lastNumberEnd = c;
      return text;
    }
    size_t taken = static_cast<size_t>(p - begin);
    source.skip(taken);
    countPlotBytes(run, taken);
    bytes = source.buffered();
    if (bytes.empty()) {
      plot.lastNumberEnd = kNoChar;
      return text;
    }
  }
}

}  // namespace

std::string_view readNumberText(Run& run) {
  run.numberText.clear();
  return readNumberInto(run, run.numberText);
}

std::string_view readNumberTextAfter(Run& run, char first) {
  run.numberText.assign(1, first);
  return readNumberInto(run, run.numberText);
}

std::string_view readMnemonicText(Run& run, int count) {
  std::string& text = run.mnemonicText;
  text.clear();
  const int terminator = terminatorChar(run.plot.labelTerminator);
  int taken = 0;
  for (;;) {
    int c = nextPlotChar(run);
    ++taken;
    if (c == terminator) return text;
    switch (c) {
      case kEtx:
      case '\n':
      case '\r':
      case ',':
      case ';':
      case kEsc:
        return text;
      case kNoChar:
        break;  // a rejected byte adds nothing but still counts
      default:
        text.push_back(static_cast<char>(c));
    }
    if (taken == count) return text;
    if (atPlotEnd(run)) return text;
  }
}

float readNumber(Run& run) { return singleValue(numberValue(readNumberText(run))); }

}  // namespace pentrace
