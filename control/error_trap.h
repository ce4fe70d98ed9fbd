// The one error trap: every failure after start-up ends here, with its code.
#pragma once

#include "control/run.h"

namespace pentrace {

// Where the run goes on after a failure.
enum class Continuation { FileNameStep, Finish };

// Shows the failure and decides where the run continues; ends the program itself (through
// ProgramEnd) where the failure leaves nothing to continue.
Continuation handleError(Run& run, int code);

}  // namespace pentrace
