// A large script drawn on several cores: cut at line ends into parts, each part read and
// formatted into a buffer of its own by a worker, the buffers put into the picture in their
// order. A worker guesses where reading stands at its part's start by reading a stretch
// before it on from the last state known for sure; the picture's thread checks the guess
// against the state the parts before really end in, and reads a part itself, in order, where
// they differ. The picture's bytes are those of reading the script in one go.
#pragma once

#include <cstdint>

#include "base/files.h"
#include "preview/script_reader.h"
#include "preview/svg_writer.h"

namespace pentrace {

struct PartPlan {
  uint64_t smallest = 8 << 20;        // a smaller script is read in one thread
  uint64_t partSize = 1 << 18;        // bytes of script per part at most, cut at the next line end
  uint64_t picturePerPart = 3 << 17;  // bytes of SVG a part should make, as the first goes
  uint64_t lookBack = 1 << 16;        // read before a part to guess its state
  unsigned workers = 0;               // 0: one fewer than the host's cores, at most 15
};

// Draws the whole script into writer and returns true, or returns false having read and
// drawn nothing where the plan reads it in one thread: a small script, a file that cannot be
// read at places (a pipe), a host of one or two cores.
bool drawInParts(InputFile& script, SvgWriter& writer, ScriptWarnings& warnings,
                 const PartPlan& plan);

}  // namespace pentrace
