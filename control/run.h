// One run of the converter: every record it works on and the two host seams. Control's
// procedures take a Run& and hand each room below only the records it works on.
#pragma once

#include <string>

#include "base/console.h"
#include "base/files.h"
#include "control/run_state.h"
#include "interpreter/interpreter.h"
#include "interpreter/plot_state.h"
#include "reader/plot_reader.h"
#include "script/eagle_script.h"

namespace pentrace {

struct Run {
  Run(Console& console, FileSystem& files) : console(console), files(files), reader(console) {}

  Console& console;
  FileSystem& files;
  Settings settings;
  RunState state;
  PlotReader reader;
  PlotState plot;
  ScaleChoice scale;
  EagleScript script;
  std::string plotFilePath;  // where the plot file was actually found

  // The records the interpreter's handlers work on.
  Interpreter interpreter() { return {reader, plot, scale, script, console, state.plotFileName}; }
};

// Closes every open file; returns the exit status, 1 when the script could not be closed.
int closeAtProgramEnd(Run& run, int status);
// Closes every open file and ends the program with the given exit status (never returns).
[[noreturn]] void endProgram(Run& run, int status = 1);

}  // namespace pentrace
