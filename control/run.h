// One run of the converter: every record it works on and the two host seams. Procedures
// throughout the program take a Run& and work on its fields.
#pragma once

#include <string>

#include "control/console.h"
#include "control/files.h"
#include "control/run_state.h"
#include "interpreter/plot_state.h"
#include "reader/plot_source.h"
#include "script/script_writer.h"

namespace pentrace {

struct Run {
  Run(Console& console, FileSystem& files) : console(console), files(files) {}

  Console& console;
  FileSystem& files;
  Settings settings;
  RunState state;
  PlotState plot;
  PlotSource plotFile;
  ScriptWriter script;
  std::string plotFilePath;      // where the plot file was actually found
  std::string scriptFilePath;    // where the script was created
  std::string numberText;        // reused by the readers: no allocation per token
  std::string mnemonicText;
};

// Closes every open file and ends the program with the given exit status (never returns).
[[noreturn]] void endProgram(Run& run, int status = 1);

// Runs the whole program on a command line (the arguments joined by blanks); returns the
// exit status: 0 after a finished script, 1 on every other end.
int runProgram(Console& console, FileSystem& files, const std::string& commandLine);

}  // namespace pentrace
