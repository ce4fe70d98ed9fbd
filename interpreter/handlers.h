// The instruction handlers that the dispatch table names. Each reads its own parameters.
#pragma once

#include "control/run.h"

namespace pentrace {

// Pen motion and wires
void handlePA(Run& run);
void handlePR(Run& run);
void handlePD(Run& run);
void handlePU(Run& run);
void handleCoordinatePair(Run& run, float x, float y);

// Labels and character size
void handleLB(Run& run);
void handleDT(Run& run);
void handleSR(Run& run);

// Pen selection
void handleSP(Run& run);

// Scaling, pen width, line type, ticks
void handleSC(Run& run);
void handlePT(Run& run);
void handleLT(Run& run);
void handleTL(Run& run);
void handleXT(Run& run);
void handleYT(Run& run);

// Circles and arcs
void handleCI(Run& run);
void handleAA(Run& run);

}  // namespace pentrace
