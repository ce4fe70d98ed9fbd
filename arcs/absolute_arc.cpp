// Not built yet: replaced by its real implementation.
#include "arcs/arcs.h"
#include "control/errors.h"

namespace pentrace {
void emitAbsoluteArc(Run&, float, float, float, float, float) { throw PentraceError{51}; }
}  // namespace pentrace
