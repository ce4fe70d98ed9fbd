// Arc geometry of the HP-GL/2 drawing mode, in doubles: the arc through three points, points
// along an arc, the number of chords that keep a flattened arc within a tolerance, and the
// box round an arc.
#pragma once

namespace pentrace {

struct PlotPoint {
  double x = 0;
  double y = 0;
};

struct ArcShape {
  PlotPoint centre;
  double radius = 0;
  double start = 0;  // angle of the start point, radians
  double sweep = 0;  // radians, counter-clockwise positive
};

struct PlotBox {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool empty = true;
};

void widenBox(PlotBox& box, PlotPoint p);

// The arc from a start point about a centre, sweeping the given degrees.
ArcShape arcAbout(PlotPoint start, PlotPoint centre, double sweepDegrees);
// The arc from start through middle to end; false when the three points lie on a line (or two
// of them coincide): the plotter then draws a line.
bool arcThrough(PlotPoint start, PlotPoint middle, PlotPoint end, ArcShape& arc);
PlotPoint pointOnArc(const ArcShape& arc, double fraction);
inline PlotPoint arcEnd(const ArcShape& arc) { return pointOnArc(arc, 1); }
// Chords enough that no point of the arc lies further than tolerance from them (at least 1,
// at most kMaxChords).
int chordCount(double radius, double sweep, double tolerance);
inline constexpr int kMaxChords = 720;
// The box round the arc: its ends and the axis points it passes.
void widenBoxByArc(PlotBox& box, const ArcShape& arc);

}  // namespace pentrace
