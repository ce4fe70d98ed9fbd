// The optional chord angle behind the last parameter of CI and AA.
#pragma once

#include "control/run.h"

namespace pentrace {

// Reads and discards one more number when the number just read was ended by a comma or a
// blank, so that the chord angle is not taken for a coordinate pair. Any other end (";", a
// line end, a letter handed back, the end of data) means no chord angle follows.
void skipChordAngle(Run& run);

}  // namespace pentrace
