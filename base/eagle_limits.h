// What EAGLE takes in a script, as its documentation gives it: the layers it has, how far its
// coordinates reach, the largest text and wire, and when two points are one to it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace pentrace {

// Below 100 the layers are EAGLE's own (Top, Bottom, Pads, ...); from 100 on the user's.
inline constexpr int kFirstUserLayer = 100;
inline constexpr int kHighestLayer = 255;
// EAGLE 6 to 9 keep a coordinate as a 32-bit count of 1/320000 mm: 2^31 / 320000 is
// 6710.886 mm, so a script stays within 6710 mm of the origin.
inline constexpr double kEagleReach = 6710;
inline constexpr double kLargestTextHeight = 50.8;  // 2 inches
inline constexpr double kWidestWire = 200;
inline constexpr double kLargestTextRatio = 31;
// The thinnest line the drawing modes write, in millimetres: a width of 0 fills a circle.
// Ten of EAGLE 4's units (0.1 um), so no EAGLE rounds it to 0.
inline constexpr double kThinnestLine = 0.001;

// EAGLE's units per millimetre: 0.1 um in EAGLE 4 and 5, 1/320000 mm from EAGLE 6 on.
inline constexpr double kEagle4Units = 10000;
inline constexpr double kEagle6Units = 320000;

// Two points that one EAGLE or the other takes as the same: two clicks there end a wire or
// close a polygon. Coordinates in millimetres; a value beyond any reach is never the same.
inline bool samePointToEagle(double ax, double ay, double bx, double by) {
  auto same = [](double a, double b, double units) {
    if (!(std::fabs(a) < 1e9 && std::fabs(b) < 1e9)) return false;
    return std::llround(a * units) == std::llround(b * units);
  };
  return (same(ax, bx, kEagle4Units) && same(ay, by, kEagle4Units)) ||
         (same(ax, bx, kEagle6Units) && same(ay, by, kEagle6Units));
}

// Whether a closed outline, corner by corner, encloses an area EAGLE can fill: twice its area
// against its perimeter, so that a line traced back and forth counts as none however long.
struct OutlineArea {
  double twiceArea = 0;
  double perimeter = 0;
  void addEdge(double ax, double ay, double bx, double by) {
    twiceArea += ax * by - bx * ay;
    perimeter += std::hypot(bx - ax, by - ay);
  }
  bool enclosesNothing() const { return std::fabs(twiceArea) <= 1e-12 * perimeter * perimeter; }
};

