// Not built yet: replaced by its real implementation.
#include "interpreter/handlers.h"
#include "control/errors.h"

namespace pentrace {
void handlePA(Run&) { throw PentraceError{51}; }
void handlePR(Run&) { throw PentraceError{51}; }
void handlePD(Run&) { throw PentraceError{51}; }
void handlePU(Run&) { throw PentraceError{51}; }
void handleCoordinatePair(Run&, float, float) { throw PentraceError{51}; }
}  // namespace pentrace
