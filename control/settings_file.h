// PENTRACE.DEF: plotter resolution, the defaults of the questions and a few switches.
#pragma once

#include "control/run.h"

namespace pentrace {

inline constexpr const char* kSettingsFileName = "PENTRACE.DEF";

// Sets openFileName, opens PENTRACE.DEF in the current directory, applies every record and
// closes it. Failures (a missing file, a read past its end, an overflowing value) throw.
void readSettingsFile(Run& run);

}  // namespace pentrace
