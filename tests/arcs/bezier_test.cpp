// Cubic Béziers of the HP-GL/2 mode: the chords counted for a tolerance keep every point of the
// curve within it, checked against the curve sampled finely, and their count is bounded.
#include "arcs/bezier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace pentrace {
namespace {

double distanceToSegment(PlotPoint p, PlotPoint a, PlotPoint b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// How far the curve strays from its chords: each sample measured to the chord of its step.
double largestStray(const CubicBezier& curve, int chords) {
  double largest = 0;
  constexpr int kSamples = 64;
  for (int i = 0; i < chords; ++i) {
    const PlotPoint a = pointOnCubic(curve, static_cast<double>(i) / chords);
    const PlotPoint b = pointOnCubic(curve, static_cast<double>(i + 1) / chords);
    for (int k = 0; k <= kSamples; ++k) {
      const double t = (i + static_cast<double>(k) / kSamples) / chords;
      largest = std::max(largest, distanceToSegment(pointOnCubic(curve, t), a, b));
    }
  }
  return largest;
}

TEST(Bezier, ChordsKeepTheCurveWithinTheTolerance) {
  std::mt19937 random(22);
  std::uniform_real_distribution<double> coordinate(-4000, 4000);
  for (double tolerance : {0.5, 1.4, 20.0}) {
    for (int round = 0; round < 100; ++round) {
      const CubicBezier curve{{coordinate(random), coordinate(random)},
                              {coordinate(random), coordinate(random)},
                              {coordinate(random), coordinate(random)},
                              {coordinate(random), coordinate(random)}};
      const int chords = cubicChordCount(curve, tolerance);
      if (chords == kMaxChords) continue;  // the cap, not the tolerance, decided
      SCOPED_TRACE(round);
      EXPECT_LE(largestStray(curve, chords), tolerance);
    }
  }
}

TEST(Bezier, EndsAndDegenerateCurves) {
  const CubicBezier curve{{0, 0}, {0, 400}, {400, 400}, {400, 0}};
  EXPECT_DOUBLE_EQ(pointOnCubic(curve, 0).x, 0);
  EXPECT_DOUBLE_EQ(pointOnCubic(curve, 1).x, 400);
  EXPECT_DOUBLE_EQ(pointOnCubic(curve, 0.5).y, 300);
  EXPECT_EQ(cubicChordCount({{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 0.5), 1);
  EXPECT_EQ(cubicChordCount({{0, 0}, {0, 0}, {0, 0}, {0, 0}}, 0.5), 1);
  const double huge = std::numeric_limits<double>::max();
  EXPECT_EQ(cubicChordCount({{0, 0}, {huge, 0}, {-huge, 0}, {0, 0}}, 0.5), kMaxChords);
  EXPECT_EQ(cubicChordCount({{0, 0}, {std::nan(""), 0}, {1, 1}, {0, 0}}, 0.5), 1);
  EXPECT_EQ(cubicChordCount(curve, 0), 1);
}

// An arch bent most at its ends, as the bound assumes: half the chords would stray 4 times
// as far, beyond the tolerance.
TEST(Bezier, NoMoreChordsThanTheArchNeeds) {
  const CubicBezier arch{{0, 0}, {0, 400}, {400, 400}, {400, 0}};
  const int chords = cubicChordCount(arch, 0.5);
  EXPECT_EQ(chords, 30);
  EXPECT_LE(largestStray(arch, chords), 0.5);
  EXPECT_GT(largestStray(arch, chords / 2), 0.5);
}

}  // namespace
}  // namespace pentrace
