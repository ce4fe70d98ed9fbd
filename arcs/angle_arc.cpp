// Not built yet: replaced by its real implementation.
#include "arcs/arcs.h"
#include "control/errors.h"

namespace pentrace {
void emitArcByAngle(Run&, float, float, float, float, float, int16_t) { throw PentraceError{51}; }
void writeAngleArc(Run&, float, int16_t, float, float, float, float, float) { throw PentraceError{51}; }
}  // namespace pentrace
