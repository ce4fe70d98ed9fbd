// The fixed commands at the start of every pass's script and at the end of a finished one.
#pragma once

#include "control/run.h"

namespace pentrace {

void writePrologue(Run& run);
void writeEpilogue(Run& run);

}  // namespace pentrace
