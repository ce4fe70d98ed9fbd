// The extent of what a script draws, in the script's millimetres: the points of its wires,
// polygons and rectangles, its circles and arcs to their outermost points, and the places of
// its texts; pen widths and the letters' size are left aside. A pass measures it when the
// drawing is to be placed (--origin).
#pragma once

#include "base/extent.h"

namespace pentrace {

// The box (widened by widen, base/extent.h), and where a wire stands.
struct DrawnExtent : Extent {
  // A wire's first point draws only once a second follows it; a wire just opened takes its
  // next point as its first.
  bool wireOpened = false;
  bool wireStartPending = false;
  double wireStartX = 0;
  double wireStartY = 0;
};

// A wire begins at a point, or goes on to one.
void widenToWireStart(DrawnExtent& extent, double x, double y);
void widenToWirePoint(DrawnExtent& extent, double x, double y);
void widenToCircle(DrawnExtent& extent, double cx, double cy, double px, double py);
// EAGLE's ARC: from the start, with the point opposite it on the circle, counter-clockwise or
// clockwise to the ray from the centre through the end point.
void widenToArc(DrawnExtent& extent, bool counterClockwise, double sx, double sy, double ox,
                double oy, double ex, double ey);

}  // namespace pentrace
