// Not built yet: replaced by its real implementation.
#include "control/listing.h"
#include "control/errors.h"

namespace pentrace {
bool matchesListPattern(std::string_view, std::string_view) { throw PentraceError{51}; }
void listNames(Run&, std::string_view) { throw PentraceError{51}; }
}  // namespace pentrace
