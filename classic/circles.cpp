// CI and AA: a full circle about the previous point, and an arc about an absolute centre.
#include "classic/arcs.h"
#include "classic/handlers.h"
#include "classic/readers.h"

namespace pentrace {

void handleCI(Interpreter& in) {
  PlotState& plot = in.plot;
  const float r = readNumber(in.reader);
  // The previous point stays the centre, so circles without a move between them are concentric.
  const float cx = plot.prevX;
  const float cy = plot.prevY;
  plot.curX = static_cast<float>(static_cast<double>(cx) + r);
  plot.curY = cy;
  writeCircle(in.script, cx, cy, plot.curX, plot.curY);
  skipChordAngle(in.reader);
}

// The arc starts at the current point. Neither the pen state nor the relative mode matters:
// the arc is written with the pen up as well, and the centre is absolute.
void handleAA(Interpreter& in) {
  const float cx = readNumber(in.reader);
  const float cy = readNumber(in.reader);
  const float sweep = readNumber(in.reader);
  skipChordAngle(in.reader);
  PlotState& plot = in.plot;
  const PlotPoint previous = emitAbsoluteArc(in.script, plot.curX, plot.curY, cx, cy, sweep);
  plot.prevX = previous.x;
  plot.prevY = previous.y;
}

}  // namespace pentrace
