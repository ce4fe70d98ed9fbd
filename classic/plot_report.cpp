/*
 * Tallies unknown instructions by exact text, searching a short capped list from the front.
 */
#include "classic/plot_report.h"

namespace pentrace {

void noteUnknownInstruction(PlotReport& report, std::string_view text) {
  for (PlotReport::Unknown& kind : report.unknown) {
    if (kind.text == text) {
      ++kind.count;
      return;
    }
  }
  // With 32 texts listed, a 33rd raises only otherUnknown, while listed ones still count above.
  if (report.unknown.size() < PlotReport::kUnknownKinds) {
    report.unknown.push_back({std::string(text), 1});
  } else {
    ++report.otherUnknown;
  }
}

}  // namespace pentrace
