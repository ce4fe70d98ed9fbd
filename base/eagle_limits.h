// What EAGLE takes in a script, as its documentation gives it: the layers it has, how far its
// coordinates reach, the largest text and wire, and when two points are one to it.
#pragma once

#include <cmath>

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

// Whether two edges of a closed outline that share no corner cross each other: EAGLE refuses or
// misdraws such a polygon. Corners in order (each with x and y), the closing edge implied.
template <class Corners>
bool outlineCrossesItself(const Corners& corners) {
  // Which side of the line from a to b the point c lies on: 1 left, -1 right, 0 on it.
  auto side = [](const auto& a, const auto& b, const auto& c) {
    const double cross = (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                         (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
    return (cross > 0) - (cross < 0);
  };
  const size_t n = corners.size();
  for (size_t i = 0; i < n; ++i) {
    const auto& a = corners[i];
    const auto& b = corners[(i + 1) % n];
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // the closing edge meets the first
      const auto& c = corners[j];
      const auto& d = corners[(j + 1) % n];
      if (side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0) return true;
    }
  }
  return false;
}

// Outlines of up to so many corners are checked for crossings (the check takes their square).
inline constexpr size_t kMostCornersCrossChecked = 4096;

}  // namespace pentrace
