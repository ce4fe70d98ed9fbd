// Pen motion: PA, PR, PD, PU and the coordinate pairs. Pen-down moves become wire commands;
// a wire is opened by a line starting with a semicolon, and each later point gets a
// continuation line of its own.
#include "classic/pen_motion.h"

#include "classic/eagle_forms.h"
#include "classic/handlers.h"

namespace pentrace {

void handlePA(Interpreter& in) { in.plot.relativeMode = false; }

void handlePR(Interpreter& in) {
  openRelativeWire(in.script);
  in.plot.relativeMode = true;
}

void handlePD(Interpreter& in) {
  PlotState& plot = in.plot;
  openPenDownWire(in.script);
  // Without a number just before, the line stays open for the first pen-down point.
  if (in.reader.digitsRead) writeFirstWirePoint(in.script, plot.curX, plot.curY);
  in.reader.digitsRead = false;
  plot.penState = 1;
  plot.penDown = true;
}

void handlePU(Interpreter& in) {
  PlotState& plot = in.plot;
  plot.prevX = plot.curX;
  plot.prevY = plot.curY;
  if (!in.reader.digitsRead) {
    plot.penState = 0;
  } else if (plot.penState == 1) {
    plot.penState = -1;  // the next relative move still finishes the wire
  }
  plot.penDown = false;
}

void handleCoordinatePair(Interpreter& in, float x, float y) {
  PlotState& plot = in.plot;
  if (plot.relativeMode) {
    // Only a pair that does not move the pen is dropped.
    if (x == 0 && y == 0) return;
    plot.curX = x + plot.prevX;
    plot.curY = y + plot.prevY;
    if (plot.penState != 0) {
      writeRelativeWirePoint(in.script, plot.curX, plot.curY);
      if (plot.penState == -1) {
        plot.penState = 0;
        endWire(in.script);
      }
    }
    plot.prevX = plot.curX;
    plot.prevY = plot.curY;
    widenExtents(plot);
  } else {
    moveAbsolute(in, x, y);
  }
}

}  // namespace pentrace
