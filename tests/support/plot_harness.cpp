/*
 * Runs one plot text through the interpreter in memory and returns the script it wrote. An error
 * or a program end is caught and kept in fields, and both files are closed afterwards, since the
 * script appears in files only at close.
 */
#include "support/plot_harness.h"

#include "base/errors.h"
#include "classic/plot_loop.h"

namespace pentrace::testing {

PlotHarness::PlotHarness(float factor, std::string typed)
    : device(std::move(typed)), console(device), reader(console) {
  script.xFactor = factor;
  script.yFactor = factor;
}

std::string PlotHarness::convert(std::string_view plotText) {
  files.files["BOARD.PLT"] = std::string(plotText);
  std::string found;
  reader.source.open(files.openForReading("BOARD.PLT", found));
  script.writer.open(files.createFile("BOARD.SCR"));
  reader.charPosition = 0;
  try {
    Interpreter in = interpreter();
    interpretPlotFile(in, plan, chunkStats);
  } catch (const PentraceError& error) {
    stopCode = error.code;
  } catch (const ProgramEnd& end) {
    ended = true;
    status = end.status;
  }
  reader.source.close();
  script.writer.close();
  return files.files["BOARD.SCR"];
}

std::string PlotHarness::convertLines(std::string_view plotText) {
  return unixLines(convert(plotText));
}

// Only a CR right before an LF is dropped, a lone one stays: "a\r\r\nb" becomes "a\r\nb".
std::string unixLines(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    result += text[i];
  }
  return result;
}

}  // namespace pentrace::testing
