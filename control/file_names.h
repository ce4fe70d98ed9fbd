// The plot-file name (command line or question) and the script name derived from it.
#pragma once

#include <string>
#include <string_view>

#include "control/run.h"

namespace pentrace {

// plotFileName from the command line: leading blanks removed, a to z in capitals.
void takeCommandLine(Run& run, std::string_view commandLine);
// The echo of a given name, or the hint lines and the question when plotFileName is empty.
void askPlotFileName(Run& run);

struct ScriptNameParts {
  std::string dir;
  std::string base;
  std::string ext;
};
// Splits plotFileName and sets scriptFileName; "\" and "/" both separate directories.
ScriptNameParts deriveScriptFileName(Run& run);

// An option run's script name: the plot's own file name (the last part of its path) with its
// extension replaced by ".SCR", or ".scr" where the extension has no capital letter; a name
// without an extension keeps its whole name and its own letters decide.
std::string scriptNameOfPlot(std::string_view plotPath);

}  // namespace pentrace
