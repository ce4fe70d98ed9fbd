// Large plot files of the HP-GL/2 mode in chunks on several cores, through the engine every
// mode shares (conversion/chunk_engine.h). The mode's part: a chunk starts after a pen-up move
// to a plain pair (hpgl2_chunk_places.h), its state is the Hpgl2ConversionState, and it goes
// back to the conversion in order where it reads a polygon buffer that it does not know (FP,
// EP outside polygon mode before it has started a polygon), and where the totals that bound
// curves and fills could have made the conversion in order draw otherwise. Outside polygon
// mode a chunk's state is compared without the buffer, which it never reads.
#pragma once

#include <cstddef>
#include <cstdint>

#include "conversion/chunk_engine.h"
#include "hpgl2/hpgl2_chunk_places.h"
#include "hpgl2/hpgl2_conversion_state.h"

namespace pentrace {

struct Hpgl2Chunks {
  using State = Hpgl2ConversionState;
  using Main = Hpgl2Pass;
  struct Base {};
  struct Findings {
    BoundRoom room;
    bool polygonKnown = false;  // in polygon mode at the start or later: the buffer is known
  };
  class Records;

  static constexpr bool kCtrlZIsData = true;
  static constexpr size_t kLookBack = 64;
  static constexpr size_t kPlaceReach = 4;  // a polygon of a few thousand points spans squares
  static_assert(kLookBack > kHpgl2LookBack);

  static State stateOf(const Main& pass) { return pentrace::stateOf(pass); }
  static Base baseOf(const Main&) { return {}; }
  static PlotSource& source(Main& pass) { return pass.reader.source(); }
  static ScriptWriter& writer(Main& pass) { return pass.script.writer; }
  static Console& console(Main& pass) { return pass.console; }
  static bool fastPaths(const Main& pass) { return pass.reader.fastPaths(); }
  static uint64_t enter(const PlotBytes& bytes, uint64_t from, uint64_t limit, State& entry,
                        const Base& base);
  static uint64_t placeToCut(const PlotBytes& bytes, uint64_t from, uint64_t limit);
  static bool takes(const State& entry, const State& whole, const State& exit,
                    const Findings& findings);
  static void carryOn(Main& pass, const State& whole, const State& exit, const Findings& findings);
};

extern template class ChunkEngine<Hpgl2Chunks>;
using Hpgl2ChunkedConversion = ChunkEngine<Hpgl2Chunks>;

}  // namespace pentrace
