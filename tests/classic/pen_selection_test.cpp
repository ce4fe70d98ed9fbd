/*
 * Checks SP, which reads one character as the pen and selects the layer that many steps from the
 * layer of pen 1. The table covers the script and the status line for digits, separators, letters
 * and rejected bytes. The remaining tests vary the layer of pen 1 up to the 16-bit limit and look
 * at the pen state afterwards.
 */
#include <gtest/gtest.h>

#include "base/errors.h"
#include "classic/plot_cases.h"

namespace pentrace::testing {
namespace {

// Pen 1 is on layer 101, so pen 9 gives 109. In "SP12,0;PD;" the 1 is the pen and 2,0 is a pair
// moved with the pen up, so the wire starts at 0.05. Status lines end in a carriage return alone.
const PlotCase kPenCases[] = {
    {"PenTwoDrawsOnTheLayerAbove", "SP2;", " ;\nLAYER  102 HP102 ;\nchange Layer  102 ;\n",
     "LAYER  102 HP102\r"},
    {"PenZeroWritesNothing", "SP0;", "", ""},
    {"SemicolonIsConsumed", "SP;PD;", ";    WiRE ", ""},
    // The P is handed back, so the interpreter reads PU next.
    {"LetterIsHandedBack", "SPPU;", "", ""},
    {"OnlyOneDigitIsRead", "SP12,0;PD;",
     " ;\nLAYER  101 HP101 ;\nchange Layer  101 ;\n;    WiRE (   0.050000    0.000000)\n",
     "LAYER  101 HP101\r"},
    {"SamePenTwiceWritesTwice", "SP1;SP1;",
     " ;\nLAYER  101 HP101 ;\nchange Layer  101 ;\n"
     " ;\nLAYER  101 HP101 ;\nchange Layer  101 ;\n",
     "LAYER  101 HP101\rLAYER  101 HP101\r"},
    // The status is overwritten by the next console output.
    {"StatusLineIsOverwritten", "SP9;AS1;", " ;\nLAYER  109 HP109 ;\nchange Layer  109 ;\n",
     "LAYER  109 HP109\rAS=  1 \n"},
    {"RejectedByteIsNoPen",
     "SP\x7f"
     "1;",
     "", "[4 on 15]$7F[4 on 0]< Zeichen ungueltig | not allowed ASCII code[7 on 0] \n"},
};

class PenSelection : public ::testing::TestWithParam<PlotCase> {};

TEST_P(PenSelection, WritesAndShowsExactly) { expectPlotCase(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, PenSelection, ::testing::ValuesIn(kPenCases), plotCaseName);

TEST(PenSelectionLayers, NumberAndNameFollowTheLayerOfPenOne) {
  struct LayerCase {
    int16_t layerOfPenOne;
    const char* plot;
    const char* script;
  };
  // The layer is that of pen 1 plus the pen less one: -5 with pen 2 gives -4. Starting from 98,
  // pens 2 and 3 land on 99 and 100, either side of the limit for renaming.
  const LayerCase cases[] = {
      // EAGLE's own layers (below 100) are selected, never renamed.
      {1, "SP1;", " ;\nchange Layer  1 ;\n"},
      {-5, "SP2;", " ;\nchange Layer -4 ;\n"},
      {98, "SP2;SP3;", " ;\nchange Layer  99 ;\n ;\nLAYER  100 HP100 ;\nchange Layer  100 ;\n"},
      {32767, "SP1;", " ;\nLAYER  32767 HP32767 ;\nchange Layer  32767 ;\n"},
  };
  for (const LayerCase& c : cases) {
    SCOPED_TRACE(c.plot);
    PlotHarness h;
    h.script.layerNumber = c.layerOfPenOne;
    EXPECT_EQ(h.convertLines(c.plot), c.script);
  }
}

TEST(PenSelectionLayers, LayerBeyond16BitsOverflows) {
  PlotHarness h;
  h.script.layerNumber = 32767;
  // 32767 + 1 does not fit, and the run stops before any part of the layer change is written.
  EXPECT_EQ(h.convertLines("SP2;"), "");
  EXPECT_EQ(h.stopCode, kOverflow);
}

TEST(PenSelectionState, EverySpLiftsThePenState) {
  for (const char* plot : {"PD;SP1;", "PD;SP0;", "PD;SP;", "PD;SPX"}) {
    SCOPED_TRACE(plot);
    PlotHarness h;
    h.script.layerNumber = 1;
    h.convert(plot);
    // PD alone leaves pen state 1, so the 0 comes from SP, whatever follows it. penDown stays
    // true: the two fields are separate and must not be merged.
    EXPECT_EQ(h.plot.penState, 0);
    EXPECT_TRUE(h.plot.penDown);
  }
}

}  // namespace
}  // namespace pentrace::testing
