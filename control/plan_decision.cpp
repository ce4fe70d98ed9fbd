#include "control/plan_decision.h"

#include "classic/chunked_conversion.h"
#include "control/conversion_modes.h"

namespace pentrace {

namespace {

// Chunks only for a large regular plot file in a mode that takes them: below that size the
// threads cost more than they save.
size_t chunkSizeFor(const PlanGrounds& grounds, ConversionMode mode) {
  const ConversionPaths& paths = grounds.paths;
  if (!paths.chunked || !conversionMode(mode).chunks || grounds.plot.characterDevice) return 0;
  // Placing measures what a pass draws, in order.
  if (grounds.placing) return 0;
  if (paths.chunkSize != 0) return paths.chunkSize;
  return grounds.plot.sizeHint >= conversionMode(mode).chunksFrom ? kPlotChunkSize : 0;
}

}  // namespace

ConversionMode modeOf(const Settings& settings) {
  return settings.hpgl2 ? ConversionMode::Hpgl2 : ConversionMode::Classic;
}

Fitting fittingAfterAnswer(Fitting before, std::string_view scaleChoice, bool fitMeasures) {
  Fitting fitting = before;
  if (scaleChoice.empty() || scaleChoice == "S") fitting = {};
  if (fitMeasures && scaleChoice == "E" && !fitting.twoPasses) fitting = {true, true};
  return fitting;
}

ConversionPlan decidePlan(const PlanGrounds& grounds) {
  ConversionPlan plan;
  plan.mode = modeOf(grounds.settings);
  plan.fitting = fittingAfterAnswer(grounds.fittingBefore, grounds.scaleChoice,
                                    conversionMode(plan.mode).fitMeasures);
  plan.fastPaths = grounds.paths.fast;
  // Placing moves and measures the wire points written by their pictures: the same text.
  plan.pointsInPlace = grounds.paths.fast && !grounds.placing;
  plan.chunkSize = chunkSizeFor(grounds, plan.mode);
  plan.keepChunking = grounds.paths.chunkSize != 0;
  plan.backgroundWriting = grounds.plot.sizeHint >= kBackgroundWritingFrom;
  plan.preview = grounds.settings.preview;
  return plan;
}

}  // namespace pentrace
