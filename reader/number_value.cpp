// Not built yet: replaced by its real implementation.
#include "reader/number_value.h"
#include "control/errors.h"

namespace pentrace {
double numberValue(std::string_view) { throw PentraceError{51}; }
double numberValue(std::string_view, size_t&) { throw PentraceError{51}; }
}  // namespace pentrace
