// pentrace: converts an HPGL plot file into an EAGLE command script.
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/console.h"
#include "base/posix_console.h"
#include "base/posix_files.h"
#include "base/posix_process.h"
#include "base/visible_text.h"
#include "control/option_run.h"
#include "control/options.h"
#include "control/program.h"

namespace {

// The part of the help before the option lines; those come from optionList(), and kUsageEnd closes
// the text.
constexpr std::string_view kUsage =
    "usage: pentrace [PLOTFILE]\n"
    "       pentrace [OPTION]... PLOTFILE...\n"
    "\n"
    "Converts an HPGL plot file into an EAGLE script (.SCR) beside it.\n"
    "\n"
    "Without options the questions (layer of pen 1, scale or fit, aspect ratio) are answered\n"
    "at the keyboard or from standard input (ENTER, or the end of input, takes the default);\n"
    "the arguments are joined into one plot name. Settings come from PENTRACE.DEF in the\n"
    "current directory.\n"
    "\n"
    "With options each PLOTFILE is converted in turn without a question: an option answers\n"
    "its question, the others take their defaults. PENTRACE.DEF is read when it is in the\n"
    "current directory; otherwise built-in settings serve, which draw the plot as an HP-GL/2\n"
    "plotter does. Each script is named after its plot (board.plt gives board.scr). A\n"
    "PLOTFILE of - is standard input (its script goes to standard output); -- ends the\n"
    "options. Messages go to standard error.\n"
    "\n"
    "Options:\n";

constexpr std::string_view kUsageEnd =
    "\n"
    "Exit status: 0 when every plot became a complete script, 1 otherwise, 2 for a usage\n"
    "error.\n";

// write may take only part of the text, so each round drops the bytes taken and offers the rest:
// 10 bytes of which 4 went out leave 6 for the next round. A return of 0 or less ends the loop,
// and the remainder is dropped without a report.
void writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n <= 0) return;
    text.remove_prefix(static_cast<size_t>(n));
  }
}

// Names in the lines are the operator's bytes: none may reach a terminal as a command.
void toStandardError(const std::string& line) {
  // The line end is added after visibleText has run, so it is not part of the text being
  // converted.
  writeAll(STDERR_FILENO, pentrace::visibleText(line) + "\n");
}

int optionRun(const std::vector<std::string_view>& args) {
  pentrace::Options options;
  std::string error;
  if (pentrace::parseOptions(args, options, error)) {
    // Help and version are answered before the test for plot names, so neither needs one.
    if (options.help) {
      writeAll(STDOUT_FILENO,
               std::string(kUsage) + pentrace::optionList() + std::string(kUsageEnd));
      return 0;
    }
    if (options.version) {
      writeAll(STDOUT_FILENO, "pentrace " PENTRACE_VERSION "\n");
      return 0;
    }
    // Shares the exit for usage errors below, with status 2. Writing the settings template alone
    // is a complete request and needs no plot.
    if (!options.init && options.plots.empty()) error = "no plot file named";
  }
  if (!error.empty()) {
    toStandardError("pentrace: " + error);
    toStandardError("Try 'pentrace --help' for more information.");
    return 2;
  }
  pentrace::PosixFileSystem files;
  int status = 0;
  // The template comes first, and a status other than 0 from it keeps the plots from being
  // converted.
  if (options.init) status = pentrace::writeSettingsTemplate(options, files, toStandardError);
  if (status == 0 && !options.plots.empty())
    status = pentrace::runOptions(options, files, toStandardError);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // Before any file is opened, and before the console looks at its descriptors.
  pentrace::prepareProcess();
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (pentrace::isOptionMode(args)) return optionRun(args);
  // The arguments are joined with one blank between them, so a name typed without quotes, such as
  // MY BOARD.PLT, becomes one plot name again.
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  // Declared before the console built on it, so it is destroyed after the console.
  pentrace::PosixConsoleDevice device;
  pentrace::Console console(device);
  pentrace::PosixFileSystem files;
  return pentrace::runProgram(console, files, commandLine);
}
