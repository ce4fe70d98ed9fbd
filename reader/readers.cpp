// Not built yet: replaced by its real implementation.
#include "reader/readers.h"
#include "control/errors.h"

namespace pentrace {
std::string_view readNumberText(Run&) { throw PentraceError{51}; }
std::string_view readMnemonicText(Run&, int) { throw PentraceError{51}; }
}  // namespace pentrace
