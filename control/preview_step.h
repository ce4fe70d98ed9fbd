// The preview picture: beside a finished script when PENTRACE.DEF asks for it (PREVIEW not
// 0), and in an option run with --preview, where a script named in place of a plot
// (pentrace --preview FILE.SCR) is drawn without converting anything.
#pragma once

#include <functional>
#include <string>

#include "base/files.h"
#include "control/run.h"

namespace pentrace {

// After the script is closed: writes <base>.SVG beside it and names it on the console. A
// failing preview is reported on the console; the finished script stays a success. An
// option run leaves its preview to previewForOptions.
void previewAfterScript(Run& run);

// Receives each line of an option run's preview: error lines are marked.
using PreviewMessages = std::function<void(bool error, const std::string& line)>;

// Draws the script at scriptPath into <base>.SVG beside it, never over plotPath (empty: no
// plot); one line for the picture, one per kind of warning, or one for the failure. True
// when the picture was written.
bool previewForOptions(FileSystem& files, const std::string& scriptPath,
                       const std::string& plotPath, const PreviewMessages& say);

// True for a name that --preview draws instead of converting: a script (".SCR", any case).
bool namesScript(const std::string& name);

}  // namespace pentrace
