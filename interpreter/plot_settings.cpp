// Not built yet: replaced by its real implementation.
#include "interpreter/handlers.h"
#include "control/errors.h"

namespace pentrace {
void handleSC(Run&) { throw PentraceError{51}; }
void handlePT(Run&) { throw PentraceError{51}; }
void handleLT(Run&) { throw PentraceError{51}; }
void handleTL(Run&) { throw PentraceError{51}; }
void handleXT(Run&) { throw PentraceError{51}; }
void handleYT(Run&) { throw PentraceError{51}; }
}  // namespace pentrace
