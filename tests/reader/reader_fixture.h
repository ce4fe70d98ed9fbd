// Opens a plot text in a harness without scanning it, so that a test drives the character
// source and the readers one call at a time.
#pragma once

#include <string>

#include "support/error_code.h"
#include "support/plot_harness.h"

namespace pentrace::testing {

inline void openPlotText(PlotHarness& h, const std::string& text, bool characterDevice = false) {
  h.files.files["BOARD.PLT"] = text;
  if (characterDevice) h.files.characterDevices.insert("BOARD.PLT");
  std::string found;
  h.run.plotFile.open(h.files.openForReading("BOARD.PLT", found));
  h.run.script.open(h.files.createFile("BOARD.SCR"));
}

}  // namespace pentrace::testing
