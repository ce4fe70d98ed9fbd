// The reader's record and the instruction it hands out. The interpreter pulls one instruction
// at a time with readInstruction; everything reading needs lives in the PlotReader.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/ascii.h"
#include "base/console.h"
#include "base/single.h"
#include "reader/plot_source.h"

namespace pentrace {

// A character as the readers pass it on: a byte 0 to 255, or kNoChar for the empty text
// that stands in for a rejected byte (and for an empty hand-back).
inline constexpr int kNoChar = -1;

// What reading carries from one instruction to the next: a part of the conversion's state
// (classic/conversion_state.h), compared and copied with it as a whole.
struct ReaderState {
  int pushbackChar = kNoChar;
  int lastNumberEnd = kNoChar;  // the byte that ended the last number; kNoChar at the end of data
  bool digitsRead = false;      // the last number token held number characters
  std::string labelTerminator = std::string(1, static_cast<char>(kEtx));
  Single charPosition;  // bytes taken from the plot file in this pass; stops at 2^24
  Single invalidCount;  // rejected plot bytes; never reset
  // A fitting pass: the reports of rejected bytes, of the terminator put back and of unknown
  // instructions are left out.
  bool quiet = false;

  bool operator==(const ReaderState&) const = default;
};

// The reader: its state, and the source and buffers it reads with.
struct PlotReader : ReaderState {
  explicit PlotReader(Console& console);
  // A reader whose source has a buffer of bufferSize bytes.
  PlotReader(Console& console, size_t bufferSize);
  // A reader on a plot text held in memory, for tests and benchmarks.
  PlotReader(Console& console, std::string text, bool characterDevice = false);

  Console& console;  // for the reports of rejected bytes and the end of data
  PlotSource source;
  std::string instructionText;  // the instruction being carried out
  std::string numberText;       // reused by the readers: no allocation per token
  std::string mnemonicText;
  // Runs of plain pairs and short integers read straight from the buffer; off only to compare
  // with the general readers.
  bool fastPaths = true;
};

// One step of the plot file: a coordinate pair, or an instruction text (a mnemonic, a single
// character, or the empty text of a rejected byte) held in reader.instructionText.
// readInstruction (reader/readers.h) hands it out.
struct Instruction {
  bool isPair = false;
  float x = 0;
  float y = 0;
};

}  // namespace pentrace
