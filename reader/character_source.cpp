// Not built yet: replaced by its real implementation.
#include "reader/character_source.h"
#include "control/errors.h"

namespace pentrace {
int nextPlotChar(Run&) { throw PentraceError{51}; }
int readRawPlotChar(Run&) { throw PentraceError{51}; }
bool atPlotEnd(Run&) { throw PentraceError{51}; }
}  // namespace pentrace
