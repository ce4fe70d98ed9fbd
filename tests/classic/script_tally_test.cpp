// What the report of an option run counts: the wires, arcs, circles and texts of the script
// as written, the layers drawn on, the unknown instructions and the instruction that ends a run.
#include <gtest/gtest.h>

#include <string>

#include "support/plot_harness.h"

namespace pentrace::testing {
namespace {

std::string tallied(std::string_view plot) {
  PlotHarness h;
  h.script.layerNumber = 101;
  h.convert(plot);
  const ScriptTally& t = h.script.tally;
  std::string text = std::to_string(t.wires) + " wires " + std::to_string(t.arcs) + " arcs " +
                     std::to_string(t.circles) + " circles " + std::to_string(t.texts) +
                     " texts, layers " + std::to_string(t.lowestLayer) + "-" +
                     std::to_string(t.highestLayer);
  for (const PlotReport::Unknown& kind : h.report.unknown)
    text += " | " + kind.text + " x" + std::to_string(kind.count);
  if (h.report.otherUnknown > 0) text += " | others " + std::to_string(h.report.otherUnknown);
  if (!h.report.endingInstruction.empty()) text += " | ended by " + h.report.endingInstruction;
  return text;
}

struct TallyCase {
  const char* name;
  std::string plot;
  std::string expected;
};

class ScriptTallyTest : public ::testing::TestWithParam<TallyCase> {};

TEST_P(ScriptTallyTest, CountsWhatTheScriptDraws) {
  EXPECT_EQ(tallied(GetParam().plot), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Plots, ScriptTallyTest,
    ::testing::Values(
        // The point before PD starts the wire; each later point adds one.
        TallyCase{"Frame", "SP1;PU0,0;PD4000,0,4000,2000,0,2000,0,0;PU;",
                  "4 wires 0 arcs 0 circles 0 texts, layers 101-101"},
        // Without a point just before, the first pen-down point starts the wire.
        TallyCase{"PenDownWithoutAPointBefore", "SP1;PD;PA100,0;PA100,100;PU;",
                  "1 wires 0 arcs 0 circles 0 texts, layers 101-101"},
        TallyCase{"RelativeMoves", "SP2;PR;PU10,10;PD100,0,0,100;PU;",
                  "2 wires 0 arcs 0 circles 0 texts, layers 102-102"},
        TallyCase{"CircleAndFullTurn", "SP1;PU500,500;CI50;PA1000,1000;AA1000,1100,360;",
                  "0 wires 0 arcs 2 circles 0 texts, layers 101-101"},
        // After a quarter turn the wire is open without a point: the next one only starts it.
        TallyCase{"QuarterTurnThenPoints",
                  "SP1;PU1000,1000;PD;AA1100,1000,90;PA1200,1200,1300,1300;",
                  "1 wires 1 arcs 0 circles 0 texts, layers 101-101"},
        TallyCase{"ArcsThenAWire", "SP1;PU1000,1000;AA1100,1000,90;PD;PA1200,1200,1300,1300;PU;",
                  "2 wires 1 arcs 0 circles 0 texts, layers 101-101"},
        TallyCase{"HalfTurnAndAngleArc",
                  "SP1;PA2000,2000;AA2000,2100,180;PU400,400;AA500,500,45,5;",
                  "0 wires 2 arcs 0 circles 0 texts, layers 101-101"},
        TallyCase{"TicksAreWires", "SP1;TL5,5;PU3000,3000;XT;YT;",
                  "2 wires 0 arcs 0 circles 0 texts, layers 101-101"},
        TallyCase{"TextsAndPens", "DT*;SP3;LBONE*SP1;LBTWO*SP2;",
                  "0 wires 0 arcs 0 circles 2 texts, layers 101-103"},
        TallyCase{"UnknownInstructionsCountedEach", "SP1;WG;ZZ;WG;.;WG;",
                  "0 wires 0 arcs 0 circles 0 texts, layers 101-101 | WG x3 | ZZ x1 | . x1"},
        TallyCase{"EndingInstruction", "SP1;PD100,100;AR;PU;",
                  "0 wires 0 arcs 0 circles 0 texts, layers 101-101 | ended by AR"}),
    [](const ::testing::TestParamInfo<TallyCase>& info) { return info.param.name; });

// A plot of nothing but distinct unknown instructions keeps a bounded list.
TEST(PlotReport, KeepsABoundedNumberOfKinds) {
  std::string plot;
  for (char first : {'J', 'Q'})
    for (char second = 'A'; second <= 'Z'; ++second) plot += std::string{first, second, ';'};
  PlotHarness h;
  h.convert(plot);
  EXPECT_EQ(h.report.unknown.size(), PlotReport::kUnknownKinds);
  long counted = h.report.otherUnknown;
  for (const PlotReport::Unknown& kind : h.report.unknown) counted += kind.count;
  EXPECT_EQ(h.report.otherUnknown, 52 - static_cast<long>(PlotReport::kUnknownKinds));
  EXPECT_EQ(counted, 52);
}

}  // namespace
}  // namespace pentrace::testing
