// Not built yet: replaced by its real implementation.
#include "reader/scan_loop.h"
#include "control/errors.h"

namespace pentrace {
void scanPlotFile(Run&) { throw PentraceError{51}; }
}  // namespace pentrace
