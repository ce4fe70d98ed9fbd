// The preview picture: beside a finished script when PENTRACE.DEF asks for it (PREVIEW not
// 0), and for a script named on the command line (pentrace --preview FILE.SCR).
#pragma once

#include <string>

#include "base/console.h"
#include "base/files.h"
#include "control/run.h"

namespace pentrace {

// After the script is closed: writes <base>.SVG beside it and names it on the console. A
// failing preview is reported on the console; the finished script stays a success.
void previewAfterScript(Run& run);

// Draws the script at scriptPath into <base>.SVG beside it without converting anything;
// returns the exit status (0 when the picture was written).
int previewCommand(Console& console, FileSystem& files, const std::string& scriptPath);

}  // namespace pentrace
