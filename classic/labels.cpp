// Labels as EAGLE texts, the label terminator and the relative character size.
#include "classic/eagle_forms.h"
#include "classic/handlers.h"
#include "classic/readers.h"

namespace pentrace {

// The label goes into the script as it is read, piece by piece. The first piece is read
// before the text is opened, so a label that fits one piece is read and written as a whole.
void handleLB(Interpreter& in) {
  bool ended = readMnemonicPiece(in.reader);
  TextInProgress text(in.script);
  text.add(in.reader.mnemonicText);
  while (!ended) {
    ended = readMnemonicPiece(in.reader);
    text.add(in.reader.mnemonicText);
  }
  PlotState& plot = in.plot;
  text.finish(plot.curX, plot.curY);
  plot.prevX = plot.curX;
  plot.prevY = plot.curY;
}

void handleDT(Interpreter& in) {
  // Only whether the terminator is empty, one character or longer plays a part: the first
  // piece of a long text stands for all of it. The old terminator ends the new one.
  bool ended = readMnemonicPiece(in.reader);
  std::string terminator = in.reader.mnemonicText;
  if (!ended) skipMnemonicText(in.reader);
  in.reader.labelTerminator = std::move(terminator);
  in.console.line("Define Terminator");
}

void handleSR(Interpreter& in) {
  readNumber(in.reader);  // the width: EAGLE texts have a height only
  float height = readNumber(in.reader);
  writeTextSize(in.script, height);
}

}  // namespace pentrace
