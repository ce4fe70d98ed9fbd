/*
 * Runs short plots through a PlotHarness to pin down what the instructions SC, PT, LT, TL, XT and
 * YT write to the script, show on the console and leave behind in the plot, script, scale and
 * reader state. Fields that a case depends on are set before convert or convertLines runs, and the
 * results are read from the same harness afterwards. Tables of cases feed the parameterised tests,
 * and every row gets a fresh harness, so no state carries over from one row to the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/plot_harness.h"

namespace pentrace::testing {
namespace {

// --- SC ---------------------------------------------------------------------------------------

TEST(Scaling, WorkedExampleWritesTheWidthTimesTheXFactor) {
  // The harness argument is the X factor: 0.5 times the pen width of 0.5 gives the 0.25 in the
  // CHANGE WIDTH line.
  PlotHarness h(0.5f);
  h.script.penWidth = 0.5f;
  EXPECT_EQ(h.convertLines("SC0,100,0,100;"), "CHANGE WIDTH    0.250000 ;\n");
}

struct ScalingCase {
  const char* name;
  const char* scaleChoice;
  float aspectRatio;
  float yFactor;  // the Y factor after SC (it is 0.03 before)
  bool fitAsked;  // a second pass fits the plot, and this one goes on quietly
};

class Scaling : public ::testing::TestWithParam<ScalingCase> {};

TEST_P(Scaling, SetsTheYFactorOrTheFitSwitchAndWritesTheWidthLine) {
  const ScalingCase& c = GetParam();
  PlotHarness h(0.025f);
  // No scaling row produces 0.03, so finding it again afterwards proves that SC left the Y factor
  // alone.
  h.script.yFactor = 0.03f;
  h.scale.scaleChoice = c.scaleChoice;
  h.scale.aspectRatio = c.aspectRatio;
  // The pen width stands at 0.5, so the line shows 0.5 × 0.025 = 0.0125. It is the same for every
  // row because neither the choice nor the aspect ratio enters it.
  EXPECT_EQ(h.convertLines("SC0,1000,0,800;"), "CHANGE WIDTH    0.012500 ;\n");
  // Compared without a tolerance: the rounding of the product to a single is part of the expected
  // result.
  EXPECT_EQ(h.script.yFactor, c.yFactor);
  EXPECT_EQ(h.script.xFactor, 0.025f);
  EXPECT_EQ(h.report.fitAsked, c.fitAsked);
  // Asking for the fit and going quiet belong together: the fitting row must set both, the scaling
  // rows neither.
  EXPECT_EQ(h.reader.quiet, c.fitAsked);
  EXPECT_EQ(h.consoleText(), "");
}

const ScalingCase kScalingCases[] = {
    // The product of two singles, rounded once: 0.025 × 1.5.
    {"ScalingTakesTheXFactorTimesTheAspectRatio", "S", 1.5f, 0.0375000015f, false},
    {"ScalingWithAspectRatioOneMakesTheFactorsEqual", "S", 1, 0.025f, false},
    {"NoChoiceCountsAsScaling", "", 2, 0.05f, false},
    {"FittingTurnsOnTheSecondPassAndLeavesTheYFactor", "E", 1.5f, 0.03f, true},
};

// GoogleTest builds the test's name from the row's, so a name must be unique in its table and hold
// no blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, Scaling, ::testing::ValuesIn(kScalingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Scaling, FittingWritesTheWidthLineInTheSecondPassToo) {
  PlotHarness h(0.025f);
  h.scale.scaleChoice = "E";
  // Being quiet from the start puts the harness in the second pass of a fit. The width line must
  // still be written there, and SC must not switch quiet off.
  h.reader.quiet = true;
  EXPECT_EQ(h.convertLines("SC0,1000,0,800;"), "CHANGE WIDTH    0.012500 ;\n");
  EXPECT_TRUE(h.reader.quiet);
}

struct ExtentsCase {
  const char* name;
  const char* plot;
  // The pen position is set by hand, since the plots in this table contain no move.
  float curX, curY;
  float minX, minY;
};

class ScalingExtents : public ::testing::TestWithParam<ExtentsCase> {};

// The low extents start at 65000. A negative first value of a pair replaces its extent by the
// magnitude, and the common exit then lowers that to the pen position if the pen lies below it:
// -100 gives 100, which stays with the pen at 500 but drops to 20 with the pen at 20.
TEST_P(ScalingExtents, NegativeFirstValuesSetTheLowExtentsBeforeTheCommonExit) {
  const ExtentsCase& c = GetParam();
  PlotHarness h(0.025f);
  h.scale.scaleChoice = "S";
  h.plot.curX = c.curX;
  h.plot.curY = c.curY;
  h.convert(c.plot);
  EXPECT_EQ(h.plot.minX, c.minX);
  EXPECT_EQ(h.plot.minY, c.minY);
  // The high extents end at the pen position in every row, so the 900 and 700 given to SC do not
  // reach them.
  EXPECT_EQ(h.plot.maxX, c.curX);
  EXPECT_EQ(h.plot.maxY, c.curY);
}

const ExtentsCase kExtentsCases[] = {
    {"MagnitudesWhenThePointLiesBeyond", "SC-100,900,-50,700;", 500, 500, 100, 50},
    {"TheCommonExitLowersThemToThePoint", "SC-100,900,-50,700;", 20, 30, 20, 30},
    {"PositiveFirstValuesLeaveThem", "SC100,900,50,700;", 500, 400, 500, 400},
    {"OnlyTheFirstOfEachPairCounts", "SC100,-900,50,-700;", 500, 400, 500, 400},
};

INSTANTIATE_TEST_SUITE_P(Cases, ScalingExtents, ::testing::ValuesIn(kExtentsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- PT ---------------------------------------------------------------------------------------

struct PenThicknessCase {
  const char* name;
  const char* plot;
  const char* console;
  const char* script;
};

class PenThickness : public ::testing::TestWithParam<PenThicknessCase> {};

// The number keeps double precision up to the text: .1 taken through a single would show extra
// digits, and .123456789012345678 comes out rounded to sixteen. A positive number has a blank
// where a negative one has its minus.
TEST_P(PenThickness, ShowsAndWritesTheNumberAsADouble) {
  const PenThicknessCase& c = GetParam();
  PlotHarness h(0.025f);
  EXPECT_EQ(h.convertLines(c.plot), c.script);
  EXPECT_EQ(h.consoleText(), c.console);
  // PT writes its number to the script but leaves alone the stored width that SC multiplies.
  EXPECT_EQ(h.script.penWidth, 0.5f);
}

const PenThicknessCase kPenThicknessCases[] = {
    {"WorkedExample", "PT.35;", "PT=  .35 \n", ";change width  .35 ;\n"},
    {"NoSingleNoise", "PT0.1;", "PT=  .1 \n", ";change width  .1 ;\n"},
    {"SixteenDigits", "PT.123456789012345678;", "PT=  .1234567890123457 \n",
     ";change width  .1234567890123457 ;\n"},
    {"Negative", "PT-0.5;", "PT= -.5 \n", ";change width -.5 ;\n"},
    {"Missing", "PT;", "PT=  0 \n", ";change width  0 ;\n"},
    {"NoFactorApplied", "PT3;", "PT=  3 \n", ";change width  3 ;\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, PenThickness, ::testing::ValuesIn(kPenThicknessCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- LT ---------------------------------------------------------------------------------------

struct LineTypeCase {
  const char* name;
  const char* plot;
  const char* script;
};

class LineType : public ::testing::TestWithParam<LineTypeCase> {};

// The CI behind each LT shows what LT left unread: its circle is about the previous point.
TEST_P(LineType, ReadsItsParametersAndWritesNothing) {
  const LineTypeCase& c = GetParam();
  PlotHarness h(0.025f);
  EXPECT_EQ(h.convertLines(c.plot), c.script);
  EXPECT_EQ(h.consoleText(), "");
  EXPECT_FALSE(h.ended);
  EXPECT_EQ(h.stopCode, 0);
}

// The first pair is the centre, the second a point on the circle, 5 × 0.025 = 0.125 away. A centre
// at the origin means that LT left no pair behind to move the point.
const char* const kCircleAtOrigin = "CiRcLe (   0.000000    0.000000)(   0.125000    0.000000);\n";

// Where LT leaves 5,5 unread, the pair becomes a point at 5 × 0.025 = 0.125. The circle is then
// centred there, and its second point lies at 0.125 + 0.125 = 0.25.
const LineTypeCase kLineTypeCases[] = {
    {"SemicolonReadsNothingMore", "LT;5,5;CI5;",
     "CiRcLe (   0.125000    0.125000)(   0.250000    0.125000);\n"},
    // The reader consumes the comma as a terminator: the run goes on.
    {"CommaEndsNothing", "LT,CI5;", kCircleAtOrigin},
    {"CommaThenPair", "LT,5,5;CI5;",
     "CiRcLe (   0.125000    0.125000)(   0.250000    0.125000);\n"},
    // LT1; reads one more number from what follows: the letter C is handed back, not lost.
    {"TypeWithoutPatternReadsTheNextNumber", "LT1;CI5;", kCircleAtOrigin},
    {"TypeAndPatternLength", "LT2,4;CI5;", kCircleAtOrigin},
    {"LongerTypeText", "LTabc,3.5;CI5;", kCircleAtOrigin},
};

INSTANTIATE_TEST_SUITE_P(Cases, LineType, ::testing::ValuesIn(kLineTypeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- TL, XT, YT -------------------------------------------------------------------------------

struct TickCase {
  const char* name;
  const char* plot;
  const char* script;
};

class Ticks : public ::testing::TestWithParam<TickCase> {};

// The pen stands at (100, 200); X factor 0.025, Y factor 0.05.
TEST_P(Ticks, WriteOpenWiresThroughThePenPosition) {
  const TickCase& c = GetParam();
  PlotHarness h(0.025f);
  // Unequal factors expose a swap of the axes: the pen maps to 100 × 0.025 = 2.5 and 200 × 0.05 =
  // 10.
  h.script.yFactor = 0.05f;
  h.plot.curX = 100;
  h.plot.curY = 200;
  EXPECT_EQ(h.convertLines(c.plot), c.script);
  EXPECT_EQ(h.consoleText(), "");
}

// A tick reaches twice its TL number to either side of the pen: after TL5,5 XT spans 10 ± 10 ×
// 0.05 and YT spans 2.5 ± 10 × 0.025. TL without numbers sets both lengths to zero, so the ends of
// later ticks coincide. Each WIRE is preceded by the " ;" that closes what came before, and the
// last one stays open.
const TickCase kTickCases[] = {
    {"WorkedExample", "TL5,5;XT;YT;",
     " ;\n"
     "WIRE (   2.500000    9.500000) (   2.500000   10.500000) ;\n"
     "WIRE (   2.250000   10.000000) (   2.750000   10.000000)"},
    // XT takes twice the second length, YT twice the first.
    {"EachTickItsOwnLength", "TL1,3;XT;YT;",
     " ;\n"
     "WIRE (   2.500000    9.700000) (   2.500000   10.300000) ;\n"
     "WIRE (   2.450000   10.000000) (   2.550000   10.000000)"},
    {"BeforeAnyLengthTheEndsCoincide", "XT;",
     " ;\nWIRE (   2.500000   10.000000) (   2.500000   10.000000)"},
    {"LengthsHoldFromOneInstructionToTheNext", "TL5,5;XT;TL;YT;XT;",
     " ;\n"
     "WIRE (   2.500000    9.500000) (   2.500000   10.500000) ;\n"
     "WIRE (   2.500000   10.000000) (   2.500000   10.000000) ;\n"
     "WIRE (   2.500000   10.000000) (   2.500000   10.000000)"},
    {"LengthsAloneWriteNothing", "TL5,5;", ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, Ticks, ::testing::ValuesIn(kTickCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With no separator between them (a ";" runs the common exit of its own), TL, XT and YT leave
// the extents as they were: the pen position does not reach them.
TEST(Ticks, GoPastTheCommonExit) {
  PlotHarness h(0.025f);
  h.plot.curX = 100;
  h.plot.curY = 200;
  EXPECT_EQ(h.convertLines("TL5,5XTYT"),
            " ;\n"
            "WIRE (   2.500000    4.750000) (   2.500000    5.250000) ;\n"
            "WIRE (   2.250000    5.000000) (   2.750000    5.000000)");
  // These are the starting values. One pass through the common exit would have pulled all four to
  // the pen position, 100 and 200.
  EXPECT_EQ(h.plot.maxX, -65000);
  EXPECT_EQ(h.plot.maxY, -65000);
  EXPECT_EQ(h.plot.minX, 65000);
  EXPECT_EQ(h.plot.minY, 65000);
}

TEST(Ticks, LengthsAreTwiceTheNumbers) {
  PlotHarness h(0.025f);
  h.convert("TL2.5,-.75;");
  // The first number goes to tickPlus and the second to tickMinus, and the sign survives the
  // doubling: -.75 becomes -1.5.
  EXPECT_EQ(h.plot.tickPlus, 5);
  EXPECT_EQ(h.plot.tickMinus, -1.5f);
}

}  // namespace
}  // namespace pentrace::testing
