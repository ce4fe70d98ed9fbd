// Cubic Bézier curves of the HP-GL/2 drawing mode (BZ, BR): points along one and the number of
// chords that keep it within a tolerance when drawn as straight pieces of equal parameter steps.
#pragma once

#include "arcs/arc_geometry.h"

namespace pentrace {

struct CubicBezier {
  PlotPoint start, first, second, end;  // the start, the two control points, the end
};

PlotPoint pointOnCubic(const CubicBezier& curve, double t);
// Chords enough that no point of the curve lies further than tolerance from them (at least 1,
// at most kMaxChords): with n equal steps a cubic strays at most M / (8 n²), M bounding its
// second derivative, and M is at most 6 times the larger second difference of its points.
int cubicChordCount(const CubicBezier& curve, double tolerance);

}  // namespace pentrace
