/*
 * Evaluates a cubic by its Bernstein weights and derives a chord count from how unevenly its four
 * points are spaced.
 */
#include "arcs/bezier.h"

#include <cmath>

namespace pentrace {

PlotPoint pointOnCubic(const CubicBezier& c, double t) {
  const double u = 1 - t;
  const double a = u * u * u;
  const double b = 3 * u * u * t;
  const double d = 3 * u * t * t;
  const double e = t * t * t;
  return {a * c.start.x + b * c.first.x + d * c.second.x + e * c.end.x,
          a * c.start.y + b * c.first.y + d * c.second.y + e * c.end.y};
}

int cubicChordCount(const CubicBezier& c, double tolerance) {
  const double bend = std::fmax(
      std::hypot(c.start.x - 2 * c.first.x + c.second.x, c.start.y - 2 * c.first.y + c.second.y),
      std::hypot(c.first.x - 2 * c.second.x + c.end.x, c.first.y - 2 * c.second.y + c.end.y));
  if (!(tolerance > 0)) return 1;
  // Points (0,0), (0,1), (1,1), (1,0) have a bend of about 1.414; tolerance 0.01 then gives 11
  // chords.
  const double count = std::ceil(std::sqrt(6 * bend / (8 * tolerance)));
  // Evenly spaced points on a line give 0, and NaN fails the comparison too.
  if (!(count >= 1)) return 1;
  return count > kMaxChords ? kMaxChords : static_cast<int>(count);
}

}  // namespace pentrace
