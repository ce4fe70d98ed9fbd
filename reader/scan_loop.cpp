// The scan loop: one decision per character taken at instruction level.
#include "reader/scan_loop.h"

#include "interpreter/dispatch.h"
#include "interpreter/handlers.h"
#include "reader/character_source.h"
#include "reader/readers.h"

namespace pentrace {
namespace {

// Room for the tokens of ordinary plot files, so that the per-byte path does not allocate.
constexpr size_t kTokenRoom = 256;

void readCoordinatePair(Run& run, char first) {
  // The pair's first character was taken at instruction level; the number is that character
  // followed by the rest of its token.
  float x = readNumberAfter(run, first);
  float y = readNumber(run);
  handleCoordinatePair(run, x, y);
}

}  // namespace

void scanPlotFile(Run& run) {
  std::string& instruction = run.state.instructionText;
  run.numberText.reserve(kTokenRoom);
  run.mnemonicText.reserve(kTokenRoom);
  instruction.reserve(kTokenRoom);
  do {
    int c = nextPlotChar(run);
    instruction.clear();
    if (c != kNoChar) instruction.push_back(static_cast<char>(c));
    switch (c) {
      // clang-format off
      case 'A': case 'B': case 'C': case 'D': case 'E': case 'F': case 'G':
      case 'H': case 'I': case 'J': case 'K': case 'L': case 'M': case 'N':
      case 'O': case 'P': case 'Q': case 'R': case 'S': case 'T': case 'U':
      case 'V': case 'W': case 'X': case 'Y': case 'Z':
        // clang-format on
        if (int second = readMnemonicChar(run); second != kNoChar) {
          instruction.push_back(static_cast<char>(second));
        }
        executeInstruction(run, instruction);
        break;
      // clang-format off
      case '0': case '1': case '2': case '3': case '4':
      case '5': case '6': case '7': case '8': case '9':
      case '-':
        // clang-format on
        readCoordinatePair(run, static_cast<char>(c));
        break;
      default:
        executeInstruction(run, instruction);
    }
  } while (!atPlotEnd(run));
}

}  // namespace pentrace
