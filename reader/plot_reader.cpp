// Instruction level: one decision per character taken there.
#include "reader/plot_reader.h"

#include "reader/character_source.h"
#include "reader/readers.h"

namespace pentrace {
namespace {

// Room for the tokens of ordinary plot files, so that the per-byte path does not allocate.
constexpr size_t kTokenRoom = 256;

}  // namespace

PlotReader::PlotReader(Console& console) : console(console) {
  numberText.reserve(kTokenRoom);
  mnemonicText.reserve(kTokenRoom);
  instructionText.reserve(kTokenRoom);
}

PlotReader::PlotReader(Console& console, std::string text, bool characterDevice)
    : PlotReader(console) {
  source.open(std::make_unique<TextInput>(std::move(text), characterDevice));
}

Instruction readInstruction(PlotReader& reader) {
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
