#include "script/drawn_extent.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pentrace {

void widenToPoint(DrawnExtent& extent, double x, double y) {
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

void widenToWireStart(DrawnExtent& extent, double x, double y) {
  extent.wireStartPending = true;
  extent.wireStartX = x;
  extent.wireStartY = y;
}

void widenToWirePoint(DrawnExtent& extent, double x, double y) {
  if (extent.wireStartPending) {
    widenToPoint(extent, extent.wireStartX, extent.wireStartY);
    extent.wireStartPending = false;
  }
  widenToPoint(extent, x, y);
}

void widenToCircle(DrawnExtent& extent, double cx, double cy, double px, double py) {
  const double r = std::hypot(px - cx, py - cy);
  widenToPoint(extent, cx - r, cy - r);
  widenToPoint(extent, cx + r, cy + r);
}

void widenToArc(DrawnExtent& extent, bool counterClockwise, double sx, double sy, double ox,
                double oy, double ex, double ey) {
  constexpr double kDegrees = 180 / std::numbers::pi;
  const double cx = (sx + ox) / 2;
  const double cy = (sy + oy) / 2;
  const double r = std::hypot(ox - sx, oy - sy) / 2;
  // EAGLE draws nothing of an arc without a radius or an end direction.
  if (r == 0 || (ex == cx && ey == cy)) return;
  const double start = std::atan2(sy - cy, sx - cx) * kDegrees;
  const double end = std::atan2(ey - cy, ex - cx) * kDegrees;
  const double sweep = counterClockwise ? std::fmod(end - start + 720.0, 360.0)
                                        : -std::fmod(start - end + 720.0, 360.0);
  if (sweep == 0) return;
  widenToPoint(extent, sx, sy);
  widenToPoint(extent, cx + r * std::cos(end / kDegrees), cy + r * std::sin(end / kDegrees));
  // Every quarter point of the circle that the arc passes.
  const double from = std::min(start, start + sweep);
  const double to = std::max(start, start + sweep);
  for (double quarter = std::ceil(from / 90) * 90; quarter <= to; quarter += 90) {
    widenToPoint(extent, cx + r * std::cos(quarter / kDegrees),
                 cy + r * std::sin(quarter / kDegrees));
  }
}

}  // namespace pentrace
