// The conversion modes, one row each: what the run sequence asks of the mode the plan picked
// (ConversionPlan::mode, decided once from the settings). A new mode is a folder of its own
// beside classic/ and hpgl2/ and a row here.
#pragma once

#include <cstdint>

#include "conversion/conversion_plan.h"

namespace pentrace {

struct Run;

struct ConversionModeRow {
  ConversionMode mode;  // the row's own value: the rows stand in the order of the values
  bool chunks;          // a large plot file may be converted in chunks on several cores
  uint64_t chunksFrom;  // from this size of a regular plot file on, where they pay
  bool ctrlZIsData;     // Ctrl-Z is a byte of the plot, not its end
  bool drawing;         // the script's forms of the drawing mode (EagleScript::drawingMode)
  bool fitMeasures;     // the answer E measures the drawing in a first pass before fitting it
  PassResult (*pass)(Run& run);  // one pass over the open plot file into the open script
  void (*report)(Run& run);      // shown once the passes are done
};

const ConversionModeRow& conversionMode(ConversionMode mode);

}  // namespace pentrace
