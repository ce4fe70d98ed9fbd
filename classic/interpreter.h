// What the interpreter works on: the few records every instruction handler takes, as one
// bundle of references.
#pragma once

#include <string>

#include "base/console.h"
#include "classic/plot_reader.h"
#include "classic/plot_report.h"
#include "conversion/plot_state.h"
#include "script/eagle_script.h"

namespace pentrace {

// The operator's choice between scaling and fitting, as SC reads it.
struct ScaleChoice {
  std::string scaleChoice;  // "S", "E", empty, or any other answer
  Single aspectRatio{1};

  bool operator==(const ScaleChoice&) const = default;
};

// What a handler works on; the records themselves live for the whole run.
struct Interpreter {
  PlotReader& reader;
  PlotState& plot;
  ScaleChoice& scale;
  EagleScript& script;
  Console& console;
  const std::string& plotFileName;  // named in the report of an unknown character
  PlotReport& report;
};

}  // namespace pentrace
