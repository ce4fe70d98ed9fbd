// pentrace --check FILE.SCR: a script read as the preview reads it, and each place EAGLE
// would refuse or misread listed on standard error with its line.
#pragma once

#include <string>

#include "base/files.h"
#include "control/option_run.h"

namespace pentrace {

// Lists the findings of the script at path ("BOARD.SCR:12: ..."), then, unless quiet, how
// many there were; a script that cannot be read is one error line. True when the script was
// read and nothing was found.
bool checkForOptions(FileSystem& files, const std::string& path, float eagleVersion, bool quiet,
                     const MessageSink& messages);

}  // namespace pentrace
