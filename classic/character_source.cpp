// The plot file one character at a time, with the byte checks, the reports of rejected bytes
// and the one-character hand-back.
#include "classic/character_source.h"

#include "base/errors.h"
#include "script/number_forms.h"

namespace pentrace {
namespace {

bool reporting(const PlotReader& reader) { return !reader.quiet; }

[[noreturn]] void endOfDataFromDevice(PlotReader& reader) {
  Console& console = reader.console;
  console.line("'EOF/end of file in data.");
  reader.source.close();
  console.text("Program end, press enter");
  console.readTextAnswer();
  throw ProgramEnd{1};
}

// Runs only in reporting mode, so a quiet reader leaves invalidCount alone and never reaches the
// limit.
void reportRejected(PlotReader& reader, int byte) {
  Console& console = reader.console;
  reader.invalidCount += 1.0f;
  std::string hex = hexText(static_cast<uint64_t>(byte));
  console.setColours(4, 15);
  console.picture(pictureText("$\\\\", {std::string_view(hex)}));
  console.setColours(4, 0);
  console.text("< Zeichen ungueltig | not allowed ASCII code");
  console.setColours(7, 0);
  console.text(" ");
  console.lineEnd();
  // Tested after the report, so the byte that ends the run is still shown: 20 > 20 lets the run go
  // on, 21 > 20 stops it.
  if (reader.invalidCount > kRejectedLimit) {
    reader.source.close();
    console.line("Programm abgerochen | program aborted");
    throw ProgramEnd{1};
  }
}

}  // namespace

void failPastPlotEnd() { throw PentraceError{kInputPastEnd}; }

int checkedPlotChar(PlotReader& reader, int c) {
  if (c == PlotSource::kEnd) failPastPlotEnd();
  // Counted after the end test, so a failed read leaves charPosition as it was, while ETX and
  // rejected bytes still move it.
  countPlotByte(reader);
  switch (c) {
    case kCtrlZ:  // only a character device delivers it
      endOfDataFromDevice(reader);
    case kEtx:
      if (reporting(reader)) reader.console.line("ETX/default Terminator");
      // A caller that must see the ETX itself has to use readRawPlotChar.
      return ' ';
    case '\n':
    case '\r':
      return c;
    case kEsc:
      reader.console.line("ESC");
      return c;
    default:
      // nextPlotChar passes this range itself; from there, tab (9) or '{' (123) fails here and is
      // rejected.
      if (c >= ' ' && c <= 'z') return c;
      if (reporting(reader)) reportRejected(reader, c);
      return kNoChar;
  }
}

}  // namespace pentrace
