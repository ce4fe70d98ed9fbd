#include "interpreter/chord_angle.h"

#include "reader/character_source.h"
#include "reader/readers.h"

namespace pentrace {

void skipChordAngle(Run& run) {
  const int end = run.plot.lastNumberEnd;
  if (end != ',' && end != ' ') return;
  // A comma as the very last byte announces a chord angle that never came; reading on would
  // only fail past the end and lose the instruction's common exit.
  if (atPlotEnd(run)) return;
  readNumberText(run);  // the value plays no part in the drawing: not even converted
}

}  // namespace pentrace
