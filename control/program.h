// The whole program behind main(): what the command line, the console and the files need.
#pragma once

#include <cstddef>
#include <string>

#include "base/console.h"
#include "base/files.h"

namespace pentrace {

// The program's fast paths (runs of plain pairs, short numbers, the instructions between
// them, point lines filled in place) are on; off, everything takes the general readers and
// forms, for comparing the two.
// Large plot files are converted in chunks on several cores (chunked); chunkSize, where not
// 0, makes chunks of about that size of any plot file, tried to its end however many must be
// done again: for comparing the two on small plots.
struct ConversionPaths {
  bool fast = true;
  bool chunked = true;
  size_t chunkSize = 0;
};

// Runs the whole program on a command line (the arguments joined by blanks); returns the
// exit status: 0 after a finished script, 1 on every other end.
int runProgram(Console& console, FileSystem& files, const std::string& commandLine,
               ConversionPaths paths = {});

}  // namespace pentrace
