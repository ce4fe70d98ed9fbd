// The scan loop: mnemonics and single characters to the dispatcher, pairs to pen motion.
#pragma once

#include "control/run.h"

namespace pentrace {

// Reads the plot file from its current position to the end of its data.
void scanPlotFile(Run& run);

}  // namespace pentrace
