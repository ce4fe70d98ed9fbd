#include <gtest/gtest.h>

#include <string>

#include "support/plot_harness.h"

namespace pentrace::testing {
namespace {

struct ArcCase {
  const char* name;
  const char* plot;
  const char* script;  // "\n" line ends
};

class ArcInstruction : public ::testing::TestWithParam<ArcCase> {};

// Every case starts at the origin with the pen up. The CI behind most arcs shows where the
// previous point was left, and so whether the instructions after the arc ran as written.
TEST_P(ArcInstruction, ReadsThreeNumbersAndTheChordAngleOnly) {
  const ArcCase& c = GetParam();
  PlotHarness h(0.025f);
  EXPECT_EQ(h.convertLines(c.plot), c.script);
  EXPECT_FALSE(h.ended);
  EXPECT_EQ(h.stopCode, 0);
  EXPECT_EQ(h.consoleText(), "");
}

const ArcCase kArcCases[] = {
    {"FullTurn", "AA100,0,360;",
     "CirCle (   2.500000    0.000000)\n"
     "(   0.000000    0.000000)\n"},
    // The quarter turn leaves the third point, at twice the radius, as the centre for CI.
    {"QuarterTurnThenCircle", "AA0,100,-90;CI5;",
     "aRc cw (   0.000000    0.000000)(   0.000000    5.000000)(  -5.000000    2.500000) ;\n"
     "WIRE CiRcLe (  -5.000000    2.500000)(  -4.875000    2.500000);\n"},
    {"ChordAngleAfterComma", "AA0,100,-90,5;CI5;",
     "aRc cw (   0.000000    0.000000)(   0.000000    5.000000)(  -5.000000    2.500000) ;\n"
     "WIRE CiRcLe (  -5.000000    2.500000)(  -4.875000    2.500000);\n"},
    {"ChordAngleAfterBlank", "AA 0 100 -90 5;CI5;",
     "aRc cw (   0.000000    0.000000)(   0.000000    5.000000)(  -5.000000    2.500000) ;\n"
     "WIRE CiRcLe (  -5.000000    2.500000)(  -4.875000    2.500000);\n"},
    // PU makes the previous point the current one, the arc's start: CI draws about the origin.
    {"ChordAngleThenPenUp", "AA0,100,-90,5PU;CI5;",
     "aRc cw (   0.000000    0.000000)(   0.000000    5.000000)(  -5.000000    2.500000) ;\n"
     "WIRE CiRcLe (   0.000000    0.000000)(   0.125000    0.000000);\n"},
    {"NoChordAngleThenPenUp", "AA0,100,-90PU;CI5;",
     "aRc cw (   0.000000    0.000000)(   0.000000    5.000000)(  -5.000000    2.500000) ;\n"
     "WIRE CiRcLe (   0.000000    0.000000)(   0.125000    0.000000);\n"},
    {"AsDrawingProgramsWriteIt", "AA 6280,4110,90,5PU;CI5;",
     "ARC ccw (   0.000000    0.000000) ( 314.000000  205.500000) ( 259.750031  -54.249981);\n"
     "WIRE  ( 259.750031  -54.249981)\n"
     "CiRcLe (   0.000000    0.000000)(   0.125000    0.000000);\n"},
    // Relative mode does not make the centre relative.
    {"CentreStaysAbsoluteInRelativeMode", "PR;AA0,100,180;",
     "; WIrE ARC CCW (   0.000000    0.000000)(   0.000000    5.000000)(   0.000000    5.000000) "
     ";\n"
     "WIRE (   0.000000    5.000000)"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ArcInstruction, ::testing::ValuesIn(kArcCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ArcInstruction, KeepsTheStartPointCurrentAndTheExtentsAtIt) {
  PlotHarness h(0.025f);
  h.plot.curX = 40;
  h.plot.curY = -20;
  h.convert("AA0,0,45;");
  const PlotState& plot = h.plot;
  EXPECT_EQ(plot.curX, 40);
  EXPECT_EQ(plot.curY, -20);
  EXPECT_EQ(plot.maxX, 40);
  EXPECT_EQ(plot.minX, 40);
  EXPECT_EQ(plot.maxY, -20);
  EXPECT_EQ(plot.minY, -20);
}

}  // namespace
}  // namespace pentrace::testing
