// AA: an arc about an absolute centre from the current point. Neither the pen state nor the
// relative mode matters: the arc is written with the pen up as well, and the centre is absolute.
#include "arcs/arcs.h"
#include "interpreter/chord_angle.h"
#include "interpreter/handlers.h"
#include "reader/readers.h"

namespace pentrace {

void handleAA(Run& run) {
  const float cx = readNumber(run);
  const float cy = readNumber(run);
  const float sweep = readNumber(run);
  skipChordAngle(run);
  emitAbsoluteArc(run, run.plot.curX, run.plot.curY, cx, cy, sweep);
}

}  // namespace pentrace
