// SC, PT, LT, TL, XT and YT: scaling, pen thickness, line type and ticks.
#include "arcs/script_points.h"
#include "interpreter/handlers.h"
#include "reader/number_value.h"
#include "reader/readers.h"
#include "script/number_forms.h"

namespace pentrace {
namespace {

constexpr Picture kTickPicture("WIRE (####.###### ####.######) (####.###### ####.######)");

// A tick is a wire of its own, left open like every wire: the next command's ";" ends it.
void writeTick(Run& run, double x1, double y1, double x2, double y2) {
  run.script.line(" ;");
  ScriptWriter& script = run.script;
  script.requireOpen();
  appendPicture(script.buffer(), kTickPicture,
                {scaledX(run, x1), scaledY(run, y1), scaledX(run, x2), scaledY(run, y2)});
  script.flushIfFull();
}

}  // namespace

void handleSC(Run& run) {
  RunState& state = run.state;
  PlotState& plot = run.plot;
  const float firstX = readNumber(run);
  readNumber(run);  // the second X is not used
  const float firstY = readNumber(run);
  readNumber(run);  // nor the second Y
  if (firstX < 0) plot.minX = 0 - firstX;
  if (firstY < 0) plot.minY = 0 - firstY;
  if (state.scaleChoice == "E") state.fitPass = 1;
  if (state.scaleChoice == "S" || state.scaleChoice.empty()) {
    // The Y factor takes the X resolution of the plotter.
    state.yFactor = static_cast<float>(static_cast<double>(state.xFactor) * state.aspectRatio);
  }
  ScriptWriter& script = run.script;
  script.requireOpen();
  appendPicture(script.buffer(), "CHANGE WIDTH ####.###### ;",
                {static_cast<float>(static_cast<double>(state.penWidth) * state.xFactor)});
  script.lineEnd();
}

void handlePT(Run& run) {
  // Held and written as a double, as read and without a factor: 0.35 stays .35.
  const double width = numberValue(readNumberText(run));
  const std::string shown = doubleList(width);
  run.console.text("PT= ");
  run.console.text(shown);
  run.console.lineEnd();
  ScriptWriter& script = run.script;
  script.write(";change width ");
  script.write(shown);
  script.line(";");
}

void handleLT(Run& run) {
  // A terminator right after LT (a comma too) is consumed by the reader: no line type follows.
  if (readMnemonicText(run, 1).empty()) return;
  readMnemonicText(run, 0);  // the rest of the line type: every line is drawn the same
  readNumber(run);           // the pattern length
}

void handleTL(Run& run) {
  RunState& state = run.state;
  state.tickPlus = static_cast<float>(static_cast<double>(readNumber(run)) * 2);
  state.tickMinus = static_cast<float>(static_cast<double>(readNumber(run)) * 2);
}

void handleXT(Run& run) {
  const PlotState& plot = run.plot;
  const double px = plot.curX;
  const double py = plot.curY;
  const double minus = run.state.tickMinus;
  writeTick(run, px, py - minus, px, py + minus);
}

void handleYT(Run& run) {
  const PlotState& plot = run.plot;
  const double px = plot.curX;
  const double py = plot.curY;
  const double plus = run.state.tickPlus;
  writeTick(run, px - plus, py, px + plus, py);
}

}  // namespace pentrace
