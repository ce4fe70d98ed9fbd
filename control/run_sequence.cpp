// Not built yet: replaced by its real implementation.
#include "control/run.h"
#include "control/errors.h"

namespace pentrace {

void endProgram(Run& run, int status) {
  run.plotFile.close();
  run.script.close();
  throw ProgramEnd{status};
}

int runProgram(Console&, FileSystem&, const std::string&) { return 1; }

}  // namespace pentrace
