// The HP-GL/2 mode's part of the chunks: where a chunk starts and in what state, when its text
// may be taken, and a worker's records that convert it.
#include "hpgl2/hpgl2_chunks.h"

#include <cmath>

#include "hpgl2/hpgl2_drawing.h"
#include "hpgl2/hpgl2_interpreter.h"

namespace pentrace {

uint64_t Hpgl2Chunks::enter(const PlotBytes& bytes, uint64_t from, uint64_t limit, State& entry,
                            const Base&) {
  Hpgl2Cut cut;
  const uint64_t start = hpgl2PlaceToCut(bytes, from, limit, cut);
  // Elsewhere the reader stands within an instruction, as no state says.
  if (start == std::string_view::npos) return start;
  // After the move the pen is up at its pair, the open wire ended, the reader between
  // instructions (a PJL line ends at the first byte of an instruction).
  Hpgl2Plotter& plotter = entry.plotter;
  if (cut.setsAbsolute) plotter.relative = false;
  if (!plotter.relative) {
    const PlotPoint pen = mapPoint(plotter.frame.toSheet, cut.pair);
    if (std::isfinite(pen.x) && std::isfinite(pen.y)) plotter.pen = plotter.carriageReturn = pen;
  }
  plotter.penDown = false;
  plotter.wireOpen = false;
  // Plots leave polygon mode before they move on with the pen up (a polygon's own moves
  // after PM0 come without PU): out of it, the buffer is not part of the state compared.
  entry.collecting = false;
  entry.polygon = {};
  entry.wireEnd = {0, 0};
  entry.reader.ended_ = true;
  entry.reader.pjlLines_ = false;
  return start;
}

uint64_t Hpgl2Chunks::placeToCut(const PlotBytes& bytes, uint64_t from, uint64_t limit) {
  Hpgl2Cut unused;
  return hpgl2PlaceToCut(bytes, from, limit, unused);
}

namespace {

int64_t more(uint64_t whole, uint64_t entry) {
  return static_cast<int64_t>(whole) - static_cast<int64_t>(entry);
}

}  // namespace

bool Hpgl2Chunks::takes(const State& entry, const State& whole, const State&,
                        const Findings& findings) {
  if (!sameButSums(entry, whole)) return false;
  const Hpgl2Sums& now = whole.sums;
  const Hpgl2Sums& then = entry.sums;
  return roomFor(
      findings.room, more(now.chordsDrawn, then.chordsDrawn),
      more(now.fillPointsWritten, then.fillPointsWritten),
      more(now.pointsTaken + now.fillPointsTaken, then.pointsTaken + then.fillPointsTaken));
}

void Hpgl2Chunks::carryOn(Main& pass, const State& whole, const State& exit,
                          const Findings& findings) {
  State sums = whole;
  addSums(sums, exit);
  State next = exit;
  takeSums(next, sums);
  // A chunk that never was in polygon mode left the buffer and the last fill as they were.
  if (!findings.polygonKnown) next.polygon = whole.polygon;
  setState(pass, next);
}

// The records a worker converts a chunk with.
class Hpgl2Chunks::Records {
 public:
  explicit Records(Console& console) : console_(console) {}

  PlotSource& source() { return source_; }
  ScriptWriter& writer() { return script_.writer; }

  // trueState: the chunk starts where the round began, in the state of the conversion.
  void start(const State& entry, uint64_t at, bool trueState, bool fastPaths) {
    // The bounds are judged from the totals the chunk expects; its sums count from none.
    State start = entry;
    startSums(start);
    start.sums.pointsTaken = entry.sums.pointsTaken;
    start.sums.chordsDrawn = entry.sums.chordsDrawn;
    start.sums.fillPointsWritten = entry.sums.fillPointsWritten;
    start.sums.fillPointsTaken = entry.sums.fillPointsTaken;
    Hpgl2Pass p = pass();
    setState(p, start);
    startTotals_ = start.sums;
    state_.room = {};
    reader_.useFastPaths(fastPaths);
    reader_.countFrom(at);
    script_.pointsInPlace = fastPaths;
    script_.fastPaths = fastPaths;
    script_.drawingMode = true;
    // In polygon mode the buffer is part of the state the chunk is compared in; in the true
    // state it is the true one.
    polygonKnown_ = trueState || state_.polygon.collecting;
  }

  // The mode's loop over exactly the chunk's bytes: it stops where they end, without looking
  // further (a look there shows in endsSeen), before an instruction that reads a polygon
  // buffer it does not know, and where its text outgrows mostText.
  bool convertAll(std::string_view bytes, size_t mostText) {
    Hpgl2Pass p = pass();
    while (source_.consumed() < bytes.size()) {
      if (stepHpgl2(p, !polygonKnown_) != Hpgl2Step::Done) return false;
      if (state_.polygon.collecting) polygonKnown_ = true;
      if (source_.endsSeen() != 0 || script_.writer.position() > mostText) return false;
    }
    return true;
  }

  // What the mode reports comes at the end, in order.
  bool cleanEnd(const State&) const { return true; }

  State state() {
    State exit = stateOf(pass());
    Hpgl2Sums& sums = exit.sums;
    sums.pointsTaken -= startTotals_.pointsTaken;
    sums.chordsDrawn -= startTotals_.chordsDrawn;
    sums.fillPointsWritten -= startTotals_.fillPointsWritten;
    sums.fillPointsTaken -= startTotals_.fillPointsTaken;
    return exit;
  }
  Findings findings() const { return {state_.room, polygonKnown_}; }

 private:
  Hpgl2Pass pass() { return {reader_, state_, script_, plot_, console_}; }

  Console& console_;
  PlotSource source_{0};  // reads the chunks' bytes where they are
  Hpgl2Reader reader_{source_};
  Hpgl2State state_;
  EagleScript script_;
  PlotState plot_;
  Hpgl2Sums startTotals_;
  bool polygonKnown_ = false;
};

template class ChunkEngine<Hpgl2Chunks>;

}  // namespace pentrace
