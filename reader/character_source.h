// The gate through which the readers take the plot file, one character at a time.
#pragma once

#include "control/run.h"

namespace pentrace {

// The hand-back first; otherwise the next byte after its checks: ETX as a blank, a rejected
// byte as kNoChar (reported and counted in reporting mode). Ctrl-Z from a character device
// and the 21st rejected byte end the run. A read after the end of data fails with code 62.
int nextPlotChar(Run& run);
// The next byte with no hand-back, check or report; fails with code 62 at the end of data.
int readRawPlotChar(Run& run);
// True when the plot data have ended; consumes nothing.
bool atPlotEnd(Run& run);

}  // namespace pentrace
