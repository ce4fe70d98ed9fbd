/*
 * Grows the box around a drawing shape by shape, reducing each shape to the few points that bound
 * it. A wire's start is held in the extent until a further point arrives, so the two wire
 * functions share that state and the start must come first.
 */
#include "script/drawn_extent.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pentrace {

void widenToWireStart(DrawnExtent& extent, double x, double y) {
  extent.wireStartPending = true;
  extent.wireStartX = x;
  extent.wireStartY = y;
}

void widenToWirePoint(DrawnExtent& extent, double x, double y) {
  if (extent.wireStartPending) {
    widen(extent, extent.wireStartX, extent.wireStartY);
    extent.wireStartPending = false;
  }
  widen(extent, x, y);
}

void widenToCircle(DrawnExtent& extent, double cx, double cy, double px, double py) {
  const double r = std::hypot(px - cx, py - cy);
  widen(extent, cx - r, cy - r);
  widen(extent, cx + r, cy + r);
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
  // Adding 720 keeps fmod's argument positive, as two atan2 angles differ by at most 360. From 170
  // to -170 degrees, counter-clockwise gives 380, cut to 20; clockwise gives 1060, cut to 340 and
  // negated.
  const double sweep = counterClockwise ? std::fmod(end - start + 720.0, 360.0)
                                        : -std::fmod(start - end + 720.0, 360.0);
  if (sweep == 0) return;
  widen(extent, sx, sy);
  widen(extent, cx + r * std::cos(end / kDegrees), cy + r * std::sin(end / kDegrees));
  // Every quarter point of the circle that the arc passes.
  const double from = std::min(start, start + sweep);
  const double to = std::max(start, start + sweep);
  // With start 170 and sweep 20 the first multiple of 90 is 180, the circle's leftmost point,
  // which lies beyond both ends of the arc.
  for (double quarter = std::ceil(from / 90) * 90; quarter <= to; quarter += 90) {
    widen(extent, cx + r * std::cos(quarter / kDegrees), cy + r * std::sin(quarter / kDegrees));
  }
}

}  // namespace pentrace
