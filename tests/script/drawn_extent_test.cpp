// What a placing pass measures: a wire's first point counts once a second follows it, circles
// and arcs to their outermost points, an arc EAGLE does not draw not at all.
#include "script/drawn_extent.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

namespace pentrace {
namespace {

std::string shown(const Extent& e) {
  if (e.empty) return "empty";
  char text[128];
  // To a thousandth: the quarter points of an arc are worked out by cosine and sine.
  std::snprintf(text, sizeof text, "%.3f..%.3f x %.3f..%.3f", e.minX, e.maxX, e.minY, e.maxY);
  return text;
}

struct DrawnCase {
  const char* name;
  std::function<void(DrawnExtent&)> draw;
  const char* box;
};

const DrawnCase kCases[] = {
    {"WireStartAloneDrawsNothing", [](DrawnExtent& e) { widenToWireStart(e, 5, 5); }, "empty"},
    {"WireStartCountsWithItsNextPoint",
     [](DrawnExtent& e) {
       widenToWireStart(e, 5, 5);
       widenToWirePoint(e, 7, 1);
       widenToWirePoint(e, 6, 9);
     },
     "5.000..7.000 x 1.000..9.000"},
    // A start that no point followed is replaced by the next wire's.
    {"WireStartReplaced",
     [](DrawnExtent& e) {
       widenToWireStart(e, -50, -50);
       widenToWireStart(e, 1, 1);
       widenToWirePoint(e, 2, 2);
     },
     "1.000..2.000 x 1.000..2.000"},
    {"CircleToItsRadius", [](DrawnExtent& e) { widenToCircle(e, 10, 20, 13, 24); },
     "5.000..15.000 x 15.000..25.000"},
    // From (1,0) about (0,0): counter-clockwise to the ray through (0,1) is a quarter, its
    // ends only; clockwise it passes three quarter points.
    {"QuarterArcCounterClockwise", [](DrawnExtent& e) { widenToArc(e, true, 1, 0, -1, 0, 0, 5); },
     "0.000..1.000 x 0.000..1.000"},
    {"ThreeQuarterArcClockwise", [](DrawnExtent& e) { widenToArc(e, false, 1, 0, -1, 0, 0, 5); },
     "-1.000..1.000 x -1.000..1.000"},
    {"ArcWithoutRadiusDrawsNothing", [](DrawnExtent& e) { widenToArc(e, true, 1, 1, 1, 1, 3, 3); },
     "empty"},
    {"ArcEndingAtItsCentreDrawsNothing",
     [](DrawnExtent& e) { widenToArc(e, true, 1, 0, -1, 0, 0, 0); }, "empty"},
};

class DrawnExtentCase : public ::testing::TestWithParam<DrawnCase> {};

TEST_P(DrawnExtentCase, MeasuresWhatEagleDraws) {
  DrawnExtent extent;
  GetParam().draw(extent);
  EXPECT_EQ(shown(extent), GetParam().box);
}

INSTANTIATE_TEST_SUITE_P(Shapes, DrawnExtentCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pentrace
