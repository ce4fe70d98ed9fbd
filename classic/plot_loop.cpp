// The loop over the plot file: the reader hands out each instruction, a pair goes to pen
// motion, every text to the dispatcher; runs of plain pairs come straight from the buffer.
#include "classic/plot_loop.h"

#include <optional>

#include "classic/character_source.h"
#include "classic/chunked_conversion.h"
#include "classic/dispatch.h"
#include "classic/handlers.h"
#include "classic/pen_motion.h"
#include "classic/plain_pairs.h"
#include "classic/readers.h"

namespace pentrace {

namespace {

void convertToTheEnd(Interpreter& in, const ConversionPlan& plan, ChunkStats* stats) {
  PlotReader& reader = in.reader;
  const auto pair = [&in](float x, float y) { return movePlainPair(in, x, y); };
  // A large plot goes in chunks wherever they can be taken, the usual way between them.
  std::optional<ChunkedConversion> chunks;
  uint64_t chunksFrom = UINT64_MAX;
  if (plan.chunkSize != 0) {
    chunks.emplace(plan.chunkSize, !plan.keepChunking, stats);
    chunksFrom = 0;
  }
  for (;;) {
    if (reader.source.consumed() >= chunksFrom && !atPlotEnd(reader)) {
      chunksFrom = chunks->run(in);
      if (atPlotEnd(reader)) return;
    }
    // Where the data end behind a run of pairs, the pair was the last step.
    if (reader.fastPaths && takePlainPairs(reader, pair) > 0 && atPlotEnd(reader)) return;
    const Instruction next = readInstruction(reader);
    if (next.isPair) {
      handleCoordinatePair(in, next.x, next.y);
    } else {
      executeInstruction(in, reader.instructionText);
    }
    if (atPlotEnd(reader)) return;
  }
}

}  // namespace

PassResult interpretPlotFile(Interpreter& in, const ConversionPlan& plan, ChunkStats* stats) {
  in.report.fitAsked = false;
  convertToTheEnd(in, plan, stats);
  return {in.report.fitAsked};
}

}  // namespace pentrace
