// The interpreter's loop: it pulls one instruction at a time from the reader and carries it out.
#pragma once

#include "interpreter/interpreter.h"

namespace pentrace {

// Carries out the plot file from its current position to the end of its data.
void interpretPlotFile(Interpreter& in);

}  // namespace pentrace
