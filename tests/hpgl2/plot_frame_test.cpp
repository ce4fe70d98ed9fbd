// The coordinate frame: user units on P1 and P2, the isotropic and point-factor forms of SC,
// the turned sheet, each checked by where plot points land on the sheet.
#include "hpgl2/plot_frame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace pentrace {
namespace {

std::string landing(const PlotFrame& frame, std::vector<PlotPoint> points) {
  std::string out;
  for (PlotPoint p : points) {
    PlotPoint q = mapPoint(frame.toSheet, p);
    char text[64];
    // Adding 0.0 turns a negative zero into a positive one, which would otherwise print as "-0".
    // Six significant digits hide rounding in ordinary values, but not a tiny remainder where zero
    // is expected.
    std::snprintf(text, sizeof text, "(%.6g %.6g)", q.x + 0.0, q.y + 0.0);
    out += text;
  }
  return out;
}

// Before any scaling a plot unit is a sheet unit. With 0 to 100 on both axes, x = 50 lands halfway
// along 33600, at 16800, and y = 100 at the full 47520.
TEST(PlotFrame, DefaultsPutScalingPointsOnTheSheetCorners) {
  PlotFrame frame;
  resetFrame(frame);
  EXPECT_EQ(landing(frame, {{0, 0}, {33600, 47520}}), "(0 0)(33600 47520)");
  const double scale[] = {0, 100, 0, 100};
  ASSERT_TRUE(setScaling(frame, scale, 4));
  EXPECT_EQ(landing(frame, {{0, 0}, {50, 100}}), "(0 0)(16800 47520)");
}

// Each axis has its own factor: 2000 / 10 = 200 in x and 4000 / 10 = 400 in y. The point (5, 0) is
// five units from the minimum on both axes, so it lands at 1000 + 1000 and 2000 + 2000.
TEST(PlotFrame, AnisotropicScalingFollowsTheScalingPoints) {
  PlotFrame frame;
  resetFrame(frame);
  const double points[] = {1000, 2000, 3000, 6000};
  setScalingPoints(frame, points, 4);
  const double scale[] = {0, 10, -5, 5};
  ASSERT_TRUE(setScaling(frame, scale, 4));
  EXPECT_EQ(landing(frame, {{0, -5}, {10, 5}, {5, 0}}), "(1000 2000)(3000 6000)(2000 4000)");
  // Moving P1 alone keeps P2 at its distance; the scaling follows.
  const double p1[] = {0, 0};
  // P2 moves along to (2000, 4000). Scaling is not set again, so the frame has to keep the user
  // ranges and apply them to the new points.
  setScalingPoints(frame, p1, 2);
  EXPECT_EQ(landing(frame, {{10, 5}}), "(2000 4000)");
}

// The axes would allow 200 and 100 per unit; the smaller serves both. The drawing is then 1000
// wide in a room of 2000, and the spare 1000 is split evenly, which puts the origin at x = 500.
// With the last two values 0, nothing is left before the drawing and it starts at P1.
TEST(PlotFrame, IsotropicScalingSharesTheRoomLeftOver) {
  PlotFrame frame;
  resetFrame(frame);
  const double points[] = {0, 0, 2000, 1000};
  setScalingPoints(frame, points, 4);
  const double centred[] = {0, 10, 0, 10, 1};
  ASSERT_TRUE(setScaling(frame, centred, 5));
  EXPECT_EQ(landing(frame, {{0, 0}, {10, 10}}), "(500 0)(1500 1000)");
  const double leftBottom[] = {0, 10, 0, 10, 1, 0, 0};
  ASSERT_TRUE(setScaling(frame, leftBottom, 7));
  EXPECT_EQ(landing(frame, {{10, 10}}), "(1000 1000)");
}

// The values are a minimum and a factor for each axis, and P1 is where the minima land. For (0,
// 10) that is 100 + 10 * 2.5 = 125 and 200 + 10 * 4 = 240; P2 plays no part.
TEST(PlotFrame, PointFactorScaling) {
  PlotFrame frame;
  resetFrame(frame);
  const double points[] = {100, 200, 5000, 5000};
  setScalingPoints(frame, points, 4);
  const double factors[] = {-10, 2.5, 0, 4, 2};
  ASSERT_TRUE(setScaling(frame, factors, 5));
  EXPECT_EQ(landing(frame, {{-10, 0}, {0, 10}}), "(100 200)(125 240)");
}

// The x range from 5 to 5 has no width to divide by. A refusal must leave the mapping as it was,
// and a count of 0 succeeds whatever the array holds.
TEST(PlotFrame, ScalingThatCannotScaleIsRefused) {
  PlotFrame frame;
  resetFrame(frame);
  const double flat[] = {5, 5, 0, 10};
  EXPECT_FALSE(setScaling(frame, flat, 4));
  EXPECT_EQ(landing(frame, {{5, 5}}), "(5 5)");
  EXPECT_TRUE(setScaling(frame, flat, 0));
}

// Angles are absolute: 180 set after 90 gives a half turn, not three quarters, and -90 is stored
// as 270. A quarter turn also swaps the extents of P2. The zeros must be exact, since a remainder
// of a sine or cosine would show in the text.
TEST(PlotFrame, RotationTurnsTheAxesOnTheSheet) {
  PlotFrame frame;
  resetFrame(frame);
  setRotation(frame, 90);
  EXPECT_EQ(landing(frame, {{0, 0}, {1000, 0}, {0, 500}}), "(0 0)(0 1000)(-500 0)");
  EXPECT_EQ(frame.p2.x, 47520);
  EXPECT_EQ(frame.p2.y, 33600);
  setRotation(frame, 180);
  EXPECT_EQ(landing(frame, {{100, 200}}), "(-100 -200)");
  setRotation(frame, -90);
  EXPECT_EQ(frame.rotation, 270);
  EXPECT_EQ(landing(frame, {{1000, 0}}), "(0 -1000)");
  EXPECT_TRUE(isConformal(frame.toSheet));
}

// P2 lies below P1, so the factors are 1016 / 300 and -1016 / 300: equal in size, which keeps
// angles, but opposite in sign, which mirrors. A y range of 100 makes the sizes differ. Those
// factors are not exact in binary, hence the tolerance on the way back.
TEST(PlotFrame, MirroredScalingPointsMirrorAngles) {
  PlotFrame frame;
  resetFrame(frame);
  const double points[] = {0, 0, 1016, -1016};
  setScalingPoints(frame, points, 4);
  const double scale[] = {0, 300, 0, 300};
  ASSERT_TRUE(setScaling(frame, scale, 4));
  EXPECT_TRUE(isConformal(frame.toSheet));
  EXPECT_TRUE(mirrors(frame.toSheet));
  const double stretched[] = {0, 300, 0, 100};
  ASSERT_TRUE(setScaling(frame, stretched, 4));
  EXPECT_FALSE(isConformal(frame.toSheet));
  PlotPoint back = mapPoint(frame.fromSheet, mapPoint(frame.toSheet, {30, 40}));
  EXPECT_NEAR(back.x, 30, 1e-9);
  EXPECT_NEAR(back.y, 40, 1e-9);
}

}  // namespace
}  // namespace pentrace
