#include <gtest/gtest.h>

#include <string>

#include "support/plot_harness.h"

namespace pentrace::testing {
namespace {

struct CircleCase {
  const char* name;
  const char* plot;
  const char* script;  // "\n" line ends
};

class Circle : public ::testing::TestWithParam<CircleCase> {};

// Every case starts with the previous point at (20, 40) and both factors 0.5.
TEST_P(Circle, WritesCentreAndPointAtAngleZero) {
  const CircleCase& c = GetParam();
  PlotHarness h(0.5f);
  h.plot.prevX = 20;
  h.plot.prevY = 40;
  EXPECT_EQ(h.convertLines(c.plot), c.script);
  EXPECT_FALSE(h.ended);
  EXPECT_EQ(h.stopCode, 0);
  EXPECT_EQ(h.consoleText(), "");
}

const CircleCase kCircleCases[] = {
    {"WorkedExample", "CI10;", "CiRcLe (  10.000000   20.000000)(  15.000000   20.000000);\n"},
    {"RadiusZero", "CI0;", "CiRcLe (  10.000000   20.000000)(  10.000000   20.000000);\n"},
    {"RadiusMissing", "CI;", "CiRcLe (  10.000000   20.000000)(  10.000000   20.000000);\n"},
    {"NegativeRadiusPutsThePointLeft", "CI-10;",
     "CiRcLe (  10.000000   20.000000)(   5.000000   20.000000);\n"},
    {"TwoInARowAreConcentric", "CI10;CI4;",
     "CiRcLe (  10.000000   20.000000)(  15.000000   20.000000);\n"
     "CiRcLe (  10.000000   20.000000)(  12.000000   20.000000);\n"},
    // A chord angle after a comma or a blank is read and dropped; the next instruction runs as
    // if it were not there.
    {"ChordAngleAfterComma", "CI10,5;CI4;",
     "CiRcLe (  10.000000   20.000000)(  15.000000   20.000000);\n"
     "CiRcLe (  10.000000   20.000000)(  12.000000   20.000000);\n"},
    {"ChordAngleAfterBlank", "CI10 5;CI4;",
     "CiRcLe (  10.000000   20.000000)(  15.000000   20.000000);\n"
     "CiRcLe (  10.000000   20.000000)(  12.000000   20.000000);\n"},
    {"FractionalChordAngle", "CI10,-2.5;CI4;",
     "CiRcLe (  10.000000   20.000000)(  15.000000   20.000000);\n"
     "CiRcLe (  10.000000   20.000000)(  12.000000   20.000000);\n"},
    // The PU right behind the chord angle still runs: it makes the circle's point the centre
    // of the next circle.
    {"ChordAngleThenPenUp", "CI10,5PU;CI4;",
     "CiRcLe (  10.000000   20.000000)(  15.000000   20.000000);\n"
     "CiRcLe (  15.000000   20.000000)(  17.000000   20.000000);\n"},
    {"NoChordAngleThenPenUp", "CI10PU;CI4;",
     "CiRcLe (  10.000000   20.000000)(  15.000000   20.000000);\n"
     "CiRcLe (  15.000000   20.000000)(  17.000000   20.000000);\n"},
    // After a semicolon or a line end nothing more is read: the pair that follows moves the pen
    // and so the centre of the next circle.
    {"SemicolonThenPair", "CI10;5,5;CI4;",
     "CiRcLe (  10.000000   20.000000)(  15.000000   20.000000);\n"
     "CiRcLe (   2.500000    2.500000)(   4.500000    2.500000);\n"},
    {"LineEndThenPair", "CI10\r\n5,5;CI4;",
     "CiRcLe (  10.000000   20.000000)(  15.000000   20.000000);\n"
     "CiRcLe (   2.500000    2.500000)(   4.500000    2.500000);\n"},
    // A comma as the last byte of the data: the circle stands and the run finishes normally.
    {"CommaAtTheEndOfData", "CI10,",
     "CiRcLe (  10.000000   20.000000)(  15.000000   20.000000);\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Circle, ::testing::ValuesIn(kCircleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Circle, LeavesThePointOnTheCircleCurrentAndTheCentrePrevious) {
  PlotHarness h(0.025f);
  h.plot.prevX = 20;
  h.plot.prevY = 40;
  h.plot.penState = 1;
  h.convert("CI-12.5;");
  const PlotState& plot = h.plot;
  EXPECT_EQ(plot.curX, 7.5f);
  EXPECT_EQ(plot.curY, 40);
  EXPECT_EQ(plot.prevX, 20);
  EXPECT_EQ(plot.prevY, 40);
  EXPECT_EQ(plot.penState, 1);
  // The extents take in that one point of the circle, not the whole circle.
  EXPECT_EQ(plot.minX, 7.5f);
  EXPECT_EQ(plot.maxX, 7.5f);
  EXPECT_EQ(plot.minY, 40);
  EXPECT_EQ(plot.maxY, 40);
}

}  // namespace
}  // namespace pentrace::testing
