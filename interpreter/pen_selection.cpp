// Pen selection: pen n draws on the layer n - 1 above the layer chosen for pen 1.
#include "base/errors.h"
#include "control/run.h"
#include "interpreter/handlers.h"
#include "reader/readers.h"
#include "script/number_forms.h"

namespace pentrace {

void handleSP(Run& run) {
  PlotState& plot = run.plot;
  plot.penState = 0;
  std::string_view read = readMnemonicText(run, 1);
  if (read.empty() || read[0] < '0' || read[0] > '9') {
    // Not a pen number: the scan loop reads it next.
    if (!read.empty()) plot.pushbackChar = static_cast<unsigned char>(read[0]);
    return;
  }
  int pen = read[0] - '0';
  if (pen == 0) return;
  int layer = pen + run.state.layerNumber - 1;
  if (layer > INT16_MAX || layer < INT16_MIN) throw PentraceError{kOverflow};

  std::string listForm = integerList(layer);
  std::string digits = digitText(layer);
  run.script.line(" ;");
  Console& console = run.console;
  console.text("LAYER ");
  console.text(listForm);
  console.text("HP");
  console.text(digits);
  // A status line: the next output writes over it.
  console.cursorToColumn1();
  run.script.write("LAYER ");
  run.script.write(listForm);
  run.script.write("HP");
  run.script.write(digits);
  run.script.line(" ;");
  run.script.write("change Layer ");
  run.script.write(listForm);
  run.script.line(";");
}

}  // namespace pentrace
