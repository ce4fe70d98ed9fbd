// Not built yet: replaced by its real implementation.
#include "interpreter/handlers.h"
#include "control/errors.h"

namespace pentrace {
void handleLB(Run&) { throw PentraceError{51}; }
void handleDT(Run&) { throw PentraceError{51}; }
void handleSR(Run&) { throw PentraceError{51}; }
}  // namespace pentrace
