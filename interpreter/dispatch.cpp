// Not built yet: replaced by its real implementation.
#include "interpreter/dispatch.h"
#include "control/errors.h"

namespace pentrace {
void executeInstruction(Run&, std::string_view) { throw PentraceError{51}; }
}  // namespace pentrace
