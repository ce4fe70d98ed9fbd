// The soft-clip window of the HP-GL/2 mode (IW) as a box on the sheet, and what of a line or
// an arc lies inside it (fills are cut to it with their geometry, fill_area.h): the plotter draws
// nothing outside the window.
#pragma once

#include <cstddef>

#include "arcs/arc_geometry.h"

namespace pentrace {

struct ClipBox {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

bool insideBox(const ClipBox& box, PlotPoint p);
// Whether two boxes share a point; whether the first lies wholly in the second.
bool boxesMeet(const ClipBox& box, const PlotBox& other);
bool boxWithin(const PlotBox& inner, const ClipBox& box);

// The part of the segment from a to b inside the box, as the fractions t0 <= t1 of the way from
// a to b (0 and 1 exactly where an end lies inside); false when the segment misses the box.
bool clipSegment(const ClipBox& box, PlotPoint a, PlotPoint b, double& t0, double& t1);

// A part of an arc, as fractions of its sweep.
struct ArcSpan {
  double from = 0;
  double to = 1;
};
// Each side of the box cuts one arc off a circle: at most four pieces of a circle lie inside,
// and one more where an arc's ends split one of them.
inline constexpr size_t kMaxArcSpans = 5;
// The parts of an arc of at most one turn inside the box, in the order of the sweep. Of a full
// turn, a piece through its start runs on past the fraction 1.
size_t clipArc(const ClipBox& box, const ArcShape& arc, ArcSpan* pieces);

}  // namespace pentrace
