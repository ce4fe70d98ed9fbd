/*
 * Checks how PU, PD, PA, PR and the coordinate pairs after them turn into wire lines, and what
 * they leave in the plot state. Instructions set the pen and the absolute or relative mode, and
 * each later pair is applied under that state, so the order within a plot text decides the output.
 * The table compares whole scripts, and the tests after it read pen state, extents and rounding
 * from the harness once the text is converted.
 */
#include <gtest/gtest.h>

#include "classic/plot_cases.h"

namespace pentrace::testing {
namespace {

class PenMotion : public ::testing::TestWithParam<PlotCase> {};

// Pen motion writes only to the script.
TEST_P(PenMotion, WritesExactlyTheseWireLines) { expectPlotCase(GetParam()); }

// In the lifted relative case each 4 adds 0.1. The first pair after PU still writes 0.2, the
// second moves to 0.3 silently, and the next PD therefore opens its wire at 0.3 and draws to 0.4.
// In the last row 400000 x 0.025 needs twelve characters in a field of eleven, so the number is
// written whole with a percent sign in front.
const PlotCase kPenMotionCases[] = {
    {"AbsoluteWorkedExample", "PU100,100;PD200,100,200,200;PU;PA0,0;PD;PA50,0;",
     ";    WiRE (   2.500000    2.500000)\n"
     "   (   5.000000    2.500000)\n"
     "   (   5.000000    5.000000)\n"
     ";    WiRE (   0.000000    0.000000)\n"
     "   (   1.250000    0.000000)\n"},
    {"RelativeWorkedExample", "PR;PD10,0,0,10;PU;PR5,5;",
     "; WIrE ;    WiRE  (   0.250000    0.000000)\n"
     " (   0.250000    0.250000)\n"
     "; WIrE  (   0.375000    0.375000)\n"
     ";\n"},
    {"RepeatedAbsolutePointIsDropped", "PD;PA100,100,100,100;",
     ";    WiRE    (   2.500000    2.500000)\n"},
    {"FirstPairAtOriginIsDropped", "PD;PA0,0,40,0;", ";    WiRE    (   1.000000    0.000000)\n"},
    {"PenUpNeverWrites", "PA10,10;PU;PU20,20;PU;", ""},
    {"SecondPairAfterLiftedRelativeWireWritesNothing", "PR;PD;4,0;PU;4,0;4,0;PD;4,0;",
     "; WIrE ;    WiRE  (   0.100000    0.000000)\n"
     " (   0.200000    0.000000)\n"
     ";\n"
     ";    WiRE (   0.300000    0.000000)\n"
     " (   0.400000    0.000000)\n"},
    // A relative pair is dropped only when it does not move the pen: an offset equal to the
    // previous point is a real move.
    {"RelativeOffsetEqualToPreviousPointMoves", "PA40,40;PR;PD;40,40;0,0;",
     "; WIrE ;    WiRE  (   2.000000    2.000000)\n"},
    {"PenUpAfterEmptyPenDownDropsTheRelativeMove", "PR;PD;PU;4,4;", "; WIrE ;    WiRE "},
    {"PrTwiceOnOneOpenLine", "PR;PR;PD;4,4;",
     "; WIrE ; WIrE ;    WiRE  (   0.100000    0.100000)\n"},
    {"NegativeAndFractionalCoordinates", "PD;PA-40,2.5,-.4,-0;",
     ";    WiRE    (  -1.000000    0.062500)\n"
     "   (  -0.010000    0.000000)\n"},
    {"WideCoordinateOverflowsItsField", "PD;PA400000,-40000;",
     ";    WiRE    (%10000.000000 %-1000.000000)\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, PenMotion, ::testing::ValuesIn(kPenMotionCases), plotCaseName);

TEST(PenMotionState, FollowsThePenStateTable) {
  struct StateCase {
    const char* plot;
    // In these rows it is 1 after PD, -1 when PU follows a drawn pair, and 0 when PU follows a PD
    // without pairs. A relative pair after the lift brings -1 back to 0.
    int penState;
    bool penDown;
    bool digitsRead;
  };
  // A semicolon standing alone clears digitsRead at pen state 0, as in "PA5,5;;", but not at 1, as
  // in "PD5,5;;".
  const StateCase cases[] = {
      {"PD;", 1, true, false},
      {"PD10,10;PU;", -1, false, true},
      {"PD;PU;", 0, false, false},
      {"PU;", 0, false, false},
      {"PA5,5;PU", 0, false, true},
      {"PD5,5;PU;PU;", -1, false, true},
      {"PD5,5;;", 1, true, true},
      {"PA5,5;;", 0, false, false},
      {"PR;PD5,5;PU;5,5;", 0, false, true},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.plot);
    PlotHarness h;
    h.convert(c.plot);
    EXPECT_EQ(h.plot.penState, c.penState);
    EXPECT_EQ(h.plot.penDown, c.penDown);
    EXPECT_EQ(h.reader.digitsRead, c.digitsRead);
  }
}

TEST(PenMotionExtents, WidenOnlyWithAppliedPairs) {
  PlotHarness h;
  // The pen visits (100, -20), (-30, 50), (100, -20) and, by the relative 10,0, (110, -20). The
  // closing 0,0 does not move it and is dropped.
  h.convert("PA100,-20,-30,50,100,-20;PR;10,0;0,0;");
  EXPECT_EQ(h.plot.minX, -30);
  EXPECT_EQ(h.plot.maxX, 110);
  EXPECT_EQ(h.plot.minY, -20);
  EXPECT_EQ(h.plot.maxY, 50);
  EXPECT_EQ(h.plot.curX, 110);
  EXPECT_EQ(h.plot.prevX, 110);
}

TEST(PenMotionExtents, DroppedFirstPairLeavesStartValues) {
  PlotHarness h;
  // No mnemonic comes first, since even a bare PU would widen the extents to (0, 0) and hide the
  // effect of the dropped pair.
  h.convert("0,0");
  EXPECT_EQ(h.plot.minX, 65000);
  EXPECT_EQ(h.plot.maxX, -65000);
  EXPECT_EQ(h.plot.minY, 65000);
  EXPECT_EQ(h.plot.maxY, -65000);
}

TEST(PenMotionFactors, EachProductIsRoundedToASingleOnce) {
  // 333333 x 0.025 is 8333.325 in decimals and 8333.325124 from the single factor; the single
  // nearest to that product is what is written.
  PlotHarness h(0.025f);
  // Singles near 8333 lie 1/1024 apart, which is why 8333.325124 comes out as 8333.325195. A
  // product kept in double precision would fail here.
  EXPECT_EQ(h.convertLines("PD;PA333333,1;"), ";    WiRE    (8333.325195    0.025000)\n");
}

}  // namespace
}  // namespace pentrace::testing
