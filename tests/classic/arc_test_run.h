// Runs one arc straight into an open script, without a plot file, and hands back its text.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "classic/arcs.h"
#include "support/plot_harness.h"

namespace pentrace::testing {

struct ArcRun {
  ArcRun(float xFactor, float yFactor) {
    script.xFactor = xFactor;
    script.yFactor = yFactor;
    script.writer.open(files.createFile("ARC.SCR"));
  }

  // The script text with "\n" line ends. The start point is also the current point, and the
  // point the arc hands back becomes the previous point, as the instruction does it.
  std::string arc(float sx, float sy, float cx, float cy, float s) {
    plot.curX = sx;
    plot.curY = sy;
    const PlotPoint previous = emitAbsoluteArc(script, sx, sy, cx, cy, s);
    plot.prevX = previous.x;
    plot.prevY = previous.y;
    script.writer.close();
    return unixLines(files.files["ARC.SCR"]);
  }

  MemoryFileSystem files;
  EagleScript script;
  PlotState plot;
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
  const PlotState& plot = a.plot;
  EXPECT_EQ(plot.prevX, c.prevX);
  EXPECT_EQ(plot.prevY, c.prevY);
  EXPECT_EQ(plot.curX, c.sx);
  EXPECT_EQ(plot.curY, c.sy);
  return plot;
}

}  // namespace pentrace::testing
