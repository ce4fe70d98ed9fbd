// Pen selection: pen n draws on its own layer, or on the layer n - 1 above the layer chosen for
// pen 1.
#include "base/errors.h"
#include "classic/eagle_forms.h"
#include "classic/handlers.h"
#include "classic/readers.h"
#include "script/number_forms.h"

namespace pentrace {

void handleSP(Interpreter& in) {
  in.plot.penState = 0;
  std::string_view read = readMnemonicText(in.reader, 1);
  if (read.empty() || read[0] < '0' || read[0] > '9') {
    // Not a pen number: the interpreter's loop reads it next.
    if (!read.empty()) in.reader.pushbackChar = static_cast<unsigned char>(read[0]);
    return;
  }
  int pen = read[0] - '0';
  if (pen == 0) return;
  int layer = penLayer(in.script, pen);
  if (layer > INT16_MAX || layer < INT16_MIN) throw PentraceError{kOverflow};

  endCommand(in.script);
  Console& console = in.console;
  console.text(kLayerWord);
  console.text(integerList(layer));
  console.text(kLayerNameWord);
  console.text(digitText(layer));
  // A status line: the next output writes over it.
  console.cursorToColumn1();
  writeLayerChange(in.script, layer);
}

}  // namespace pentrace
