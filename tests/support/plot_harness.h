// Converts a plot text with fixed factors, without settings, questions or prologue, so that
// interpreter tests compare just the script lines an instruction writes.
#pragma once

#include <string>
#include <string_view>

#include "classic/interpreter.h"
#include "conversion/conversion_plan.h"
#include "support/fakes.h"

namespace pentrace {
struct ChunkStats;
}

namespace pentrace::testing {

struct PlotHarness {
  explicit PlotHarness(float factor = 0.025f, std::string typed = "");

  // Opens plotText as the plot file, interprets it to the end of its data (a read past the
  // end stops it as at the finish), and returns the script text written meanwhile.
  // A run that ends by itself (an instruction, too many rejected bytes) sets ended/status.
  std::string convert(std::string_view plotText);
  // Script text of a conversion in which every line end is "\n", for readable tables.
  std::string convertLines(std::string_view plotText);
  std::string consoleText() const { return device.transcript; }
  Interpreter interpreter() { return {reader, plot, scale, script, console, plotFileName, report}; }

  FakeConsoleDevice device;
  Console console;
  MemoryFileSystem files;
  PlotReader reader;
  PlotState plot;
  ScaleChoice scale;
  EagleScript script;
  std::string plotFileName = "BOARD.PLT";
  PlotReport report;
  bool ended = false;   // the run ended by throwing the program end
  int status = 0;       // its exit status
  int stopCode = 0;     // the error code that stopped the run, 0 when it ran to the end
  ConversionPlan plan;  // chunks where its chunkSize asks for them
  ChunkStats* chunkStats = nullptr;  // counts the chunks
};

// "\r\n" -> "\n"
std::string unixLines(std::string_view text);

}  // namespace pentrace::testing
