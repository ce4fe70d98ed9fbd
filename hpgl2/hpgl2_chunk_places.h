// Where the chunks of a large plot of the HP-GL/2 mode may be cut: just after a pen-up move to
// one plain pair, "PUx,y;" or "PU;PA x,y;". There the pen is up at that pair (in absolute
// moves), no wire is open and the reader stands between instructions, whatever came before.
// Whether a place qualifies depends on the plot's bytes alone (and on where the round of
// chunks began), so the chunk that ends there and the one that starts there find the same
// places. Bytes that only look like such a move (in a label, in PE data) make a wrong guess
// of the state, which the chunk's comparison finds.
#pragma once

#include <cstddef>
#include <cstdint>

#include "arcs/arc_geometry.h"
#include "conversion/plot_bytes.h"

namespace pentrace {

// The most bytes of a pen-up move read back from a place to cut at.
inline constexpr size_t kHpgl2LookBack = 40;

struct Hpgl2Cut {
  PlotPoint pair;             // where the move goes, in plot coordinates
  bool setsAbsolute = false;  // PA: the pair is absolute whatever came before
};

// The first place in [from, limit) after a pen-up move that lies wholly after base; cut gets
// the move. npos where there is none among the bytes held.
uint64_t hpgl2PlaceToCut(const PlotBytes& bytes, uint64_t from, uint64_t limit, Hpgl2Cut& cut);

}  // namespace pentrace
