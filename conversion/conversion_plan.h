// What a run decides before it converts: the mode, fitting, the paths and chunks of the
// conversion, the script's writing and the preview. Control decides it whole for each plot
// file once the questions are answered (control/plan_decision.h) and hands it down as const&;
// nothing below writes it. What a pass finds out comes back as the pass's result.
#pragma once

#include <cstddef>

namespace pentrace {

enum class ConversionMode { Classic, Hpgl2 };

struct Fitting {
  bool twoPasses = false;  // a first pass measures the drawing, a second draws it fitted
  bool quiet = false;      // the passes leave out the reports of rejected bytes and unknown
                           // instructions
};

struct ConversionPlan {
  ConversionMode mode = ConversionMode::Classic;
  Fitting fitting;
  // The fast paths (runs of plain pairs, short numbers, the chunks' point lines filled in
  // place); off, the general readers and forms, for comparing the two.
  bool fastPaths = true;
  // Wire points filled into their line in place (a fast path, but not while placing: placing
  // moves and measures the points written by their pictures).
  bool pointsInPlace = true;
  size_t chunkSize = 0;            // chunks of about this size on several cores; 0: in order
  bool keepChunking = false;       // chunks tried to the end however many must be done again
  bool backgroundWriting = false;  // the script written by a thread of its own
  bool preview = false;            // a picture of the script once it is written
};

// What a pass over the plot found out.
struct PassResult {
  bool fitAsked = false;  // SC asked for the plot to be fitted: a second pass draws it
};

}  // namespace pentrace
