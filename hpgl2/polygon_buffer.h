// The polygon buffer of polygon mode (PM0 to PM2): the points of one polygon, in sheet
// plotter units, split into subpolygons, each point with whether the pen was down on the way
// to it. At most kMaxPoints points are kept; the rest are counted and dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "arcs/arc_geometry.h"

namespace pentrace {

struct PolygonVertex {
  PlotPoint point;
  bool drawn = false;  // the edge that leads to this point was drawn with the pen down
};

struct PolygonBuffer {
  static constexpr size_t kMaxPoints = 1 << 17;
  bool collecting = false;  // between PM0 and PM2
  std::vector<PolygonVertex> vertices;
  std::vector<size_t> starts;  // first vertex of each subpolygon
  bool drawnEdge = false;      // the subpolygon being collected has an edge drawn with the pen down
  uint64_t pointsDropped = 0;  // every point dropped, never reset
  uint64_t changes = 0;        // counts every change of the buffer, never reset
  uint64_t pointsTaken = 0;    // every point ever put in, never reset
};

// PM0: an empty buffer whose first subpolygon starts at the current point.
void startPolygon(PolygonBuffer& buffer, PlotPoint current);
// A move inside polygon mode; the first after PM1 or a circle starts the next subpolygon, and
// so does a pen-up move after edges drawn with the pen down (that subpolygon is closed).
void addPolygonPoint(PolygonBuffer& buffer, PlotPoint to, bool drawn);
// PM1 and PM2: the subpolygon is closed back to its first point, the closing edge drawn when
// the pen is down; the next subpolygon starts with the next move.
void closeSubpolygon(PolygonBuffer& buffer, bool penDown);
// A circle inside polygon mode: a closed subpolygon of its own.
void addClosedFigure(PolygonBuffer& buffer, const PlotPoint* points, size_t count);

// The points of subpolygon i: [begin, end) of vertices.
inline size_t subpolygonBegin(const PolygonBuffer& b, size_t i) { return b.starts[i]; }
inline size_t subpolygonEnd(const PolygonBuffer& b, size_t i) {
  return i + 1 < b.starts.size() ? b.starts[i + 1] : b.vertices.size();
}
// How many points of a subpolygon differ from the point before them.
size_t distinctPoints(const PolygonBuffer& b, size_t subpolygon);

}  // namespace pentrace
