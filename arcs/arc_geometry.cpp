/*
 * Holds an arc as centre, radius, start angle and signed sweep, whether built from a centre and
 * degrees or from three points, so that sampling and boxing need no case for direction. The box
 * functions only grow the box they are given, so one box can gather several arcs and points.
 */
#include "arcs/arc_geometry.h"

#include <cmath>
#include <numbers>

namespace pentrace {

void widenBox(PlotBox& box, PlotPoint p) {
  if (box.empty) {
    box = {p.x, p.y, p.x, p.y, false};
    return;
  }
  // fmin and fmax pass over a NaN operand, so a NaN coordinate leaves bounds that are already
  // numbers unchanged.
  box.minX = std::fmin(box.minX, p.x);
  box.minY = std::fmin(box.minY, p.y);
  box.maxX = std::fmax(box.maxX, p.x);
  box.maxY = std::fmax(box.maxY, p.y);
}

ArcShape arcAbout(PlotPoint start, PlotPoint centre, double sweepDegrees) {
  ArcShape arc;
  arc.centre = centre;
  arc.radius = std::hypot(start.x - centre.x, start.y - centre.y);
  arc.start = std::atan2(start.y - centre.y, start.x - centre.x);
  arc.sweep = sweepDegrees * std::numbers::pi / 180;
  return arc;
}

bool arcThrough(PlotPoint start, PlotPoint middle, PlotPoint end, ArcShape& arc) {
  const double bx = middle.x - start.x, by = middle.y - start.y;
  const double cx = end.x - start.x, cy = end.y - start.y;
  const double d = 2 * (bx * cy - by * cx);
  const double scale =
      std::fmax(std::fmax(std::fabs(bx), std::fabs(by)), std::fmax(std::fabs(cx), std::fabs(cy)));
  // d grows with the square of the distances, so it is measured against scale squared and the test
  // holds at any size. Returning here avoids dividing by zero and leaves arc untouched.
  if (scale == 0 || std::fabs(d) <= 1e-12 * scale * scale) return false;
  const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  // For (0,0), (1,1), (2,0): d is -4, the centre (1,0), and the sweep runs clockwise from pi to 0,
  // giving -pi.
  const PlotPoint centre{start.x + (cy * b2 - by * c2) / d, start.y + (bx * c2 - cx * b2) / d};
  arc.centre = centre;
  arc.radius = std::hypot(start.x - centre.x, start.y - centre.y);
  arc.start = std::atan2(start.y - centre.y, start.x - centre.x);
  const double endAngle = std::atan2(end.y - centre.y, end.x - centre.x);
  const double twoPi = 2 * std::numbers::pi;
  // Counter-clockwise when the middle point lies to the left of start -> end.
  const bool counterClockwise = d > 0;
  double sweep = endAngle - arc.start;
  if (counterClockwise) {
    while (sweep <= 0) sweep += twoPi;
  } else {
    while (sweep >= 0) sweep -= twoPi;
  }
  arc.sweep = sweep;
  return true;
}

PlotPoint pointOnArc(const ArcShape& arc, double fraction) {
  const double angle = arc.start + arc.sweep * fraction;
  return {arc.centre.x + arc.radius * std::cos(angle), arc.centre.y + arc.radius * std::sin(angle)};
}

int chordCount(double radius, double sweep, double tolerance) {
  if (!(radius > tolerance) || !(tolerance > 0)) return 1;
  // A chord of angle t strays r·(1 - cos(t/2)) from its arc.
  const double step = 2 * std::acos(1 - tolerance / radius);
  // Radius 100 and tolerance 1 give a step of about 0.283, so a full turn takes 23 chords.
  const double count = std::ceil(std::fabs(sweep) / step);
  if (!(count >= 1)) return 1;
  // Capped before the cast, since a step of 0 makes count infinite.
  return count > kMaxChords ? kMaxChords : static_cast<int>(count);
}

void widenBoxByArc(PlotBox& box, const ArcShape& arc) {
  widenBox(box, pointOnArc(arc, 0));
  widenBox(box, pointOnArc(arc, 1));
  const double halfPi = std::numbers::pi / 2;
  const double from = std::fmin(arc.start, arc.start + arc.sweep);
  const double to = std::fmax(arc.start, arc.start + arc.sweep);
  if (to - from >= 4 * halfPi) {
    widenBox(box, {arc.centre.x - arc.radius, arc.centre.y - arc.radius});
    widenBox(box, {arc.centre.x + arc.radius, arc.centre.y + arc.radius});
    return;
  }
  // k counts quarter turns: from 0.1 to 3.2 it takes 1 and 2, the top and the left of the circle.
  for (double k = std::ceil(from / halfPi); k * halfPi <= to; k += 1) {
    const double angle = k * halfPi;
    widenBox(box, {arc.centre.x + arc.radius * std::cos(angle),
                   arc.centre.y + arc.radius * std::sin(angle)});
  }
}

}  // namespace pentrace
