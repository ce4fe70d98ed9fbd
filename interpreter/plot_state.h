// The pen, the points and the extents that every instruction handler shares.
#pragma once

#include <cstdint>
#include <string>

namespace pentrace {

// A character as the readers pass it on: a byte 0 to 255, or kNoChar for the empty text
// that stands in for a rejected byte (and for an empty hand-back).
inline constexpr int kNoChar = -1;
inline constexpr int kEtx = 3;
inline constexpr int kEsc = 27;
inline constexpr int kCtrlZ = 26;

struct PlotState {
  float curX = 0;
  float curY = 0;
  float prevX = 0;
  float prevY = 0;
  int16_t penState = 0;  // 0 up, 1 down, -1 lifted after drawing with the wire still open
  bool penDown = false;
  bool digitsRead = false;
  bool relativeMode = false;
  std::string labelTerminator = std::string(1, static_cast<char>(kEtx));
  int pushbackChar = kNoChar;
  int lastNumberEnd = kNoChar;  // the byte that ended the last number; kNoChar at the end of data
  float minX = 65000;
  float maxX = -65000;
  float minY = 65000;
  float maxY = -65000;
};

// Widens the extents to the current point; strict tests, in this order.
inline void widenExtents(PlotState& plot) {
  if (plot.curX > plot.maxX) plot.maxX = plot.curX;
  if (plot.curY > plot.maxY) plot.maxY = plot.curY;
  if (plot.curX < plot.minX) plot.minX = plot.curX;
  if (plot.curY < plot.minY) plot.minY = plot.curY;
}

}  // namespace pentrace
