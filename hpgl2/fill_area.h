// The area a fill covers, as the plotter computes it: every ring given together under the
// fill rule (even-odd or non-zero winding), cut to the window, and handed out as simple
// pieces, none with a hole or a crossing edge, so that EAGLE fills each one as it stands; and
// the lines of a hatch clipped to that area. Coordinates are sheet plotter units.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "arcs/arc_geometry.h"
#include "hpgl2/hpgl2_clipping.h"

namespace pentrace {

enum class FillRule { EvenOdd, NonZero };

// Rings one after the other: ring i is points [starts[i], starts[i + 1]) (the last to the end).
struct Rings {
  std::vector<PlotPoint> points;
  std::vector<size_t> starts;
};
void clearRings(Rings& rings);
void startRing(Rings& rings);
inline size_t ringCount(const Rings& r) { return r.starts.size(); }
inline size_t ringBegin(const Rings& r, size_t i) { return r.starts[i]; }
inline size_t ringEnd(const Rings& r, size_t i) {
  return i + 1 < r.starts.size() ? r.starts[i + 1] : r.points.size();
}

// How far from the origin a corner may lie; one beyond is set on that bound.
inline constexpr double kFillReach = 1e12;
// How often an area with holes is cut in two before a piece that still has one is left out.
inline constexpr int kMaxCuts = 64;

struct FillArea {
  Rings pieces;                // simple, at least three corners, each corner once
  uint64_t piecesLeftOut = 0;  // pieces that kept a hole after kMaxCuts cuts
  bool remembered = false;     // the pieces of a ring of the same shape, given again
};

// The area the rings fill under the rule, inside the window when one is given. A piece that
// is one of the rings unchanged keeps that ring's corners in their order. The fast path takes
// a lone simple ring as given, without Clipper, and gives a small lone ring the pieces that a
// ring of the same shape was given last (on this thread); off, every ring goes the general
// way.
void computeFillArea(const Rings& rings, FillRule rule, const ClipBox* window, FillArea& area,
                     bool fastPath = true);

struct Hatch {
  double spacing = 0;  // between the lines, plotter units
  double angle = 0;    // of the lines on the sheet, radians counter-clockwise
  PlotPoint anchor;    // a line runs through it
};
struct HatchLine {
  PlotPoint from;
  PlotPoint to;
};
// Where the lines of a hatch may cross the area's edges, at most.
inline constexpr size_t kMaxHatchCrossings = 4'000'000;
// The parts inside the area of the lines of the hatch; false when the area would take more
// than maxLines lines or kMaxHatchCrossings crossings (some lines may then have been added).
bool hatchArea(const FillArea& area, const Hatch& hatch, size_t maxLines,
               std::vector<HatchLine>& lines);

}  // namespace pentrace
