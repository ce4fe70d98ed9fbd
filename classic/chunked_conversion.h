// Large plot files of the classic conversion in chunks on several cores, through the engine
// every mode shares (conversion/chunk_engine.h). The classic part: a chunk starts before a
// "PU" after a pen-down line (chunk_places.h), its state is the ConversionState, and it is
// converted in order where it rejects a byte, meets an unknown instruction, ends the run or
// holds one that must run in order (the instruction table says which).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "classic/chunk_places.h"
#include "classic/conversion_state.h"
#include "classic/interpreter.h"
#include "conversion/chunk_engine.h"

namespace pentrace {

struct ClassicChunks {
  using State = ConversionState;
  using Main = Interpreter;
  struct Base {
    float charPosition = 0;  // of the reader where the round began
  };
  struct Findings {};
  class Records;

  static constexpr bool kCtrlZIsData = false;
  static constexpr size_t kLookBack = pentrace::kLookBack;
  static constexpr size_t kPlaceReach = 1;  // board plots have places in every square

  static State stateOf(const Main& in) { return pentrace::stateOf(in); }
  static Base baseOf(const Main& in) { return {in.reader.charPosition}; }
  static PlotSource& source(Main& in) { return in.reader.source; }
  static ScriptWriter& writer(Main& in) { return in.script.writer; }
  static Console& console(Main& in) { return in.console; }
  static bool fastPaths(const Main& in) { return in.reader.fastPaths; }
  static uint64_t enter(const PlotBytes& bytes, uint64_t from, uint64_t limit, State& entry,
                        const Base& base);
  static uint64_t placeToCut(const PlotBytes& bytes, uint64_t from, uint64_t limit);
  static bool takes(const State& entry, const State& whole, const State&, const Findings&) {
    return sameButSums(entry, whole);
  }
  // The chunk's state carried on, its sums added to the conversion's.
  static void carryOn(Main& in, const State& whole, const State& exit, const Findings&);
};

extern template class ChunkEngine<ClassicChunks>;
using ChunkedConversion = ChunkEngine<ClassicChunks>;

}  // namespace pentrace
