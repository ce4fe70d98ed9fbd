// Runs one arc straight into an open script, without a plot file, and hands back its text.
#pragma once

#include <gtest/gtest.h>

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

// One arc: start, centre and sweep in, the script text and the previous point out.
struct ArcCase {
  const char* name;
  float sx, sy, cx, cy, s;
  float xFactor, yFactor;
  const char* script;  // "\n" line ends
  float prevX, prevY;
};

// Runs the case and checks its text and points: the previous point is the one the arc leaves,
// the current point stays the start point. Returns the plot state for further checks.
inline PlotState expectArc(const ArcCase& c) {
  ArcRun a(c.xFactor, c.yFactor);
  EXPECT_EQ(a.arc(c.sx, c.sy, c.cx, c.cy, c.s), c.script);
  const PlotState& plot = a.h.run.plot;
  EXPECT_EQ(plot.prevX, c.prevX);
  EXPECT_EQ(plot.prevY, c.prevY);
  EXPECT_EQ(plot.curX, c.sx);
  EXPECT_EQ(plot.curY, c.sy);
  return plot;
}

}  // namespace pentrace::testing
