// The polygon buffer: subpolygons, their closure, circles inside, and the bound on its size.
#include "hpgl2/polygon_buffer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace pentrace {
namespace {

// Each subpolygon on a line: its points, a "-" before a point reached with the pen up.
std::string layout(const PolygonBuffer& b) {
  std::string out;
  // An empty subpolygon still has its entry in starts, so it prints as a bare "| 0" line; the
  // expectations below rely on seeing it.
  for (size_t i = 0; i < b.starts.size(); ++i) {
    for (size_t v = subpolygonBegin(b, i); v < subpolygonEnd(b, i); ++v) {
      // %g gives at most 13 characters, as in -1.23457e+308, so the mark, both numbers, the comma
      // and the blank fit in 48.
      char text[48];
      std::snprintf(text, sizeof text, "%s%g,%g ", b.vertices[v].drawn ? "" : "-",
                    b.vertices[v].point.x, b.vertices[v].point.y);
      out += text;
    }
    // The count leaves out the closing repeat of the first point: 0,0 10,0 10,10 0,0 has four
    // vertices but gives 3.
    out += "| " + std::to_string(distinctPoints(b, i)) + "\n";
  }
  return out;
}

TEST(PolygonBuffer, SubpolygonsCloseAndTheNextStartsWithItsFirstMove) {
  PolygonBuffer b;
  startPolygon(b, {0, 0});
  addPolygonPoint(b, {10, 0}, true);
  addPolygonPoint(b, {10, 10}, true);
  closeSubpolygon(b, true);  // PM1
  addPolygonPoint(b, {20, 20}, false);
  addPolygonPoint(b, {30, 20}, true);
  addPolygonPoint(b, {20, 20}, true);
  closeSubpolygon(b, true);  // PM2: already closed
  // The first close adds a drawn 0,0; the second adds nothing, since 20,20 was already reached
  // again. The last line is the empty subpolygon left open after it.
  EXPECT_EQ(layout(b), "-0,0 10,0 10,10 0,0 | 3\n-20,20 30,20 20,20 | 2\n| 0\n");
}

TEST(PolygonBuffer, PenUpMoveAfterDrawnEdgesStartsTheNextSubpolygon) {
  PolygonBuffer b;
  startPolygon(b, {0, 0});
  addPolygonPoint(b, {10, 0}, true);
  addPolygonPoint(b, {10, 10}, true);
  addPolygonPoint(b, {30, 0}, false);  // closes the first, undrawn, and starts the second
  addPolygonPoint(b, {40, 0}, true);
  addPolygonPoint(b, {35, 10}, true);
  closeSubpolygon(b, true);
  EXPECT_EQ(layout(b), "-0,0 10,0 10,10 -0,0 | 3\n-30,0 40,0 35,10 30,0 | 3\n| 0\n");
}

TEST(PolygonBuffer, PenUpMovesStayPartOfTheOutline) {
  PolygonBuffer b;
  startPolygon(b, {0, 0});
  // No edge has been drawn yet, so this pen-up move extends the subpolygon instead of starting
  // another.
  addPolygonPoint(b, {100, 0}, false);
  addPolygonPoint(b, {100, 100}, false);
  closeSubpolygon(b, false);
  EXPECT_EQ(layout(b), "-0,0 -100,0 -100,100 -0,0 | 3\n| 0\n");
}

TEST(PolygonBuffer, CircleIsASubpolygonOfItsOwn) {
  PolygonBuffer b;
  startPolygon(b, {5, 5});
  addPolygonPoint(b, {5, 5}, false);
  const PlotPoint circle[] = {{7, 5}, {5, 7}, {3, 5}, {5, 3}, {7, 5}};
  addClosedFigure(b, circle, 5);
  closeSubpolygon(b, true);
  // The centre's subpolygon ends before the circle, whose first point is entered with the pen up.
  EXPECT_EQ(layout(b), "-5,5 -5,5 | 1\n-7,5 5,7 3,5 5,3 7,5 | 4\n| 0\n");
}

TEST(PolygonBuffer, PointsBeyondTheBoundAreCountedNotKept) {
  PolygonBuffer b;
  startPolygon(b, {0, 0});
  for (size_t i = 0; i < PolygonBuffer::kMaxPoints + 5; ++i) {
    addPolygonPoint(b, {static_cast<double>(i), 1}, true);
  }
  EXPECT_EQ(b.vertices.size(), PolygonBuffer::kMaxPoints);
  // startPolygon already holds one place, so kMaxPoints + 6 points compete for kMaxPoints places.
  EXPECT_EQ(b.pointsDropped, 6u);
}

}  // namespace
}  // namespace pentrace
