// The real program as a child process in a directory of its own, with its standard
// descriptors chosen by the test, and what a test needs to watch it from outside.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace pentrace::testing {

inline constexpr int kNullDevice = -2;

struct ChildStdio {
  int in = -1;   // standard input; -1: /dev/null
  int out = -1;  // standard output; -1: the file "console" in the directory; or kNullDevice
  int err = -1;  // standard error; -1: the test's own
  std::vector<int> closed = {};  // descriptors closed when the program starts
};

// Starts the program in dir with args, as from an interactive shell: default signal actions,
// nothing blocked, no descriptor of the test but the ones given, NO_COLOR not set. The one
// way the tests start the real program.
pid_t startProgram(const std::filesystem::path& dir, const std::vector<std::string>& args,
                   const ChildStdio& stdio = {});

struct ChildEnd {
  int status = -1;         // the wait status; -1 when it did not end in time (then killed)
  long peakKilobytes = 0;  // the child's peak resident memory
};

// Waits up to limit for the program to end; a program still running then is killed.
ChildEnd waitForProgram(pid_t pid, std::chrono::seconds limit = std::chrono::seconds(60));

// The exit status as a shell reports it: the program's own, or 128 + the signal that ended it.
int shellStatus(const ChildEnd& end);

// Polls until done() holds or the program has ended or limit has passed; done()'s last value.
bool waitUntil(pid_t pid, const std::function<bool()>& done,
               std::chrono::seconds limit = std::chrono::seconds(60));

// Writes all of data to a pipe or file descriptor; false where a write fails.
bool writeAll(int fd, const std::string& data);

struct ProgramOutcome {
  int status = -1;  // the exit status, 128 + n for signal n, -1 when it had to be killed
  std::string out;  // what reached standard output
  std::string err;  // what reached standard error
  long peakKilobytes = 0;
};

// The program in dir with args, as `printf INPUT | pentrace ARGS > out 2> err` runs it: input
// fed through a pipe, standard output and error files beside dir. A program still running
// after ten seconds is killed: it waits for something that never comes.
ProgramOutcome runProgramIn(const std::filesystem::path& dir, const std::vector<std::string>& args,
                            const std::string& input = "");

// Names in dir that start with prefix.
std::vector<std::string> namesStartingWith(const std::filesystem::path& dir,
                                           const std::string& prefix);

// A drawing of lines short pen-down polylines: the default makes some 2.5 MB, converted in
// order; from 4 MB on the conversion goes in chunks on several cores.
std::string generatedPlot(int lines = 60'000);

// A fresh directory under /tmp, removed with everything in it at the end of the test.
struct ScratchDirectory {
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  std::filesystem::path path;
};

}  // namespace pentrace::testing
