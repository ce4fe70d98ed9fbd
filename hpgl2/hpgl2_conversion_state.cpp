// The HP-GL/2 mode's state: gathered from the records and set back, and its sums.
#include "hpgl2/hpgl2_conversion_state.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace pentrace {
namespace {

// Numbers by their bits, so -0 is not 0 and a NaN is itself; field by field, as these records
// have bytes between their fields that no constructor sets (a size check below catches a field
// added and left out).
bool same(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }
bool same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool same(PlotPoint a, PlotPoint b) { return same(a.x, b.x) && same(a.y, b.y); }
bool same(ScriptPoint a, ScriptPoint b) { return same(a.x, b.x) && same(a.y, b.y); }

// The drawn flag takes 8 bytes because it is padded up to the alignment of the point's numbers.
static_assert(sizeof(PolygonVertex) == sizeof(PlotPoint) + 8, "the point and whether drawn");
bool same(const PolygonVertex& a, const PolygonVertex& b) {
  return same(a.point, b.point) && a.drawn == b.drawn;
}

// The terms follow the fields: type padded to 8, two spacings, two angles and the shading as five
// numbers of 8, anchored padded to 8, then the anchor.
static_assert(sizeof(FillSettings) == 8 + 5 * 8 + 8 + sizeof(PlotPoint), "every field compared");
bool same(const FillSettings& a, const FillSettings& b) {
  return a.type == b.type && same(a.spacing[0], b.spacing[0]) && same(a.spacing[1], b.spacing[1]) &&
         same(a.angle[0], b.angle[0]) && same(a.angle[1], b.angle[1]) &&
         same(a.shading, b.shading) && a.anchored == b.anchored && same(a.anchor, b.anchor);
}

static_assert(sizeof(ClipBox) == 4 * 8, "every field compared");
bool same(const ClipBox& a, const ClipBox& b) {
  return same(a.minX, b.minX) && same(a.minY, b.minY) && same(a.maxX, b.maxX) &&
         same(a.maxY, b.maxY);
}

// Here pen and rule share one group of 8 bytes, and windowed is padded to 8 before the window.
static_assert(sizeof(FillMark) == 8 + 8 + sizeof(FillSettings) + 8 + sizeof(ClipBox),
              "every field compared");
bool same(const FillMark& a, const FillMark& b) {
  return a.buffer == b.buffer && a.pen == b.pen && a.rule == b.rule &&
         same(a.settings, b.settings) && a.windowed == b.windowed && same(a.window, b.window);
}

// With both ends given, std::equal finds lists of different lengths unequal instead of reading
// past the shorter one.
bool same(const std::vector<PolygonVertex>& a, const std::vector<PolygonVertex>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const PolygonVertex& x, const PolygonVertex& y) { return same(x, y); });
}

}  // namespace

bool Hpgl2PolygonState::operator==(const Hpgl2PolygonState& other) const {
  return same(vertices, other.vertices) && starts == other.starts && drawnEdge == other.drawnEdge &&
         lastFillOfThisBuffer == other.lastFillOfThisBuffer && same(lastFill, other.lastFill);
}

// This comparison includes the running sums, so two states that would draw alike still differ when
// their totals do; sameButSums is the comparison that sets the totals aside.
bool Hpgl2ConversionState::operator==(const Hpgl2ConversionState& other) const {
  return plotter == other.plotter && collecting == other.collecting && polygon == other.polygon &&
         reader == other.reader && script == other.script && same(wireEnd, other.wireEnd) &&
         plot == other.plot && sums == other.sums;
}

// Copies the pass into a state that owns its data, vertices included, and leaves the pass as it
// was. Assigning s to the plotter and pass.script to the script keeps just the base part of each
// record. What depends on the particular record and not on the plot is put in a neutral form, so
// that states from different records can be compared.
Hpgl2ConversionState stateOf(const Hpgl2Pass& pass) {
  const Hpgl2State& s = pass.state;
  const PolygonBuffer& buffer = s.polygon;
  Hpgl2ConversionState state;
  state.plotter = s;
  state.collecting = buffer.collecting;
  state.polygon.vertices = buffer.vertices;
  state.polygon.starts = buffer.starts;
  state.polygon.drawnEdge = buffer.drawnEdge;
  // A fill of the buffer as it stands is repeated only alike; once the buffer has changed,
  // no later fill can be the same as that one.
  state.polygon.lastFillOfThisBuffer = s.lastFill.buffer == buffer.changes;
  // The number in the mark counts changes in this record's buffer, and another record may reach
  // the same buffer with another count. It is therefore replaced by 0, and the flag alone says
  // that the mark belongs to the buffer. Without a matching fill the mark keeps its default.
  if (state.polygon.lastFillOfThisBuffer) {
    state.polygon.lastFill = s.lastFill;
    state.polygon.lastFill.buffer = 0;
  }
  state.reader = pass.reader.state();
  state.script = pass.script;
  // With no wire open the last point has no bearing on what follows, so wireEnd stays at its
  // default and a leftover point cannot make two states differ.
  if (s.wireOpen) state.wireEnd = pass.script.lastPoint;
  state.plot = pass.plot;
  Hpgl2Sums& sums = state.sums;
  sums.counts = s.counts;
  sums.pointsTaken = buffer.pointsTaken;
  sums.pointsDropped = buffer.pointsDropped;
  sums.chordsDrawn = s.chordsDrawn;
  sums.fillPointsWritten = s.fillPointsWritten;
  sums.fillPointsTaken = s.fillPointsTaken;
  return state;
}

