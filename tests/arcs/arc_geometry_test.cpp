// Arc geometry of the HP-GL/2 mode: the arc through three points, its box and its chords.
#include "arcs/arc_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace pentrace {
namespace {

constexpr double kPi = std::numbers::pi;

TEST(ArcGeometry, ArcThroughThreePointsFindsCentreAndTurn) {
  ArcShape arc;
  ASSERT_TRUE(arcThrough({10, 0}, {0, 10}, {-10, 0}, arc));
  EXPECT_NEAR(arc.centre.x, 0, 1e-12);
  EXPECT_NEAR(arc.centre.y, 0, 1e-12);
  EXPECT_NEAR(arc.radius, 10, 1e-12);
  EXPECT_NEAR(arc.sweep, kPi, 1e-12);
  // The same ends the other way round, through a point below: clockwise.
  ASSERT_TRUE(arcThrough({10, 0}, {0, -10}, {-10, 0}, arc));
  EXPECT_NEAR(arc.sweep, -kPi, 1e-12);
  // Three quarters: through a point beyond the end.
  ASSERT_TRUE(arcThrough({10, 0}, {-10, 0}, {0, -10}, arc));
  EXPECT_NEAR(arc.sweep, 1.5 * kPi, 1e-12);
  EXPECT_FALSE(arcThrough({0, 0}, {1, 1}, {2, 2}, arc));
  EXPECT_FALSE(arcThrough({0, 0}, {0, 0}, {2, 2}, arc));
}

TEST(ArcGeometry, ArcAboutACentreEndsWhereTheSweepSays) {
  const ArcShape arc = arcAbout({200, 100}, {100, 100}, -90);
  const PlotPoint end = arcEnd(arc);
  EXPECT_NEAR(end.x, 100, 1e-9);
  EXPECT_NEAR(end.y, 0, 1e-9);
}

TEST(ArcGeometry, BoxHoldsTheAxisPointsPassed) {
  PlotBox box;
  widenBoxByArc(box, arcAbout({10, 0}, {0, 0}, 180));
  EXPECT_NEAR(box.minX, -10, 1e-9);
  EXPECT_NEAR(box.maxX, 10, 1e-9);
  EXPECT_NEAR(box.maxY, 10, 1e-9);
  EXPECT_NEAR(box.minY, 0, 1e-9);
  PlotBox full;
  widenBoxByArc(full, arcAbout({0, 5}, {0, 0}, -360));
  EXPECT_NEAR(full.minY, -5, 1e-9);
  EXPECT_NEAR(full.minX, -5, 1e-9);
}

TEST(ArcGeometry, ChordsKeepWithinTheTolerance) {
  const int n = chordCount(1000, 2 * kPi, 1);
  const double stray = 1000 * (1 - std::cos(2 * kPi / n / 2));
  EXPECT_LE(stray, 1.0);
  EXPECT_GT(n, 50);
  EXPECT_EQ(chordCount(0.5, kPi, 1), 1);
  EXPECT_EQ(chordCount(1e12, 2 * kPi, 1e-9), kMaxChords);
  EXPECT_EQ(chordCount(std::nan(""), 1, 1), 1);
}

}  // namespace
}  // namespace pentrace
