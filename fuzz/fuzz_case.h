// One fuzz input as a whole run in memory: its split into settings file, typed answers and
// plot file, the directory it runs in, the rules every run keeps, and what a run left, so
// that the fuzz target and the differential test run inputs the same way.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "support/fakes.h"

namespace pentrace::testing {

struct FuzzInput {
  std::string settings;
  std::string answers;
  std::string plot;
};

// The input split at the separator "\n-8<-\n", a first line "#HPGL2" taken off as the
// drawing mode's switch (see fuzz/README.md).
FuzzInput splitFuzzInput(std::string_view data);

// The input in the other mode: in the HP-GL/2 drawing mode where it ran in the classic
// conversion, and the other way round.
FuzzInput inTheOtherMode(const FuzzInput& input);

// The ways of converting that must give the same bytes.
struct RunVariant {
  bool backgroundWriting = false;  // the script written by a thread of its own
  bool generalPaths = false;       // no fast path of the readers and the point lines
  size_t chunkSize = 0;            // converted in chunks of about this size; 0: in order
};

struct FuzzOutcome {
  // Writes of the script fail: in the background such a failure shows a block or two later
  // in the conversion than when written at once, so the two are not compared.
  bool writesFail = false;
  int status = 0;
  std::string transcript;
  MemoryFileSystem files;
};

FuzzOutcome runFuzzInput(const FuzzInput& input, RunVariant variant = {});

// The rule of a whole run that the outcome breaks, or nullptr.
const char* brokenRule(const FuzzInput& input, FuzzOutcome& outcome);

// Where two outcomes differ ("" when they do not): status, console text or a file.
std::string outcomeDifference(const FuzzOutcome& a, const FuzzOutcome& b);

}  // namespace pentrace::testing
