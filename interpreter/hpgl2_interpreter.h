// The HP-GL/2 drawing mode (PENTRACE.DEF: HPGL2 not 0): its loop over the plot file, pulling
// one instruction at a time from its own reader, and the report of what it did not draw.
#pragma once

#include <cstdint>

#include "base/console.h"
#include "interpreter/hpgl2_state.h"
#include "interpreter/interpreter.h"

namespace pentrace {

struct Hpgl2Report {
  Hpgl2Counts counts;
  Hpgl2ReadCounts read;
  uint64_t pointsBeyondArea = 0;
};

// Carries out the plot file from its current position to the end of its data; the report
// tells what this pass skipped, cut or refused.
void interpretHpgl2Plot(Interpreter& in, Hpgl2Report& report);
// Each kind of thing skipped once, on a line of its own; nothing when all was drawn.
void showHpgl2Report(Console& console, const Hpgl2Report& report);

}  // namespace pentrace
