// The plot file one character at a time, with the byte checks, the reports of rejected bytes
// and the one-character hand-back.
#include "reader/character_source.h"

#include "base/errors.h"
#include "script/number_forms.h"

namespace pentrace {
namespace {

constexpr int kRejectedLimit = 20;

// While fitPass is 1 or more, a rejected byte still becomes kNoChar but is neither printed nor
// counted towards the limit.
bool reporting(const Run& run) { return run.state.fitPass < 1; }

[[noreturn]] void endOfDataFromDevice(Run& run) {
  Console& console = run.console;
  console.line("'EOF/end of file in data.");
  run.plotFile.close();
  console.text("Program end, press enter");
  console.readTextAnswer();
  endProgram(run);
}

void reportRejected(Run& run, int byte) {
  Console& console = run.console;
  run.state.invalidCount += 1.0f;
  std::string hex = hexText(static_cast<uint64_t>(byte));
  console.setColours(4, 15);
  console.picture(pictureText("$\\\\", {std::string_view(hex)}));
  console.setColours(4, 0);
  console.text("< Zeichen ungueltig | not allowed ASCII code");
  console.setColours(7, 0);
  console.text(" ");
  console.lineEnd();
  // Tested after the count goes up and the byte is printed, so the 21st byte is still shown before
  // the run ends.
  if (run.state.invalidCount > kRejectedLimit) {
    run.plotFile.close();
    console.line("Programm abgerochen | program aborted");
    endProgram(run);
  }
}

}  // namespace

void failPastPlotEnd() { throw PentraceError{kInputPastEnd}; }

// The end is tested before counting, so kEnd never counts as a byte, while a rejected byte does.
int checkedPlotChar(Run& run, int c) {
  if (c == PlotSource::kEnd) failPastPlotEnd();
  countPlotByte(run);
  switch (c) {
    case kCtrlZ:  // only a character device delivers it
      // Does not return, so control cannot run on into the ETX case.
      endOfDataFromDevice(run);
    case kEtx:
      if (reporting(run)) run.console.line("ETX/default Terminator");
      return ' ';
    case '\n':
    case '\r':
      return c;
    case kEsc:
      run.console.line("ESC");
      return c;
    default:
      // Bytes arrive as 0 to 255, so a tab (9), "{" (123) and everything from 128 up are rejected.
      if (c >= ' ' && c <= 'z') return c;
      if (reporting(run)) reportRejected(run, c);
      return kNoChar;
  }
}

}  // namespace pentrace
