// A case of plot text with what it must write to the script and show on the console.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/plot_harness.h"

namespace pentrace::testing {

struct PlotCase {
  const char* name;
  const char* plot;
  const char* script;        // "\n" line ends
  const char* console = "";  // with "[f on b]" before each colour change
  bool ended = false;        // stopped by an instruction or by too many rejected bytes
  const char* typed = "";
};

inline std::string plotCaseName(const ::testing::TestParamInfo<PlotCase>& info) {
  return info.param.name;
}

// Converts the case with layer 101 for pen 1 and checks all three outcomes.
inline void expectPlotCase(const PlotCase& c, bool quiet = false) {
  PlotHarness h(0.025f, c.typed);
  h.script.layerNumber = 101;
  h.reader.quiet = quiet;
  EXPECT_EQ(h.convertLines(std::string(c.plot)), c.script);
  EXPECT_EQ(h.device.styled, c.console);
  EXPECT_EQ(h.ended, c.ended);
  if (c.ended) {
    EXPECT_EQ(h.status, 1);
  }
}

}  // namespace pentrace::testing
