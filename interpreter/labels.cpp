// Labels as EAGLE texts, the label terminator and the relative character size.
#include "interpreter/handlers.h"
#include "reader/readers.h"

namespace pentrace {

void handleLB(Interpreter& in) {
  std::string_view label = readMnemonicText(in.reader, 0);
  PlotState& plot = in.plot;
  writeText(in.script, label, plot.curX, plot.curY);
  plot.prevX = plot.curX;
  plot.prevY = plot.curY;
}

void handleDT(Interpreter& in) {
  in.reader.labelTerminator.assign(readMnemonicText(in.reader, 0));
  in.console.line("Define Terminator");
}

void handleSR(Interpreter& in) {
  readNumber(in.reader);  // the width: EAGLE texts have a height only
  float height = readNumber(in.reader);
  writeTextSize(in.script, height);
}

}  // namespace pentrace
