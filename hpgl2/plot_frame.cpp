#include "hpgl2/plot_frame.h"

#include <cmath>

namespace pentrace {
namespace {

constexpr double kConformalTolerance = 1e-9;

// Turned plotter units to the sheet: the axes turn about the plotter's origin.
AffineMap turnMap(const PlotFrame& frame) {
  switch (frame.rotation) {
    case 90:
      return {0, -1, 0, 1, 0, 0};
    case 180:
      return {-1, 0, 0, 0, -1, 0};
    case 270:
      return {0, 1, 0, -1, 0, 0};
    default:
      return {};
  }
}

AffineMap compose(const AffineMap& outer, const AffineMap& inner) {
  return {outer.a * inner.a + outer.b * inner.d,
          outer.a * inner.b + outer.b * inner.e,
          outer.a * inner.c + outer.b * inner.f + outer.c,
          outer.d * inner.a + outer.e * inner.d,
          outer.d * inner.b + outer.e * inner.e,
          outer.d * inner.c + outer.e * inner.f + outer.f};
}

// User units to turned plotter units, from the scaling and the scaling points.
AffineMap userMap(const PlotFrame& frame) {
  const UserScaling& s = frame.scaling;
  if (!s.on) return {};
  const double spanX = frame.p2.x - frame.p1.x;
  const double spanY = frame.p2.y - frame.p1.y;
  if (s.type == 2) {
    return {s.xMax, 0, frame.p1.x - s.xMin * s.xMax, 0, s.yMax, frame.p1.y - s.yMin * s.yMax};
  }
  double sx = spanX / (s.xMax - s.xMin);
  double sy = spanY / (s.yMax - s.yMin);
  double offsetX = 0;
  double offsetY = 0;
  if (s.type == 1) {
    // One scale for both axes, the smaller; the room left over is shared out as asked.
    const double scale = std::fmin(std::fabs(sx), std::fabs(sy));
    sx = std::copysign(scale, sx);
    sy = std::copysign(scale, sy);
    offsetX = (spanX - sx * (s.xMax - s.xMin)) * s.left / 100;
    offsetY = (spanY - sy * (s.yMax - s.yMin)) * s.bottom / 100;
  }
  return {sx, 0, frame.p1.x + offsetX - s.xMin * sx, 0, sy, frame.p1.y + offsetY - s.yMin * sy};
}

// The window's corners in turned plotter units from two points in plot coordinates; false
// when they are not finite.
bool placeWindow(PlotFrame& frame, PlotPoint first, PlotPoint second) {
  const AffineMap sheetToUnits = inverse(frame.unitsToSheet);
  const PlotPoint a = mapPoint(sheetToUnits, mapPoint(frame.toSheet, first));
  const PlotPoint b = mapPoint(sheetToUnits, mapPoint(frame.toSheet, second));
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) {
    return false;
  }
  frame.windowLow = {std::fmin(a.x, b.x), std::fmin(a.y, b.y)};
  frame.windowHigh = {std::fmax(a.x, b.x), std::fmax(a.y, b.y)};
  return true;
}

void update(PlotFrame& frame) {
  frame.unitsToSheet = turnMap(frame);
  frame.toSheet = compose(frame.unitsToSheet, userMap(frame));
  frame.fromSheet = inverse(frame.toSheet);
  // New scaling points carry a window given in user units along.
  if (frame.windowed && frame.windowFollowsScaling) {
    frame.windowed = placeWindow(frame, frame.windowUser[0], frame.windowUser[1]);
  }
  // The turn keeps the window a box: its corners on the sheet are those of the box.
  const PlotPoint a = mapPoint(frame.unitsToSheet, frame.windowLow);
  const PlotPoint b = mapPoint(frame.unitsToSheet, frame.windowHigh);
  frame.window = {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmax(a.x, b.x),
                  std::fmax(a.y, b.y)};
}

void scalingPointsToCorners(PlotFrame& frame) {
  frame.p1 = {0, 0};
  frame.p2 = turnedSheet(frame);
}

}  // namespace

AffineMap inverse(const AffineMap& m) {
  const double det = m.a * m.e - m.b * m.d;
  if (det == 0 || !std::isfinite(det)) return {};
  const double a = m.e / det, b = -m.b / det, d = -m.d / det, e = m.a / det;
  return {a, b, -(a * m.c + b * m.f), d, e, -(d * m.c + e * m.f)};
}

bool isConformal(const AffineMap& m) {
  const double lengthX = std::hypot(m.a, m.d);
  const double lengthY = std::hypot(m.b, m.e);
  const double scale = std::fmax(lengthX, lengthY);
  if (scale == 0) return false;
  return std::fabs(lengthX - lengthY) <= kConformalTolerance * scale &&
         std::fabs(m.a * m.b + m.d * m.e) <= kConformalTolerance * scale * scale;
}

