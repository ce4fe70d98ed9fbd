// Not built yet: replaced by its real implementation.
#include "interpreter/handlers.h"
#include "control/errors.h"

namespace pentrace {
void handleSP(Run&) { throw PentraceError{51}; }
}  // namespace pentrace
