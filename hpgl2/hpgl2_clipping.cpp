#include "hpgl2/hpgl2_clipping.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace pentrace {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;

// The angle d from the arc's start in the direction of its sweep, in [0, a turn).
double angleAlong(const ArcShape& arc, double angle) {
  double d = arc.sweep >= 0 ? angle - arc.start : arc.start - angle;
  d = std::fmod(d, kTurn);
  if (d < 0) d += kTurn;
  return d;
}

}  // namespace

bool insideBox(const ClipBox& box, PlotPoint p) {
  return p.x >= box.minX && p.x <= box.maxX && p.y >= box.minY && p.y <= box.maxY;
}

bool boxesMeet(const ClipBox& box, const PlotBox& other) {
  return !other.empty && other.minX <= box.maxX && other.maxX >= box.minX &&
         other.minY <= box.maxY && other.maxY >= box.minY;
}

bool boxWithin(const PlotBox& inner, const ClipBox& box) {
  return !inner.empty && inner.minX >= box.minX && inner.maxX <= box.maxX &&
         inner.minY >= box.minY && inner.maxY <= box.maxY;
}

bool clipSegment(const ClipBox& box, PlotPoint a, PlotPoint b, double& t0, double& t1) {
  t0 = 0;
  t1 = 1;
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  // Each edge in turn: p is the rate at which the segment leaves its side, q its room there.
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {a.x - box.minX, box.maxX - a.x, a.y - box.minY, box.maxY - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;  // parallel to the edge and outside it
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      if (t > t1) return false;
      if (t > t0) t0 = t;
    } else {
      if (t < t0) return false;
      if (t < t1) t1 = t;
    }
  }
  return t0 <= t1;
}

size_t clipArc(const ClipBox& box, const ArcShape& arc, ArcSpan* pieces) {
  const double span = std::fmin(std::fabs(arc.sweep), kTurn);
  if (!(span > 0) || !(arc.radius > 0)) return 0;
  // The fractions of the sweep where the circle crosses a side of the box, and both ends.
  std::array<double, 10> cuts;
  size_t count = 0;
  cuts[count++] = 0;
  cuts[count++] = 1;
  auto cut = [&](double angle) {
    const double f = angleAlong(arc, angle) / span;
    if (f > 0 && f < 1) cuts[count++] = f;
  };
  const double r = arc.radius;
  for (double x : {box.minX, box.maxX}) {
    const double dx = x - arc.centre.x;
    if (std::fabs(dx) > r) continue;
    const double dy = std::sqrt(r * r - dx * dx);
    cut(std::atan2(dy, dx));
    cut(std::atan2(-dy, dx));
  }
  for (double y : {box.minY, box.maxY}) {
    const double dy = y - arc.centre.y;
    if (std::fabs(dy) > r) continue;
    const double dx = std::sqrt(r * r - dy * dy);
    cut(std::atan2(dy, dx));
    cut(std::atan2(dy, -dx));
  }
  std::sort(cuts.begin(), cuts.begin() + static_cast<std::ptrdiff_t>(count));
  const ArcShape along{arc.centre, arc.radius, arc.start, std::copysign(span, arc.sweep)};
  size_t made = 0;
  for (size_t i = 0; i + 1 < count; ++i) {
    const double from = cuts[i];
    const double to = cuts[i + 1];
    if (!(to > from)) continue;
    if (!insideBox(box, pointOnArc(along, (from + to) / 2))) continue;
    if (made > 0 && pieces[made - 1].to == from) {
      pieces[made - 1].to = to;
    } else if (made < kMaxArcSpans) {
      pieces[made++] = {from, to};
    }
  }
  // Of a whole turn, the pieces through its start and its end are one.
  if (span == kTurn && made > 1 && pieces[0].from == 0 && pieces[made - 1].to == 1) {
    pieces[made - 1].to = 1 + pieces[0].to;
    for (size_t i = 1; i < made; ++i) pieces[i - 1] = pieces[i];
    --made;
  }
  return made;
}

}  // namespace pentrace
