/*
 * Gathers a polygon's vertices in one flat list, which starts cuts into subpolygons: its last
 * entry is where the open one begins. startPolygon has to run first, as adding and closing read
 * that entry. Every vertex goes in through push, which keeps the size limit.
 */
#include "hpgl2/polygon_buffer.h"

#include "base/kept_room.h"

namespace pentrace {
namespace {

bool samePoint(PlotPoint a, PlotPoint b) { return a.x == b.x && a.y == b.y; }

// At the limit a point is counted as dropped and not stored, yet changes still moves.
void push(PolygonBuffer& buffer, PlotPoint point, bool drawn) {
  ++buffer.changes;
  if (buffer.vertices.size() >= PolygonBuffer::kMaxPoints) {
    ++buffer.pointsDropped;
    return;
  }
  ++buffer.pointsTaken;
  buffer.vertices.push_back({point, drawn});
}

}  // namespace

void startPolygon(PolygonBuffer& buffer, PlotPoint current) {
  ++buffer.changes;
  buffer.vertices.clear();
  buffer.starts.clear();
  // The room of an unusually large polygon goes with it.
  keepRoomSmall(buffer.vertices);
  keepRoomSmall(buffer.starts);
  buffer.collecting = true;
  buffer.drawnEdge = false;
  buffer.starts.push_back(0);
  push(buffer, current, false);
}

void addPolygonPoint(PolygonBuffer& buffer, PlotPoint to, bool drawn) {
  // A pen-up move after a drawn edge ends the subpolygon, so this point starts the next; without
  // such an edge it joins the open one.
  if (!drawn && buffer.drawnEdge) closeSubpolygon(buffer, false);
  // The first point of a subpolygon after PM1 or a circle is its start, not an edge.
  const bool starting = buffer.vertices.size() == buffer.starts.back();
  push(buffer, to, drawn && !starting);
  if (drawn && !starting) buffer.drawnEdge = true;
}

void closeSubpolygon(PolygonBuffer& buffer, bool penDown) {
  const size_t begin = buffer.starts.back();
  const size_t end = buffer.vertices.size();
  // Closing twice in a row adds no empty subpolygon.
  if (end == begin) return;
  const PlotPoint first = buffer.vertices[begin].point;
  if (!samePoint(first, buffer.vertices[end - 1].point)) push(buffer, first, penDown);
  buffer.starts.push_back(buffer.vertices.size());
  buffer.drawnEdge = false;
  ++buffer.changes;
}

void addClosedFigure(PolygonBuffer& buffer, const PlotPoint* points, size_t count) {
  if (count == 0) return;
  // An open subpolygon ends as it stands here, with no closing edge added.
  if (buffer.vertices.size() != buffer.starts.back()) {
    buffer.starts.push_back(buffer.vertices.size());
  }
  for (size_t i = 0; i < count; ++i) push(buffer, points[i], i > 0);
  buffer.starts.push_back(buffer.vertices.size());
  buffer.drawnEdge = false;
}

// Only neighbouring repeats fold: A B B C A counts 4, then 3 without the closing A.
size_t distinctPoints(const PolygonBuffer& b, size_t subpolygon) {
  const size_t begin = subpolygonBegin(b, subpolygon);
  const size_t end = subpolygonEnd(b, subpolygon);
  size_t count = 0;
  for (size_t i = begin; i < end; ++i) {
    if (i == begin || !samePoint(b.vertices[i].point, b.vertices[i - 1].point)) ++count;
  }
  // A closing point that repeats the first adds nothing.
  if (count > 1 && samePoint(b.vertices[begin].point, b.vertices[end - 1].point)) --count;
  return count;
}

}  // namespace pentrace
