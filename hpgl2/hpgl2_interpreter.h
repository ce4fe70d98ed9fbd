// The HP-GL/2 drawing mode (PENTRACE.DEF: HPGL2 not 0): its loop over the plot file, pulling
// one instruction at a time from its own reader, and the report of what it did not draw.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/console.h"
#include "conversion/conversion_plan.h"
#include "conversion/plot_state.h"
#include "hpgl2/hpgl2_state.h"
#include "reader/plot_source.h"
#include "script/eagle_script.h"

namespace pentrace {

struct Hpgl2Report {
  Hpgl2Counts counts;
  Hpgl2ReadCounts read;
  uint64_t pointsBeyondArea = 0;
  uint64_t textHeightsCut = 0;
  bool complete = false;  // the pass reached the end of the plot: the report stands
};

// A counted line of the report: what was met, in the console's two languages, and how often.
struct Hpgl2ReportCount {
  std::string_view german;
  std::string_view english;
  uint64_t count;
};
inline constexpr size_t kHpgl2ReportCounts = 13;

// The counted lines in the order shown, those of count 0 among them.
std::array<Hpgl2ReportCount, kHpgl2ReportCounts> hpgl2ReportCounts(const Hpgl2Report& report);
// The instructions skipped, each with its count in the order of the alphabet: "FT 1, ZZ 2";
// empty when everything was drawn.
std::string hpgl2NotDrawnList(const Hpgl2Report& report);

// What a pass of the mode works on: the records themselves live for the whole run.
struct Hpgl2Records {
  PlotSource& source;
  PlotState& plot;  // the extents, for fitting
  EagleScript& script;
  Console& console;
};

struct ChunkStats;

// Carries out the plot file from its current position to the end of its data; the report
// tells what this pass skipped, cut or refused. With a chunk size in the plan, a large plot
// goes in chunks on several cores (hpgl2_chunks.h); stats, where given, counts them.
void interpretHpgl2Plot(const Hpgl2Records& in, const ConversionPlan& plan, Hpgl2Report& report,
                        ChunkStats* stats = nullptr);

// One instruction carried out, or skipped and counted where the mode has no row for it; End
// where the data have ended. With the polygon buffer unknown (a chunk that started outside
// polygon mode and has not entered it), an instruction that reads the buffer is left undone.
enum class Hpgl2Step { Done, End, ReadsPolygonBuffer };
Hpgl2Step stepHpgl2(Hpgl2Pass& pass, bool polygonBufferUnknown = false);
// Each kind of thing skipped once, on a line of its own; nothing when all was drawn.
void showHpgl2Report(Console& console, const Hpgl2Report& report);

}  // namespace pentrace
