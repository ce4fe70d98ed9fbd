// The instruction handlers that the dispatch table names. Each reads its own parameters.
#pragma once

#include "classic/interpreter.h"

namespace pentrace {

// Pen motion and wires
void handlePA(Interpreter& in);
void handlePR(Interpreter& in);
void handlePD(Interpreter& in);
void handlePU(Interpreter& in);
void handleCoordinatePair(Interpreter& in, float x, float y);

// Labels and character size
void handleLB(Interpreter& in);
void handleDT(Interpreter& in);
void handleSR(Interpreter& in);

// Pen selection
void handleSP(Interpreter& in);

// Scaling, pen width, line type, ticks
void handleSC(Interpreter& in);
void handlePT(Interpreter& in);
void handleLT(Interpreter& in);
void handleTL(Interpreter& in);
void handleXT(Interpreter& in);
void handleYT(Interpreter& in);

// Circles and arcs
void handleCI(Interpreter& in);
void handleAA(Interpreter& in);

}  // namespace pentrace