double lengthScale(const AffineMap& m) { return (std::hypot(m.a, m.d) + std::hypot(m.b, m.e)) / 2; }

double largestScale(const AffineMap& m) {
  const double sum = m.a * m.a + m.b * m.b + m.d * m.d + m.e * m.e;
  const double area = m.a * m.e - m.b * m.d;
  return std::sqrt((sum + std::sqrt(std::fmax(0, sum * sum - 4 * area * area))) / 2);
}

bool mirrors(const AffineMap& m) { return m.a * m.e - m.b * m.d < 0; }

PlotPoint turnedSheet(const PlotFrame& frame) {
  if (frame.rotation == 90 || frame.rotation == 270) return {frame.sheet.y, frame.sheet.x};
  return frame.sheet;
}

void resetFrame(PlotFrame& frame) {
  frame.rotation = 0;
  frame.windowed = false;
  frame.windowFollowsScaling = false;
  frame.scaling = UserScaling{};
  scalingPointsToCorners(frame);
  update(frame);
}

void setSheet(PlotFrame& frame, PlotPoint size) {
  // The window of the sheet before goes with it: the new one is drawn to its edges.
  frame.windowed = false;
  frame.windowFollowsScaling = false;
  if (size.x > 0 && size.y > 0 && std::isfinite(size.x) && std::isfinite(size.y)) {
    frame.sheet = size;
  } else {
    frame.sheet = kDefaultSheet;
  }
  scalingPointsToCorners(frame);
  update(frame);
}

void setRotation(PlotFrame& frame, double degrees) {
  if (!std::isfinite(degrees)) degrees = 0;
  const long quarter = std::lround(std::fmod(degrees, 360) / 90);
  frame.rotation = static_cast<int>(((quarter % 4) + 4) % 4) * 90;
  // The window turns with the axes, its corners kept in plotter units.
  frame.windowFollowsScaling = false;
  scalingPointsToCorners(frame);
  update(frame);
}

void setScalingPoints(PlotFrame& frame, const double* values, int count) {
  if (count < 2) {
    scalingPointsToCorners(frame);
  } else {
    const PlotPoint span{frame.p2.x - frame.p1.x, frame.p2.y - frame.p1.y};
    frame.p1 = {values[0], values[1]};
    frame.p2 = count >= 4 ? PlotPoint{values[2], values[3]}
                          : PlotPoint{frame.p1.x + span.x, frame.p1.y + span.y};
    // P1 and P2 never share a coordinate: the plotter moves P2 by one unit.
    if (frame.p2.x == frame.p1.x) frame.p2.x += 1;
    if (frame.p2.y == frame.p1.y) frame.p2.y += 1;
  }
  update(frame);
}

void setRelativeScalingPoints(PlotFrame& frame, const double* values, int count) {
  const PlotPoint size = turnedSheet(frame);
  double points[4];
  for (int i = 0; i < count && i < 4; ++i)
    points[i] = values[i] / 100 * (i % 2 == 0 ? size.x : size.y);
  setScalingPoints(frame, points, count >= 4 ? 4 : count);
}

void setWindow(PlotFrame& frame, const double* values, int count) {
  frame.windowed = false;
  frame.windowFollowsScaling = false;
  if (count >= 4) {
    frame.windowUser[0] = {values[0], values[1]};
    frame.windowUser[1] = {values[2], values[3]};
    frame.windowed = placeWindow(frame, frame.windowUser[0], frame.windowUser[1]);
    frame.windowFollowsScaling = frame.scaling.on;
  }
  update(frame);
}

bool setScaling(PlotFrame& frame, const double* values, int count) {
  // The window stays where the scaling it was given in put it.
  frame.windowFollowsScaling = false;
  if (count < 4) {
    frame.scaling.on = false;
    update(frame);
    return count == 0;
  }
  UserScaling s;
  s.on = true;
  s.xMin = values[0];
  s.xMax = values[1];
  s.yMin = values[2];
  s.yMax = values[3];
  const double type = count >= 5 ? values[4] : 0;
  s.type = type == 1 ? 1 : type == 2 ? 2 : type == 0 ? 0 : -1;
  if (s.type == 1 && count >= 7) {
    s.left = values[5];
    s.bottom = values[6];
  }
  const bool usable =
      s.type == 2 ? s.xMax != 0 && s.yMax != 0 : s.xMax != s.xMin && s.yMax != s.yMin;
  if (!usable || (s.type != 0 && s.type != 1 && s.type != 2)) return false;
  frame.scaling = s;
  update(frame);
  return true;
}

}  // namespace pentrace
