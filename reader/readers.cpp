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

std::string_view readNumberText(Run& run) {
  PlotState& plot = run.plot;
  std::string& text = run.numberText;
  text.clear();
  plot.digitsRead = false;
  for (;;) {
    int c = readRawPlotChar(run);
    if (isNumberChar(c)) {
      text.push_back(static_cast<char>(c));
      plot.digitsRead = true;
    } else if (isSeparator(c) || (c == ' ' && plot.digitsRead)) {
      plot.pushbackChar = kNoChar;
      plot.lastNumberEnd = c;
      return text;
    } else if (c != ' ') {
      // Not part of a number: whoever reads at instruction level sees it next.
      plot.pushbackChar = c;
      plot.lastNumberEnd = c;
      return text;
    }
    if (atPlotEnd(run)) {
      plot.lastNumberEnd = kNoChar;
      return text;
    }
  }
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
