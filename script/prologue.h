// The fixed commands at the start of every pass's script and at the end of a finished one.
#pragma once

#include "script/eagle_script.h"

namespace pentrace {

void writePrologue(EagleScript& script);
void writeEpilogue(EagleScript& script);

}  // namespace pentrace
