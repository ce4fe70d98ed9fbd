// Not built yet: replaced by its real implementation.
#include "control/file_names.h"
#include "control/errors.h"

namespace pentrace {
void takeCommandLine(Run&, std::string_view) { throw PentraceError{51}; }
void askPlotFileName(Run&) { throw PentraceError{51}; }
ScriptNameParts deriveScriptFileName(Run&) { throw PentraceError{51}; }
}  // namespace pentrace
