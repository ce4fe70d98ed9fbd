// The extent of a drawing: the box around its points in millimetres, empty until the first.
// The script's measuring pass (--origin) and the picture's bounds are both one. The box
// compares in a fixed order (min, then max; x, then y), so that a NaN or a -0 stays where it
// fell, and a box taken in parts and merged is the box of all the points in order.
#pragma once

#include <algorithm>

namespace pentrace {

struct Extent {
  bool empty = true;
  double minX = 0;
  double minY = 0;
  double maxX = 0;
  double maxY = 0;

  double width() const { return maxX - minX; }
  double height() const { return maxY - minY; }
};

// Widens the box to the point; the first point is the box.
inline void widen(Extent& extent, double x, double y) {
  if (extent.empty) {
    extent.minX = extent.maxX = x;
    extent.minY = extent.maxY = y;
    extent.empty = false;
    return;
  }
  extent.minX = std::min(extent.minX, x);
  extent.maxX = std::max(extent.maxX, x);
  extent.minY = std::min(extent.minY, y);
  extent.maxY = std::max(extent.maxY, y);
}

// Widens the box to the square of the given reach about the point (a line's half width); the
// first point starts the box itself, so the square decides only where it reaches past it.
inline void widenWithReach(Extent& extent, double x, double y, double reach) {
  if (extent.empty) {
    extent.minX = extent.maxX = x;
    extent.minY = extent.maxY = y;
    extent.empty = false;
  }
  extent.minX = std::min(extent.minX, x - reach);
  extent.maxX = std::max(extent.maxX, x + reach);
  extent.minY = std::min(extent.minY, y - reach);
  extent.maxY = std::max(extent.maxY, y + reach);
}

// Takes in the box of points that came after those of extent.
inline void widen(Extent& extent, const Extent& later) {
  if (later.empty) return;
  if (extent.empty) {
    extent = later;
    return;
  }
  extent.minX = std::min(extent.minX, later.minX);
  extent.maxX = std::max(extent.maxX, later.maxX);
  extent.minY = std::min(extent.minY, later.minY);
  extent.maxY = std::max(extent.maxY, later.maxY);
}

}  // namespace pentrace
