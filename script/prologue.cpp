// Not built yet: replaced by its real implementation.
#include "script/prologue.h"
#include "control/errors.h"

namespace pentrace {
void writePrologue(Run&) { throw PentraceError{51}; }
void writeEpilogue(Run&) { throw PentraceError{51}; }
}  // namespace pentrace
