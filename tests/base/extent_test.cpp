// The box around a drawing's points: the first point is the box, later ones widen it in a
// fixed order (a NaN or a -0 stays where it fell), a reach widens it about each point, and
// boxes of parts merged in order are the box of all the points.
#include "base/extent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace pentrace {
namespace {

std::string shown(const Extent& e) {
  if (e.empty) return "empty";
  char text[128];
  std::snprintf(text, sizeof text, "%g..%g x %g..%g", e.minX, e.maxX, e.minY, e.maxY);
  return text;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct PointAt {
  double x;
  double y;
};

struct BoxCase {
  const char* name;
  std::vector<PointAt> points;
  double reach;  // < 0: widen without a reach
  const char* box;
};

constexpr double kNoReach = -1e300;

const BoxCase kBoxCases[] = {
    {"NoPointIsEmpty", {}, kNoReach, "empty"},
    {"OnePointIsTheBox", {{3, -4}}, kNoReach, "3..3 x -4..-4"},
    {"LaterPointsWiden", {{3, -4}, {-1, 2}, {5, 0}}, kNoReach, "-1..5 x -4..2"},
    // A -0 first stays; a +0 after it is no lower and no higher.
    {"MinusZeroFirstStays", {{-0.0, -0.0}, {0.0, 0.0}}, kNoReach, "-0..-0 x -0..-0"},
    {"PlusZeroFirstStays", {{0.0, 0.0}, {-0.0, -0.0}}, kNoReach, "0..0 x 0..0"},
    // A NaN first holds the box (nothing compares below it); a NaN later is passed over.
    {"NaNFirstHolds", {{kNaN, 1}, {5, 2}}, kNoReach, "nan..nan x 1..2"},
    {"NaNLaterIsPassedOver", {{1, 1}, {kNaN, 3}}, kNoReach, "1..1 x 1..3"},
    {"ReachAboutEveryPoint", {{0, 0}, {10, 5}}, 0.5, "-0.5..10.5 x -0.5..5.5"},
    // The first point starts the box itself: a negative reach leaves it the point.
    {"NegativeReachKeepsTheFirstPoint", {{0, 0}, {10, 0}}, -1, "0..9 x 0..0"},
};

class ExtentBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(ExtentBox, IsWidenedByEachPointInOrder) {
  const BoxCase& c = GetParam();
  Extent extent;
  for (const PointAt& p : c.points) {
    if (c.reach == kNoReach) {
      widen(extent, p.x, p.y);
    } else {
      widenWithReach(extent, p.x, p.y, c.reach);
    }
  }
  EXPECT_EQ(shown(extent), c.box);
}

INSTANTIATE_TEST_SUITE_P(Points, ExtentBox, ::testing::ValuesIn(kBoxCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Extent, WidthAndHeight) {
  Extent extent;
  widen(extent, -2, 1);
  widen(extent, 3, 7.5);
  EXPECT_EQ(extent.width(), 5);
  EXPECT_EQ(extent.height(), 6.5);
}

// Boxes of the parts of a drawing, merged in order, are the box of all its points, wherever
// the drawing is cut but before a NaN (which would hold the box of its part); an empty part
// changes nothing.
TEST(Extent, PartsMergedInOrderAreTheWhole) {
  const std::vector<PointAt> points = {{0.0, 0.0}, {-0.0, 2},   {kNaN, -3}, {4, kNaN},
                                       {-5, 1},    {0.0, -0.0}, {6, 6}};
  for (const bool withReach : {false, true}) {
    const auto add = [withReach](Extent& e, const PointAt& p) {
      if (withReach) {
        widenWithReach(e, p.x, p.y, 0.25);
      } else {
        widen(e, p.x, p.y);
      }
    };
    // From the second point on: a NaN first would hold the box of its part, but not of all.
    for (size_t first = 0; first < 2; ++first) {
      Extent whole;
      for (size_t i = first; i < points.size(); ++i) add(whole, points[i]);
      for (size_t cut = first; cut <= points.size(); ++cut) {
        if (cut < points.size() && (std::isnan(points[cut].x) || std::isnan(points[cut].y)))
          continue;
        Extent before;
        Extent after;
        for (size_t i = first; i < points.size(); ++i) add(i < cut ? before : after, points[i]);
        widen(before, after);
        widen(before, Extent{});
        EXPECT_EQ(shown(before), shown(whole))
            << "cut at " << cut << (withReach ? ", with a reach" : "");
        EXPECT_EQ(std::signbit(before.minX), std::signbit(whole.minX));
        EXPECT_EQ(std::signbit(before.maxY), std::signbit(whole.maxY));
      }
    }
  }
}

}  // namespace
}  // namespace pentrace
