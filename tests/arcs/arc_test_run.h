// Runs one arc straight into an open script, without a plot file, and hands back its text.
#pragma once

#include <string>

#include "arcs/arcs.h"
#include "support/plot_harness.h"

namespace pentrace::testing {

struct ArcRun {
  ArcRun(float xFactor, float yFactor) {
    h.run.state.xFactor = xFactor;
    h.run.state.yFactor = yFactor;
    h.run.script.open(h.files.createFile("ARC.SCR"));
  }

  // The script text with "\n" line ends; the start point is also the current point, as the
  // instruction hands it over.
  std::string arc(float sx, float sy, float cx, float cy, float s) {
    h.run.plot.curX = sx;
    h.run.plot.curY = sy;
    emitAbsoluteArc(h.run, sx, sy, cx, cy, s);
    h.run.script.close();
    return unixLines(h.files.files["ARC.SCR"]);
  }

  PlotHarness h;
};

}  // namespace pentrace::testing