// The reverse of stateOf: overwrites the records of the pass, but keeps the buffer's own change
// count.
void setState(Hpgl2Pass& pass, const Hpgl2ConversionState& state) {
  Hpgl2State& s = pass.state;
  PolygonBuffer& buffer = s.polygon;
  static_cast<Hpgl2Plotter&>(s) = state.plotter;
  buffer.collecting = state.collecting;
  buffer.vertices = state.polygon.vertices;
  buffer.starts = state.polygon.starts;
  buffer.drawnEdge = state.polygon.drawnEdge;
  // The buffer's changes are only ever compared with the last fill's: a count of them as
  // good as any, the last fill of this buffer or of none before it.
  if (buffer.changes == 0) buffer.changes = 1;
  // The mark is copied first and its number then set for this buffer. With changes at 3, a fill of
  // this buffer gets 3 and matches again, while any other gets 0, which cannot match as changes is
  // at least 1 here.
  s.lastFill = state.polygon.lastFill;
  s.lastFill.buffer = state.polygon.lastFillOfThisBuffer ? buffer.changes : 0;
  pass.reader.setState(state.reader);
  static_cast<ScriptFormState&>(pass.script) = state.script;
  pass.script.lastPoint = state.wireEnd;
  pass.plot = state.plot;
  const Hpgl2Sums& sums = state.sums;
  s.counts = sums.counts;
  buffer.pointsTaken = sums.pointsTaken;
  buffer.pointsDropped = sums.pointsDropped;
  s.chordsDrawn = sums.chordsDrawn;
  s.fillPointsWritten = sums.fillPointsWritten;
  s.fillPointsTaken = sums.fillPointsTaken;
}

// Clears just what adds up over a plot and leaves the drawing state alone.
// Hpgl2Chunks::Records::start relies on this, then puts back the four totals that the bounds are
// judged by.
void startSums(Hpgl2ConversionState& state) {
  startExtents(state.plot);
  startScriptSums(state.script);
  state.reader.counts_ = {};
  state.sums = {};
}

// The stretch must count from zero, or what came before it is added twice. If whole has taken 1000
// points and a chunk takes 200 more, the chunk's state holds 200 and the sum is 1200. A counter
// added to these records needs its line here too.
void addSums(Hpgl2ConversionState& whole, const Hpgl2ConversionState& stretch) {
  addExtents(whole.plot, stretch.plot);
  addScriptSums(whole.script, stretch.script);
  Hpgl2ReadCounts& read = whole.reader.counts_;
  read.strayBytes += stretch.reader.counts_.strayBytes;
  read.labelBytesCut += stretch.reader.counts_.labelBytesCut;
  Hpgl2Counts& counts = whole.sums.counts;
  const Hpgl2Counts& more = stretch.sums.counts;
  for (size_t i = 0; i < counts.notDrawn.size(); ++i) counts.notDrawn[i] += more.notDrawn[i];
  counts.truncatedEncodings += more.truncatedEncodings;
  counts.unbalancedPolygons += more.unbalancedPolygons;
  counts.polygonPointsDropped += more.polygonPointsDropped;
  counts.refusedScalings += more.refusedScalings;
  counts.pensBeyondLayers += more.pensBeyondLayers;
  counts.drawnWithoutPen += more.drawnWithoutPen;
  counts.whitePens += more.whitePens;
  counts.coarseCurves += more.coarseCurves;
  counts.fillsLeftOut += more.fillsLeftOut;
  counts.fillTypesDrawnSolid += more.fillTypesDrawnSolid;
  Hpgl2Sums& sums = whole.sums;
  sums.pointsTaken += stretch.sums.pointsTaken;
  sums.pointsDropped += stretch.sums.pointsDropped;
  sums.chordsDrawn += stretch.sums.chordsDrawn;
  sums.fillPointsWritten += stretch.sums.fillPointsWritten;
  sums.fillPointsTaken += stretch.sums.fillPointsTaken;
}

// Replaces the totals and keeps the rest of the state. Hpgl2Chunks::carryOn first adds the chunk's
// sums to a copy of the whole, then gives them to the chunk's exit state this way.
void takeSums(Hpgl2ConversionState& state, const Hpgl2ConversionState& whole) {
  takeExtents(state.plot, whole.plot);
  takeScriptSums(state.script, whole.script);
  state.reader.counts_ = whole.reader.counts_;
  state.sums = whole.sums;
}

// Works on copies, as the sums and perhaps the polygon are cleared before comparing. The polygon
// is ignored when neither state is collecting; if just one is, the collecting flags already make
// them unequal.
bool sameButSums(const Hpgl2ConversionState& a, const Hpgl2ConversionState& b) {
  Hpgl2ConversionState first = a;
  Hpgl2ConversionState second = b;
  startSums(first);
  startSums(second);
  if (!first.collecting && !second.collecting) first.polygon = second.polygon = {};
  return first == second;
}

}  // namespace pentrace
