#include "script/prologue.h"

#include "script/number_forms.h"

namespace pentrace {

void writePrologue(Run& run) {
  ScriptWriter& script = run.script;
  RunState& state = run.state;
  std::string line;
  if (state.layerNumber >= 100) {
    line = "LAYER ";
    appendIntegerList(line, state.layerNumber);
    line += "HP";
    appendDigitText(line, state.layerNumber);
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
  appendIntegerList(line, state.layerNumber);
  line += " ;";
  script.line(line);

  line.clear();
  float width = static_cast<float>(static_cast<double>(state.penWidth) * state.xFactor);
  appendPicture(line, "CHANGE WIDTH ###.##### ;", {width});
  script.line(line);

  line = "SET FILL_LAYER ";
  appendIntegerList(line, state.layerNumber);
  line += "1;";
  script.line(line);

  script.line("SET UNDO_LOG OFF;");
}

void writeEpilogue(Run& run) {
  run.script.line(" ;");
  run.script.line("SET UNDO_LOG ON;");
  run.script.line("GRID  OFF;");
  run.script.line("WINDOW FIT;");
}

}  // namespace pentrace
