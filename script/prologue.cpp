#include "script/prologue.h"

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
  if (layer >= kFirstFreeLayer) {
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
  appendPicture(line, "CHANGE WIDTH ###.##### ;", {scaledPenWidth(eagle)});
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
