// The interpreter's loop: it pulls one instruction at a time from the reader and carries it out.
#pragma once

#include "classic/interpreter.h"
#include "conversion/conversion_plan.h"

namespace pentrace {

struct ChunkStats;

// Carries out the plot file from its current position to the end of its data, in chunks on
// several cores where the plan asks for them (stats, where given, counts them).
PassResult interpretPlotFile(Interpreter& in, const ConversionPlan& plan = {},
                             ChunkStats* stats = nullptr);

}  // namespace pentrace
