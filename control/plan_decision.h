// The conversion plan decided in one place: decidePlan takes what the plan rests on and gives
// the whole plan, once per plot file, after the questions and before the first pass. A new
// switch is a field of ConversionPlan and a line here, read where it is needed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "control/program.h"
#include "control/run_state.h"
#include "conversion/conversion_plan.h"

namespace pentrace {

// From this plot size on the script is written by a thread of its own, and the conversion
// goes in chunks: below it the threads cost more than they save.
inline constexpr uint64_t kBackgroundWritingFrom = 4'000'000;

// What the host tells of the open plot file before it is read.
struct PlotFileFacts {
  uint64_t sizeHint = 0;  // 0 where the host does not tell it
  bool characterDevice = false;
};

// Everything the plan rests on.
struct PlanGrounds {
  Settings settings;        // the settings file's values with the options applied
  ConversionPaths paths;    // the program's paths: fast or general, chunks or not
  Fitting fittingBefore;    // the settings file's fitting, or what the last plot file left
  std::string scaleChoice;  // the answer to "Scale/fit to End" as the dialogue took it
  PlotFileFacts plot;
  bool placing = false;  // --origin: the drawing is measured and moved
};

ConversionPlan decidePlan(const PlanGrounds& grounds);

// The mode the settings pick.
ConversionMode modeOf(const Settings& settings);
// Fitting as the answer leaves it: scaling fits nothing; a mode that measures first (the
// HP-GL/2 mode) takes a first pass over the drawing as soon as the operator asks for fitting;
// any other answer keeps the fitting before.
Fitting fittingAfterAnswer(Fitting before, std::string_view scaleChoice, bool fitMeasures);

}  // namespace pentrace
