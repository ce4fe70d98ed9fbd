// A conversion does not depend on how the plot file's bytes arrive: read in slices of any size,
// it writes and shows what the plot read in one piece does.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/errors.h"
#include "classic/plot_loop.h"
#include "support/fakes.h"
#include "support/plot_harness.h"

namespace pentrace::testing {
namespace {

// A plot with pairs, blanks inside pairs, labels, hand-backs and texts that are not plain:
// every slice size gives the script, console and position of the plot read in one piece.
TEST(ReadersAcrossRefills, ScanGivesTheSameConversionForEverySlice) {
  const std::string plot =
      "IN;SP1;PU100,100;PD200,100,200,200;PU;PA0,0;PD;PA50,0;\r\n"
      "PR;PD10,0,0,10;PU;PR5,5;PA;LBPART 17\x03;DT*;LBR12*;"
      "PD 10 20 30 40;PD100,200PU;PD;10X20,PU;PD;-10,-20;PD;+5,5;"
      "PD 1.2.3,--4 ;PD12345678901234567,0.0000000000000001;WG;P1;pu10,20;\r\n";
  PlotHarness whole;
  std::string expected = whole.convert(plot);
  for (size_t slice = 1; slice <= 9; ++slice) {
    SCOPED_TRACE("slice " + std::to_string(slice));
    PlotHarness h;
    h.reader.source.open(std::make_unique<SlicedInput>(plot, slice));
    h.script.writer.open(h.files.createFile("BOARD.SCR"));
    try {
      Interpreter in = h.interpreter();
      interpretPlotFile(in);
    } catch (const PentraceError& error) {
      EXPECT_EQ(error.code, kInputPastEnd);
    }
    h.script.writer.close();
    EXPECT_EQ(h.files.files["BOARD.SCR"], expected);
    EXPECT_EQ(h.consoleText(), whole.consoleText());
    EXPECT_EQ(h.reader.charPosition, whole.reader.charPosition);
    EXPECT_EQ(h.reader.pushbackChar, whole.reader.pushbackChar);
  }
}

}  // namespace
}  // namespace pentrace::testing
