// Not built yet: replaced by its real implementation.
#include "control/dialogue.h"
#include "control/errors.h"

namespace pentrace {
void askLayer(Run&) { throw PentraceError{51}; }
void askScaleOrFit(Run&) { throw PentraceError{51}; }
void askAspectRatio(Run&) { throw PentraceError{51}; }
int16_t readIntegerAnswer(Run&) { throw PentraceError{51}; }
float readNumberAnswer(Run&) { throw PentraceError{51}; }
}  // namespace pentrace
