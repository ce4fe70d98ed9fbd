// Not built yet: replaced by its real implementation.
#include "control/settings_file.h"
#include "control/errors.h"

namespace pentrace {
void readSettingsFile(Run&) { throw PentraceError{51}; }
}  // namespace pentrace
