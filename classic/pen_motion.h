// The absolute move of a coordinate pair, inline for the runs of pairs that most plot files
// are made of; every other pen motion is a handler (handlers.h).
#pragma once

#include "classic/eagle_forms.h"
#include "classic/handlers.h"
#include "classic/interpreter.h"

namespace pentrace {

// A pair in absolute mode: a pair that does not move the pen is dropped; a pen-down move
// writes a wire point.
inline void moveAbsolute(Interpreter& in, float x, float y) {
  PlotState& plot = in.plot;
  if (x == plot.prevX && y == plot.prevY) return;
  plot.curX = x;
  plot.curY = y;
  if (plot.penDown) writeAbsoluteWirePoint(in.script, plot.curX, plot.curY);
  plot.prevX = plot.curX;
  plot.prevY = plot.curY;
  widenExtents(plot);
}

// A pair of a run of plain pairs: the absolute move inline, a relative one by its handler.
// True: the run goes on.
inline bool movePlainPair(Interpreter& in, float x, float y) {
  if (in.plot.relativeMode) {
    handleCoordinatePair(in, x, y);
  } else {
    moveAbsolute(in, x, y);
  }
  return true;
}

}  // namespace pentrace
