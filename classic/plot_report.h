// What the console reported about a plot, kept for a run without a screen: the unknown
// instructions, each counted, and the instruction that ended the run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pentrace {

struct PlotReport {
  struct Unknown {
    std::string text;
    long count = 0;
  };
  // At most kUnknownKinds kinds, in the order first met; further kinds are only counted, so
  // that a plot of nothing but distinct unknown instructions costs no more than any other.
  static constexpr size_t kUnknownKinds = 32;
  std::vector<Unknown> unknown;
  long otherUnknown = 0;
  std::string endingInstruction;
  bool fitAsked = false;  // SC asked for the plot to be fitted: a second pass draws it
};

void noteUnknownInstruction(PlotReport& report, std::string_view text);

}  // namespace pentrace
