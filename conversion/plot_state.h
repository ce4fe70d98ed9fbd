// The pen, the points, the extents and the ticks that every instruction handler shares.
#pragma once

#include <cstdint>

#include "base/single.h"

namespace pentrace {

struct PlotState {
  Single curX;
  Single curY;
  Single prevX;
  Single prevY;
  int16_t penState = 0;  // 0 up, 1 down, -1 lifted after drawing with the wire still open
  bool penDown = false;
  bool relativeMode = false;
  Single minX{65000};
  Single maxX{-65000};
  Single minY{65000};
  Single maxY{-65000};
  Single tickPlus;  // tick half-lengths set by TL, plotter units
  Single tickMinus;

  bool operator==(const PlotState&) const = default;
};

// Widens the extents to the current point; strict tests, in this order.
inline void widenExtents(PlotState& plot) {
  if (plot.curX > plot.maxX) plot.maxX = plot.curX;
  if (plot.curY > plot.maxY) plot.maxY = plot.curY;
  if (plot.curX < plot.minX) plot.minX = plot.curX;
  if (plot.curY < plot.minY) plot.minY = plot.curY;
}

// The extents as sums: a stretch of the plot converted on its own widens them from none;
// taken, the whole's are widened by its.
inline void startExtents(PlotState& plot) {
  const PlotState none;
  plot.minX = none.minX;
  plot.maxX = none.maxX;
  plot.minY = none.minY;
  plot.maxY = none.maxY;
}
inline void addExtents(PlotState& whole, const PlotState& stretch) {
  if (stretch.maxX > whole.maxX) whole.maxX = stretch.maxX;
  if (stretch.maxY > whole.maxY) whole.maxY = stretch.maxY;
  if (stretch.minX < whole.minX) whole.minX = stretch.minX;
  if (stretch.minY < whole.minY) whole.minY = stretch.minY;
}
inline void takeExtents(PlotState& plot, const PlotState& whole) {
  plot.minX = whole.minX;
  plot.maxX = whole.maxX;
  plot.minY = whole.minY;
  plot.maxY = whole.maxY;
}

}  // namespace pentrace