// Which side of the line from a to b the point c lies on: 1 left, -1 right, 0 on it.
template <class Corner>
int sideOfLine(const Corner& a, const Corner& b, const Corner& c) {
  const double cross = (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                       (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
  return (cross > 0) - (cross < 0);
}

// Whether the edge from a to b and the edge from c to d cross inside both.
template <class Corner>
bool edgesCross(const Corner& a, const Corner& b, const Corner& c, const Corner& d) {
  return sideOfLine(a, b, c) * sideOfLine(a, b, d) < 0 &&
         sideOfLine(c, d, a) * sideOfLine(c, d, b) < 0;
}

// Whether two edges of a closed outline that share no corner cross each other: EAGLE refuses or
// misdraws such a polygon. Corners in order (each with x and y), the closing edge implied.
template <class Corners>
bool outlineCrossesItself(const Corners& corners) {
  const size_t n = corners.size();
  for (size_t i = 0; i < n; ++i) {
    const auto& a = corners[i];
    const auto& b = corners[(i + 1) % n];
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // the closing edge meets the first
      if (edgesCross(a, b, corners[j], corners[(j + 1) % n])) return true;
    }
  }
  return false;
}

// The same answer for long outlines, sooner: their edges in blocks of kCrossingBlock, each
// with the box of its corners, and the blocks in groups of kCrossingGroup, each with the box
// of its blocks. Where the line of an edge passes a box so far that the side test cannot err
// about any corner in it, every corner in the box is on the same side, as the test computes
// it, and no edge of the box's corners crosses that edge: the group or the block is passed
// over. (The side test and the value at a box corner are each off by less than 3.1 * 2^-53
// times the edge's reach |dx| + |dy| times the box's farthest coordinate from the edge's
// start; the value is linear, so the box's corners bound it over the box; the margin is
// 32 * 2^-53.)
inline constexpr size_t kCrossingBlock = 16;
inline constexpr size_t kCrossingGroup = 16;  // blocks
struct CornerBox {
  double minX, minY, maxX, maxY;
};
template <class Corners>
bool outlineCrossesItselfInBlocks(const Corners& corners, std::vector<CornerBox>& boxes) {
  const size_t n = corners.size();
  if (n < 4 * kCrossingBlock) return outlineCrossesItself(corners);
  const size_t blocks = (n + kCrossingBlock - 1) / kCrossingBlock;
  const size_t groups = (blocks + kCrossingGroup - 1) / kCrossingGroup;
  boxes.clear();
  for (size_t k = 0; k < blocks; ++k) {
    // The edges from the block's corners: their ends too, the last block's from corner 0.
    const size_t end = std::min((k + 1) * kCrossingBlock, n);
    CornerBox box{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (size_t v = k * kCrossingBlock; v <= end; ++v) {
      const auto& c = corners[v % n];
      box.minX = std::min(box.minX, static_cast<double>(c.x));
      box.minY = std::min(box.minY, static_cast<double>(c.y));
      box.maxX = std::max(box.maxX, static_cast<double>(c.x));
      box.maxY = std::max(box.maxY, static_cast<double>(c.y));
    }
    boxes.push_back(box);
  }
  // (the groups' boxes after the blocks')
  for (size_t g = 0; g < groups; ++g) {
    CornerBox box{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (size_t k = g * kCrossingGroup; k < std::min((g + 1) * kCrossingGroup, blocks); ++k) {
      box.minX = std::min(box.minX, boxes[k].minX);
      box.minY = std::min(box.minY, boxes[k].minY);
      box.maxX = std::max(box.maxX, boxes[k].maxX);
      box.maxY = std::max(box.maxY, boxes[k].maxY);
    }
    boxes.push_back(box);
  }
  constexpr double kMargin = 32 * 0x1p-53;
  for (size_t i = 0; i < n; ++i) {
    const auto& a = corners[i];
    const auto& b = corners[(i + 1) % n];
    const double ax = static_cast<double>(a.x);
    const double ay = static_cast<double>(a.y);
    const double dx = static_cast<double>(b.x) - ax;
    const double dy = static_cast<double>(b.y) - ay;
    const double reach = std::fabs(dx) + std::fabs(dy);
    auto passedOver = [&](const CornerBox& box) {
      const double x0 = box.minX - ax, x1 = box.maxX - ax;
      const double y0 = box.minY - ay, y1 = box.maxY - ay;
      const double far = std::max({std::fabs(x0), std::fabs(x1), std::fabs(y0), std::fabs(y1)});
      const double margin = kMargin * reach * far;
      const double s00 = dx * y0 - dy * x0, s01 = dx * y1 - dy * x0;
      const double s10 = dx * y0 - dy * x1, s11 = dx * y1 - dy * x1;
      return std::min({s00, s01, s10, s11}) > margin || std::max({s00, s01, s10, s11}) < -margin;
    };
    const size_t firstBlock = (i + 2) / kCrossingBlock;
    for (size_t g = firstBlock / kCrossingGroup; g < groups; ++g) {
      if (passedOver(boxes[blocks + g])) continue;
      const size_t groupEnd = std::min((g + 1) * kCrossingGroup, blocks);
      for (size_t k = std::max(g * kCrossingGroup, firstBlock); k < groupEnd; ++k) {
        if (passedOver(boxes[k])) continue;
        // Each corner's side of the edge's line once, for the edge before it and the one after.
        const size_t first = std::max(k * kCrossingBlock, i + 2);
        const size_t end = std::min((k + 1) * kCrossingBlock, n);
        int sides[kCrossingBlock + 1];
        for (size_t v = first; v <= end; ++v) sides[v - first] = sideOfLine(a, b, corners[v % n]);
        for (size_t j = first; j < end; ++j) {
          if (i == 0 && j == n - 1) continue;
          if (sides[j - first] * sides[j + 1 - first] >= 0) continue;
          const auto& c = corners[j];
          const auto& d = corners[(j + 1) % n];
          if (sideOfLine(c, d, a) * sideOfLine(c, d, b) < 0) return true;
        }
      }
    }
  }
  return false;
}

// Outlines of up to so many corners are checked for crossings (the check takes their square).
inline constexpr size_t kMostCornersCrossChecked = 4096;

}  // namespace pentrace
