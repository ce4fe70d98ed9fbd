// One run of the converter: every record it works on and the two host seams. Procedures
// throughout the program take a Run& and work on its fields.
#pragma once

#include <string>
#include <string_view>

#include "base/console.h"
#include "base/files.h"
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
  std::string numberText;        // reused by the readers: no allocation per token
  std::string mnemonicText;
  // An option run: the answers instead of the keyboard (null: the keyboard), the settings
  // that serve when the current directory has no PENTRACE.DEF (empty: the file is required),
  // and settings records applied after the file's.
  Answers* answers = nullptr;
  RunReport report;
  std::string_view settingsWithoutFile;
  std::string settingsAfterFile;
};

// Closes every open file and ends the program with the given exit status (never returns).
[[noreturn]] void endProgram(Run& run, int status = 1);

// Runs the whole program on a command line (the arguments joined by blanks); returns the
// exit status: 0 after a finished script, 1 on every other end.
int runProgram(Console& console, FileSystem& files, const std::string& commandLine);
// The same on a run set up by the caller.
int runProgram(Run& run, const std::string& commandLine);

}  // namespace pentrace
