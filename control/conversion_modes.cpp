/*
 * Keeps one constant row per conversion mode, so that a caller looks up a mode's traits and
 * functions instead of branching on the mode. The pass functions adapt a Run to the interpreter
 * they call. The HP-GL/2 pass hands run.hpgl2Report to its interpreter, and the report function
 * later shows that same object, so it has to run after the pass.
 */
#include "control/conversion_modes.h"

#include <array>

#include "classic/plot_loop.h"
#include "control/run.h"
#include "hpgl2/hpgl2_interpreter.h"

namespace pentrace {
namespace {

PassResult classicPass(Run& run) {
  Interpreter in = run.interpreter();
  return interpretPlotFile(in, run.plan);
}

// The classic conversion reports what it rejects as it reads.
void classicReport(Run&) {}

PassResult hpgl2Pass(Run& run) {
  interpretHpgl2Plot({run.reader.source, run.plot, run.script, run.console}, run.plan,
                     run.hpgl2Report);
  return {};
}

void hpgl2Report(Run& run) { showHpgl2Report(run.console, run.hpgl2Report); }

constexpr std::array kModes{
    ConversionModeRow{.mode = ConversionMode::Classic,
                      .chunks = true,
                      .chunksFrom = 4'000'000,
                      .ctrlZIsData = false,
                      .drawing = false,
                      .fitMeasures = false,
                      .pass = classicPass,
                      .report = classicReport},
    ConversionModeRow{.mode = ConversionMode::Hpgl2,
                      .chunks = true,
                      // Its points cost more: chunks pay from half the classic conversion's size.
                      .chunksFrom = 2'000'000,
                      .ctrlZIsData = true,
                      .drawing = true,
                      .fitMeasures = true,
                      .pass = hpgl2Pass,
                      .report = hpgl2Report},
};
static_assert(std::size(kModes) == 2, "one row per ConversionMode");

constexpr bool rowsInModeOrder() {
  for (size_t i = 0; i < kModes.size(); ++i)
    if (static_cast<size_t>(kModes[i].mode) != i) return false;
  return true;
}
// The lookup below uses the mode's value as index: with the two rows swapped, asking for Classic
// would return the Hpgl2 row.
static_assert(rowsInModeOrder(), "each mode's row stands at its value");

}  // namespace

const ConversionModeRow& conversionMode(ConversionMode mode) {
  // The index is not checked: Classic is 0 and Hpgl2 is 1, and a value without a row would read
  // past the array.
  return kModes[static_cast<size_t>(mode)];
}

}  // namespace pentrace
