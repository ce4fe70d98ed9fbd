// A whole run in memory: PENTRACE.DEF, a plot file and the typed answers in; exit status,
// script bytes and console transcript out.
#pragma once

#include <string>

#include "support/fakes.h"

namespace pentrace::testing {

// The settings of the example in the README: 1016 units per inch, layer 101, scale 1, ratio 8.
inline const std::string kBoardSettings =
    "RESX 1016\r\nRESY 1016\r\n1LAYER 101\r\nSCALE 1\r\nTEXTRATIO 8\r\n";

struct RunHarness {
  explicit RunHarness(std::string settings = kBoardSettings) {
    if (!settings.empty()) files.files["PENTRACE.DEF"] = std::move(settings);
  }

  // Runs the program on the command line with the typed answers; returns the exit status.
  int run(const std::string& commandLine, const std::string& typed = "");

  std::string script(const std::string& name = "BOARD.SCR") const;
  bool hasFile(const std::string& name) const { return files.files.count(name) > 0; }

  MemoryFileSystem files;
  FakeConsoleDevice device;
  std::string transcript;
  std::string styled;
};

}  // namespace pentrace::testing
