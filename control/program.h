// The whole program behind main(): what the command line, the console and the files need.
#pragma once

#include <string>

#include "base/console.h"
#include "base/files.h"

namespace pentrace {

// The program's fast paths (runs of plain pairs, short numbers, the instructions between
// them, point lines filled in place) are on; off, everything takes the general readers and
// forms, for comparing the two.
struct ConversionPaths {
  bool fast = true;
};

// Runs the whole program on a command line (the arguments joined by blanks); returns the
// exit status: 0 after a finished script, 1 on every other end.
int runProgram(Console& console, FileSystem& files, const std::string& commandLine,
               ConversionPaths paths = {});

}  // namespace pentrace
