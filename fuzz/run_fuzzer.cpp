// A whole run of the converter in memory, driven by one input of arbitrary bytes.
//
// An input whose first line is "#HPGL2" runs in the HP-GL/2 drawing mode (the line is taken
// off, and PENTRACE.DEF gets the record HPGL2 1 at its end). The rest is split at the
// separator "\n-8<-\n":
//   no separator   the plot file; PENTRACE.DEF is a good fixed one, no answers are typed
//   one            typed answers, separator, plot file
//   two            PENTRACE.DEF, separator, typed answers, separator, plot file
// Within PENTRACE.DEF marker lines (ignored by the settings reader, having no blank) vary
// the run: "#FIFO" reads the plot file like a pipe (a Ctrl-Z is data); "#ASK" leaves the
// command line empty, so that the first typed line names the plot file; "#FULL" makes every
// write of BOARD.SCR fail as on a full disk, "#READONLY" and "#NOACCESS" its creation as in a
// write-protected or a forbidden directory. Beside the two files the directory holds a copy
// of the plot under the short name of a long one, PROGRA~1.PLT, and a subdirectory.
//
// Every run must end by itself with status 0 or 1, leave the files it was given unchanged,
// create nothing but scripts and their pictures (PREVIEW), and a status 0 must mean a
// finished script. The same input run by the general paths only, in chunks of a few bytes on
// several cores, and with the script written by a thread of its own (where the script's
// writes succeed), must leave the same bytes everywhere; so must the same input in the other
// mode, in order and in chunks. A broken rule aborts with a message.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_case.h"

namespace {

[[noreturn]] void broken(const char* rule, int status) {
  std::fprintf(stderr, "pentrace fuzz: %s (exit status %d)\n", rule, status);
  std::abort();
}

void compare(const pentrace::testing::FuzzOutcome& fast,
             const pentrace::testing::FuzzOutcome& other, const char* way) {
  std::string difference = pentrace::testing::outcomeDifference(fast, other);
  if (difference.empty()) return;
  std::fprintf(stderr, "pentrace fuzz: %s differ: %s\n", way, difference.c_str());
  broken("the ways of converting differ", fast.status);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pentrace::testing;
  FuzzInput input = splitFuzzInput(std::string_view(reinterpret_cast<const char*>(data), size));
  FuzzOutcome outcome = runFuzzInput(input);
  if (const char* rule = brokenRule(input, outcome)) broken(rule, outcome.status);

  compare(outcome, runFuzzInput(input, {.generalPaths = true}), "the general paths");
  compare(outcome, runFuzzInput(input, {.chunkSize = 37}), "chunks");
  if (!outcome.writesFail) {
    compare(outcome, runFuzzInput(input, {.backgroundWriting = true}), "writing in the background");
    compare(outcome, runFuzzInput(input, {.backgroundWriting = true, .chunkSize = 700}),
            "chunks written in the background");
  }
  // The other mode's chunks, too, against its conversion in order.
  const FuzzInput other = inTheOtherMode(input);
  FuzzOutcome otherOutcome = runFuzzInput(other);
  compare(otherOutcome, runFuzzInput(other, {.chunkSize = 37}), "chunks in the other mode");
  return 0;
}
