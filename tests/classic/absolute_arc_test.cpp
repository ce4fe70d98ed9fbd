/*
 * Checks the script text and the previous point left behind by arcs given as a start, a centre and
 * a sweep, then the quadrant numbering on its own. The arc table runs through expectArc, one test
 * per row, and covers full, half and quarter turns as well as sweeps that fall back to the general
 * form worked out by angle. The quadrantCode table needs no plot state, so a wrong sign or a wrong
 * choice on an axis shows there without any script around it.
 */
#include <gtest/gtest.h>

#include <string>

#include "classic/arc_test_run.h"
#include "classic/arcs.h"

namespace pentrace::testing {
namespace {

// Each row gives a name, the start point, the centre, the sweep in degrees, the X and Y factors,
// the expected script and the expected previous point. Coordinates in the row are unscaled, while
// those in the script are multiplied by the factors. HalfTurnCounterClockwise starts at (10, 20)
// about (30, 20), so its end is (2*30-10, 20) = (50, 20), which the script shows as (25, 5) with
// factors 0.5 and 0.25.
class AbsoluteArc : public ::testing::TestWithParam<ArcCase> {};

// The letter case of the keywords is part of the expected text: a counter-clockwise quarter turn
// from straight below the centre is written aRc ccw, one from straight above ARc ccw. On the
// diagonals the third point lies on the circle itself, so a start at (40, 30) about (30, 40)
// turned by 90 ends at (40, 50). Only the plus full turn is written as a circle; the minus full
// turn goes by angle and ends a rounding step away from its start.
TEST_P(AbsoluteArc, WritesTheCommandsAndLeavesThePreviousPoint) {
  // The current point stays the start point: no point of an arc reaches the extents.
  EXPECT_EQ(expectArc(GetParam()).maxX, -65000);
}

// Centre (30, 40), radius 10, X factor 0.5 and Y factor 0.25, so that a swapped factor or a
// swapped coordinate shows. In the axis cases the third point lies at twice the radius.
const ArcCase kArcCases[] = {
    {"FullTurnIsACircle", 0, 0, 100, 0, 360, 0.025f, 0.025f,
     "CirCle (   2.500000    0.000000)\n"
     "(   0.000000    0.000000)\n",
     0.0f, 0.0f},
    {"FullTurnOnTheCentre", 30, 40, 30, 40, 360, 0.5f, 0.25f,
     "CirCle (  15.000000   10.000000)\n"
     "(  15.000000   10.000000)\n",
     30.0f, 40.0f},
    {"HalfTurnCounterClockwise", 10, 20, 30, 20, 180, 0.5f, 0.25f,
     "ARC CCW (   5.000000    5.000000)(  25.000000    5.000000)(  25.000000    5.000000) ;\n"
     "WIRE (  25.000000    5.000000)",
     50.0f, 20.0f},
    {"HalfTurnClockwise", 10, 20, 30, 60, -180, 0.5f, 0.25f,
     "ARC CW (   5.000000    5.000000)(  25.000000   25.000000)(  25.000000   25.000000) ;\n"
     "WIRE (  25.000000   25.000000)",
     50.0f, 100.0f},
    {"HalfTurnOnTheCentre", 30, 40, 30, 40, -180, 0.5f, 0.25f,
     "ARC CW (  15.000000   10.000000)(  15.000000   10.000000)(  15.000000   10.000000) ;\n"
     "WIRE (  15.000000   10.000000)",
     30.0f, 40.0f},
    {"BelowCcw", 30, 30, 30, 40, 90, 0.5f, 0.25f,
     "aRc ccw (  15.000000    7.500000)(  15.000000   12.500000)(  25.000000   10.000000) ;\n"
     "WIRE ",
     50.0f, 40.0f},
    {"BelowCw", 30, 30, 30, 40, -90, 0.5f, 0.25f,
     "aRc cw (  15.000000    7.500000)(  15.000000   12.500000)(   5.000000   10.000000) ;\n"
     "WIRE ",
     10.0f, 40.0f},
    {"AboveCcw", 30, 50, 30, 40, 90, 0.5f, 0.25f,
     "ARc ccw (  15.000000   12.500000)(  15.000000    7.500000)(   5.000000   10.000000) ;\n"
     "WIRE ",
     10.0f, 40.0f},
    {"AboveCw", 30, 50, 30, 40, -90, 0.5f, 0.25f,
     "ARc cw (  15.000000   12.500000)(  15.000000    7.500000)(  25.000000   10.000000) ;\n"
     "WIRE ",
     50.0f, 40.0f},
    {"LeftCcw", 20, 40, 30, 40, 90, 0.5f, 0.25f,
     "arc Ccw (  10.000000   10.000000)(  20.000000   10.000000)(  15.000000    5.000000) ;\n"
     "WIRE ",
     30.0f, 20.0f},
    {"LeftCw", 20, 40, 30, 40, -90, 0.5f, 0.25f,
     "arc Cw (  10.000000   10.000000)(  20.000000   10.000000)(  15.000000   15.000000) ;\n"
     "WIRE ",
     30.0f, 60.0f},
    {"RightCcw", 40, 40, 30, 40, 90, 0.5f, 0.25f,
     "arc cCw (  20.000000   10.000000)(  10.000000   10.000000)(  15.000000   15.000000) ;\n"
     "WIRE ",
     30.0f, 60.0f},
    {"RightCw", 40, 40, 30, 40, -90, 0.5f, 0.25f,
     "arc cW (  20.000000   10.000000)(  10.000000   10.000000)(  15.000000    5.000000) ;\n"
     "WIRE ",
     30.0f, 20.0f},
    {"BelowRightCcw", 40, 30, 30, 40, 90, 0.5f, 0.25f,
     "arC ccw (  20.000000    7.500000)(  10.000000   12.500000)(  20.000000   12.500000) ;\n"
     "WIRE ",
     40.0f, 50.0f},
    {"BelowRightCw", 40, 30, 30, 40, -90, 0.5f, 0.25f,
     "arC cw (  20.000000    7.500000)(  10.000000   12.500000)(  10.000000    7.500000) ;\n"
     "WIRE ",
     20.0f, 30.0f},
    {"AboveLeftCcw", 20, 50, 30, 40, 90, 0.5f, 0.25f,
     "arc ccW (  10.000000   12.500000)(  20.000000    7.500000)(  10.000000    7.500000) ;\n"
     "WIRE ",
     20.0f, 30.0f},
    {"AboveLeftCw", 20, 50, 30, 40, -90, 0.5f, 0.25f,
     "arc cw (  10.000000   12.500000)(  20.000000    7.500000)(  20.000000   12.500000) ;\n"
     "WIRE ",
     40.0f, 50.0f},
    {"RisingBelowLeftCcw", 20, 30, 30, 40, 90, 0.5f, 0.25f,
     "aRC CCW (  10.000000    7.500000)(  20.000000   12.500000)(  20.000000    7.500000) ;\n"
     "WIRE ",
     40.0f, 30.0f},
    {"RisingBelowLeftCw", 20, 30, 30, 40, -90, 0.5f, 0.25f,
     "aRC CW (  10.000000    7.500000)(  20.000000   12.500000)(  10.000000   12.500000) ;\n"
     "WIRE ",
     20.0f, 50.0f},
    {"RisingAboveRightCcw", 40, 50, 30, 40, 90, 0.5f, 0.25f,
     "aRC CCW (  20.000000   12.500000)(  10.000000    7.500000)(  10.000000   12.500000) ;\n"
     "WIRE ",
     20.0f, 50.0f},
    {"RisingAboveRightCw", 40, 50, 30, 40, -90, 0.5f, 0.25f,
     "aRC CW (  20.000000   12.500000)(  10.000000    7.500000)(  20.000000    7.500000) ;\n"
     "WIRE ",
     40.0f, 30.0f},
    {"QuarterTurnOnTheCentre", 30, 40, 30, 40, 90, 0.5f, 0.25f,
     "aRC CCW (  15.000000   10.000000)(  15.000000   10.000000)(  15.000000   10.000000) ;\n"
     "WIRE ",
     30.0f, 40.0f},
    {"RisingDiagonalExample", 0, 0, 10, 10, 90, 1.0f, 1.0f,
     "aRC CCW (   0.000000    0.000000)(  20.000000   20.000000)(  20.000000    0.000000) ;\n"
     "WIRE ",
     20.0f, 0.0f},
    {"BelowExampleAtTwiceTheRadius", 0, 0, 0, 10, -90, 1.0f, 1.0f,
     "aRc cw (   0.000000    0.000000)(   0.000000   20.000000)( -20.000000   10.000000) ;\n"
     "WIRE ",
     -20.0f, 10.0f},
    {"QuarterTurnOffTheAxesGoesByAngle", 0, 0, 10, 3, 90, 1.0f, 1.0f,
     "ARC ccw (   0.000000    0.000000) (  20.000000    6.000000) (  13.000001   -7.000000);\n"
     "WIRE  (  13.000001   -7.000000)\n",
     13.000000953674316f, -7.0f},
    {"MinusFullTurnGoesByAngle", 10, 20, 30, 20, -360, 0.5f, 0.25f,
     "ARC cw (   5.000000    5.000000) (  25.000000    5.000000) (   5.000000    4.999999);\n"
     "WIRE  (   5.000000    4.999999)\n",
     10.0f, 19.9999942779541f},
};

// The row's name becomes the test's name, so a new row needs a unique one made of letters, digits
// or underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Cases, AbsoluteArc, ::testing::ValuesIn(kArcCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One call of quadrantCode and its result: u and v are the offsets whose signs choose the
// quadrant, s is the sweep, and code is the quadrant number 1 to 4, negative when the sweep is
// above zero.
struct QuadrantCase {
  float u, v, s;
  int16_t code;
};

// Quadrants count counter-clockwise from u and v both positive. A point on an axis fits two
// quadrants and takes the higher number that fits: (0, 4) fits 1 and 2 and gives 2, (3, 0) fits 1
// and 4 and gives 4, and (0, 0) fits all four and gives 4. Negative zero must behave like zero. A
// zero sweep counts with the negative ones, yet even 1e-30 is enough to turn the sign.
TEST(QuadrantCode, LaterTestsWinOnTheAxesAndTheSweepGivesTheSign) {
  const QuadrantCase cases[] = {
      {3, 4, 10, -1}, {-3, 4, 10, -2}, {-3, -4, 10, -3},  {3, -4, 10, -4},
      {3, 4, -10, 1}, {-3, 4, -10, 2}, {-3, -4, 0, 3},    {3, -4, 0, 4},
      {0, 4, 10, -2}, {-3, 0, 10, -3}, {0, -4, 10, -4},   {3, 0, 10, -4},
      {0, 0, 10, -4}, {0, 0, 0, 4},    {-0.0f, 4, -1, 2}, {3, 4, 1e-30f, -1},
  };
  for (const QuadrantCase& c : cases) {
    // All rows fail at this same source line, so the message carries the inputs to tell them
    // apart.
    EXPECT_EQ(quadrantCode(c.u, c.v, c.s), c.code) << "u " << c.u << " v " << c.v << " s " << c.s;
  }
}

}  // namespace
}  // namespace pentrace::testing
