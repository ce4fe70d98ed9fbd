// One run of the converter: every record it works on and the two host seams. Control's
// procedures take a Run& and hand each room below only the records it works on.
#pragma once

#include <string>
#include <string_view>

#include "base/console.h"
#include "base/files.h"
#include "classic/conversion_state.h"
#include "classic/interpreter.h"
#include "classic/plot_reader.h"
#include "control/program.h"
#include "control/run_state.h"
#include "conversion/conversion_plan.h"
#include "conversion/plot_state.h"
#include "hpgl2/hpgl2_interpreter.h"
#include "script/eagle_script.h"

namespace pentrace {

struct Run {
  Run(Console& console, FileSystem& files) : console(console), files(files), reader(console) {}

  Console& console;
  FileSystem& files;
  Settings settings;
  RunState state;
  ConversionPlan plan;  // decided whole for each plot file after its questions (decidePlan)
  PlotReader reader;
  PlotState plot;
  ScaleChoice scale;
  EagleScript script;
  std::string plotFilePath;    // where the plot file was actually found
  std::string scriptFilePath;  // where the script was created
  // What the console showed, kept for a run without a screen.
  RunReport report;
  PlotReport plotReport;
  Hpgl2Report hpgl2Report;  // what the HP-GL/2 mode's last pass did not draw
  // An option run: the answers instead of the keyboard (null: the keyboard), the settings
  // that serve when the current directory has no PENTRACE.DEF (empty: the file is required),
  // and what the options set over the file's values.
  Answers* answers = nullptr;
  std::string_view settingsWithoutFile;
  SettingsOverride overrides;
  // An option run names the script after the plot's whole name (see scriptNameOfPlot).
  bool optionScriptNames = false;
  Placement placement;
  ConversionState placedPassStart;  // where the pass that measured for the placement began
  ConversionPaths paths;

  // The records the interpreter's handlers work on.
  Interpreter interpreter() {
    return {reader, plot, scale, script, console, state.plotFileName, plotReport};
  }
};

// The script's path: where the plot file was found, under the file part of its derived name.
std::string scriptPath(const Run& run);

// Closes every open file; returns the exit status, 1 when the script could not be closed.
int closeAtProgramEnd(Run& run, int status);
// Closes every open file and ends the program with the given exit status (never returns).
[[noreturn]] void endProgram(Run& run, int status = 1);

// The whole program (see control/program.h) on a run set up by the caller.
int runProgram(Run& run, const std::string& commandLine);

}  // namespace pentrace
