/*
 * Writes the fixed commands that frame a script, each as one line through the script's writer. The
 * prologue first resets the tally and drawn extent, so it must run before anything is counted,
 * then sets layer, text and wire state from the same object. The epilogue turns undo logging and
 * optimizing back on.
 */
#include "script/prologue.h"

#include <algorithm>
#include <cmath>

#include "script/number_forms.h"

namespace pentrace {

void writePrologue(EagleScript& eagle) {
  ScriptWriter& script = eagle.writer;
  const EagleScript& state = eagle;
  eagle.tally = ScriptTally{};
  eagle.drawn = DrawnExtent{};
  // What is drawn before the first pen change goes on pen 1's layer.
  const int layer = penLayer(state, 1);
  noteLayer(eagle.tally, layer);
  std::string line;
  // Only layers from kFirstUserLayer up are named first; layer 101 gives "LAYER  101 HP101 ;",
  // both blanks around the number coming from the list form.
  if (layer >= kFirstUserLayer) {
    line = "LAYER ";
    appendIntegerList(line, layer);
    line += "HP";
    appendDigitText(line, layer);
    line += " ;";
    script.line(line);
  }
  script.line("GRID MM 1 ON;");

  line = "CHANGE SIZE ";
  appendSingleList(line, state.textSize);
  line += " ;";
  script.line(line);

  line = "CHANGE RATIO ";
  appendSingleList(line, state.textRatio);
  line += ";";
  script.line(line);

  script.line(state.wireModeCommand);
  script.line("SET OPTIMIZING OFF;");

  line = "CHANGE LAYER ";
  appendIntegerList(line, layer);
  line += " ;";
  script.line(line);

  line.clear();
  float width = scaledPenWidth(eagle);
  // (a fit of a drawing that draws nothing has a factor below 0)
  if (state.drawingMode && !(std::fabs(width) >= kThinnestLine)) width = kThinnestLine;
  // The negated test above also catches NaN, so this cap always gets a number; outside drawing
  // mode the width stays unclamped and keeps its sign.
  if (state.drawingMode) width = std::min(std::fabs(width), static_cast<float>(kWidestWire));
  appendCountedPicture(eagle, line, "CHANGE WIDTH ###.##### ;", {width});
  script.line(line);

  line = "SET FILL_LAYER ";
  appendIntegerList(line, layer);
  line += "1;";
  script.line(line);

  script.line("SET UNDO_LOG OFF;");
}

void writeEpilogue(EagleScript& eagle) {
  ScriptWriter& script = eagle.writer;
  script.line(" ;");
  script.line("SET UNDO_LOG ON;");
  script.line("GRID  OFF;");
  script.line("WINDOW FIT;");
  script.line("SET OPTIMIZING ON;");
}

}  // namespace pentrace
