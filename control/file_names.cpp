// The plot-file name from the command line or the question, and the script name beside it.
#include "control/file_names.h"

#include <algorithm>

#include "base/ascii.h"
#include "base/visible_text.h"

namespace pentrace {

// Gets the plot name from the command line, or from the operator when that left it empty, and
// derives the script name from it. The steps share only run.state: takeCommandLine and
// askPlotFileName fill plotFileName, which deriveScriptFileName reads to set scriptFileName. They
// need that order, as an empty plot name would give a script called just ".SCR".
void takeCommandLine(Run& run, std::string_view commandLine) {
  size_t start = commandLine.find_first_not_of(' ');
  run.state.plotFileName =
      start == std::string_view::npos ? std::string() : asciiUpper(commandLine.substr(start));
}

namespace {

void askForName(Run& run) {
  Console& console = run.console;
  console.setColours(7, 0);
  console.line("Dateinamen muessen im DOS-Format (8.3) angegeben werden.");
  console.line("input file name in DOS format (8.3).");
  console.setColours(14, 0);
  console.text("You can use this Version in Windows sub directory 'SendTo'");
  console.setColours(7, 0);
  console.line(" ");
  console.line("example vor a long name in windows = c:\\progra~1\\longna~1.plt");
  console.lineEnd();
  console.setColours(0, 7);
  console.text("Path\\Name HPGL-Datei  │ HPGL file =");
  console.setColours(7, 0);
  std::string answer = console.readTextAnswer();
  if (console.inputEnded()) {
    // Nobody is left to answer: asking again would never end.
    console.line("Eingabe beendet | end of input");
    endProgram(run);
  }
  // An empty answer leaves plotFileName empty, so the next askPlotFileName puts the question
  // again.
  run.state.plotFileName = answer;
}

}  // namespace

void askPlotFileName(Run& run) {
  if (run.state.plotFileName.empty()) {
    askForName(run);
    return;
  }
  Console& console = run.console;
  console.setColours(7, 0);
  console.text("Input file =");
  console.setColours(0, 11);
  console.text(visibleText(run.state.plotFileName));
  console.setColours(7, 0);
  console.line(" ");
}

ScriptNameParts deriveScriptFileName(Run& run) {
  const std::string& name = run.state.plotFileName;
  size_t slash = name.find_last_of("\\/");
  size_t dirLength = slash == std::string::npos ? 0 : slash + 1;
  size_t stop = name.rfind('.');
  ScriptNameParts parts;
  parts.dir = name.substr(0, dirLength);
  // A full stop in the directory part only is no extension.
  if (stop != std::string::npos && stop >= dirLength) {
    parts.base = name.substr(dirLength, stop - dirLength);
    parts.ext = name.substr(stop + 1);
  } else {
    parts.base = name.substr(dirLength);
  }
  // Five characters, not bytes: a name in UTF-8 keeps its characters whole.
  const size_t fiveCharacters = bytesOfCharacters(parts.base, 5);
  if (parts.base.size() > fiveCharacters) {
    parts.base = parts.base.substr(0, fiveCharacters) + parts.ext;
  }
  run.state.scriptFileName = parts.dir + parts.base + ".SCR";
  return parts;
}

std::string scriptNameOfPlot(std::string_view plotPath) {
  size_t slash = plotPath.find_last_of('/');
  std::string_view name = slash == std::string_view::npos ? plotPath : plotPath.substr(slash + 1);
  size_t stop = name.rfind('.');
  // A name that begins with its only full stop (".plt") is a name, not an extension.
  if (stop == 0 || stop == std::string_view::npos) stop = name.size();
  std::string_view ext = name.substr(std::min(stop + 1, name.size()));
  std::string_view letters = ext.empty() ? name.substr(0, stop) : ext;
  bool small = letters.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string_view::npos;
  return std::string(name.substr(0, stop)) + (small ? ".scr" : ".SCR");
}

}  // namespace pentrace
