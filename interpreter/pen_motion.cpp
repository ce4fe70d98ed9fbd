// Pen motion: PA, PR, PD, PU and the coordinate pairs. Pen-down moves become wire commands;
// a wire is opened by a line starting with a semicolon, and each later point gets a
// continuation line of its own.
#include "control/run.h"
#include "interpreter/handlers.h"
#include "script/number_forms.h"

namespace pentrace {
namespace {

constexpr Picture kPoint("(####.###### ####.######)");
constexpr Picture kRelativePoint(" (####.###### ####.######)");
constexpr Picture kAbsolutePoint("   (####.###### ####.######)");

// The current point in millimetres, each product rounded to a single once, and a line end.
void writeCurrentPoint(Run& run, const Picture& picture) {
  const PlotState& plot = run.plot;
  float x = static_cast<float>(static_cast<double>(plot.curX) * run.state.xFactor);
  float y = static_cast<float>(static_cast<double>(plot.curY) * run.state.yFactor);
  ScriptWriter& script = run.script;
  script.requireOpen();
  appendPicture(script.buffer(), picture, {x, y});
  script.lineEnd();
}

}  // namespace

void handlePA(Run& run) { run.plot.relativeMode = false; }

void handlePR(Run& run) {
  run.script.write("; WIrE ");
  run.plot.relativeMode = true;
}

void handlePD(Run& run) {
  PlotState& plot = run.plot;
  run.script.write(";    WiRE ");
  // Without a number just before, the line stays open for the first pen-down point.
  if (plot.digitsRead) writeCurrentPoint(run, kPoint);
  plot.digitsRead = false;
  plot.penState = 1;
  plot.penDown = true;
}

void handlePU(Run& run) {
  PlotState& plot = run.plot;
  plot.prevX = plot.curX;
  plot.prevY = plot.curY;
  if (!plot.digitsRead) {
    plot.penState = 0;
  } else if (plot.penState == 1) {
    plot.penState = -1;  // the next relative move still finishes the wire
  }
  plot.penDown = false;
}

void handleCoordinatePair(Run& run, float x, float y) {
  PlotState& plot = run.plot;
  if (plot.relativeMode) {
    // Only a pair that does not move the pen is dropped.
    if (x == 0 && y == 0) return;
    plot.curX = x + plot.prevX;
    plot.curY = y + plot.prevY;
    if (plot.penState != 0) {
      writeCurrentPoint(run, kRelativePoint);
      if (plot.penState == -1) {
        plot.penState = 0;
        run.script.line(";");
      }
    }
  } else {
    if (x == plot.prevX && y == plot.prevY) return;
    plot.curX = x;
    plot.curY = y;
    if (plot.penDown) writeCurrentPoint(run, kAbsolutePoint);
  }
  plot.prevX = plot.curX;
  plot.prevY = plot.curY;
  widenExtents(plot);
}

}  // namespace pentrace
