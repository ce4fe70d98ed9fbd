// pentrace: converts an HPGL plot file into an EAGLE command script.
#include <string>
#include <string_view>

#include "base/console.h"
#include "base/posix_console.h"
#include "base/posix_files.h"
#include "control/program.h"

namespace {

constexpr std::string_view kUsage =
    "usage: pentrace [PLOTFILE]\n"
    "       pentrace --help | --version\n"
    "\n"
    "Converts an HPGL plot file into an EAGLE script (.SCR) beside it. Settings come from\n"
    "PENTRACE.DEF in the current directory; the questions are answered at the keyboard or\n"
    "from standard input (ENTER, or the end of input, takes the default).\n"
    "Exit status: 0 when a complete script was written, 1 otherwise.\n";

}  // namespace

int main(int argc, char** argv) {
  pentrace::PosixConsoleDevice device;
  if (argc == 2) {
    std::string_view only = argv[1];
    if (only == "--help") {
      device.write(kUsage);
      return 0;
    }
    if (only == "--version") {
      device.write("pentrace " PENTRACE_VERSION "\n");
      return 0;
    }
  }
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  pentrace::Console console(device);
  pentrace::PosixFileSystem files;
  return pentrace::runProgram(console, files, commandLine);
}
