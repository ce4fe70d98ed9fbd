// The pen, the points, the extents and the ticks that every instruction handler shares.
#pragma once

#include <cstdint>

namespace pentrace {

struct PlotState {
  float curX = 0;
  float curY = 0;
  float prevX = 0;
  float prevY = 0;
  int16_t penState = 0;  // 0 up, 1 down, -1 lifted after drawing with the wire still open
  bool penDown = false;
  bool relativeMode = false;
  float minX = 65000;
  float maxX = -65000;
  float minY = 65000;
  float maxY = -65000;
  float tickPlus = 0;  // tick half-lengths set by TL, plotter units
  float tickMinus = 0;
};

// Widens the extents to the current point; strict tests, in this order.
inline void widenExtents(PlotState& plot) {
  if (plot.curX > plot.maxX) plot.maxX = plot.curX;
  if (plot.curY > plot.maxY) plot.maxY = plot.curY;
  if (plot.curX < plot.minX) plot.minX = plot.curX;
  if (plot.curY < plot.minY) plot.minY = plot.curY;
}

}  // namespace pentrace
