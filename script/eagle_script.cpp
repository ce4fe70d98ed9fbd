// The command forms, each written through the writer exactly as the converter has always
// written it: where its line ends and where the buffer may be flushed.
#include "script/eagle_script.h"

#include <array>
#include <iterator>

#include "script/number_forms.h"

namespace pentrace {
namespace {

constexpr Picture kCircleCentre("CiRcLe (####.###### ####.######)");
constexpr Picture kCirclePoint("(####.###### ####.######);");

}  // namespace

// One point in a picture with two numeric fields, with no line end of its own.
void writePoint(EagleScript& script, const Picture& picture, double x, double y) {
  ScriptWriter& writer = script.writer;
  writer.requireOpen();
  const ScriptPoint p = scaledPoint(script, x, y);
  appendCountedPicture(script, writer.buffer(), picture, {p.x, p.y});
  writer.flushIfFull();
}

// The same for a picture written from its text.
void writePoint(EagleScript& script, std::string_view picture, double x, double y) {
  ScriptWriter& writer = script.writer;
  writer.requireOpen();
  const ScriptPoint p = scaledPoint(script, x, y);
  appendCountedPicture(script, writer.buffer(), picture, {p.x, p.y});
  writer.flushIfFull();
}

// The measures of the other forms, where a pass measures; each ends an open wire.
void measurePoint(EagleScript& script, double x, double y) {
  if (!script.measuring) return;
  script.drawn.wireStartPending = false;
  script.drawn.wireOpened = false;
  const ScriptPoint p = scaledPoint(script, x, y);
  widen(script.drawn, p.x, p.y);
}

void measureCircle(EagleScript& script, double cx, double cy, double px, double py) {
  if (!script.measuring) return;
  script.drawn.wireStartPending = false;
  script.drawn.wireOpened = false;
  const ScriptPoint c = scaledPoint(script, cx, cy);
  const ScriptPoint p = scaledPoint(script, px, py);
  widenToCircle(script.drawn, c.x, c.y, p.x, p.y);
}

void measureArc(EagleScript& script, bool counterClockwise, double sx, double sy, double ox,
                double oy, double ex, double ey) {
  if (!script.measuring) return;
  script.drawn.wireStartPending = false;
  script.drawn.wireOpened = false;
  const ScriptPoint s = scaledPoint(script, sx, sy);
  const ScriptPoint o = scaledPoint(script, ox, oy);
  const ScriptPoint e = scaledPoint(script, ex, ey);
  widenToArc(script.drawn, counterClockwise, s.x, s.y, o.x, o.y, e.x, e.y);
}

// The point an arc form leaves a wire open at.
void measureWireStart(EagleScript& script, double x, double y) {
  if (!script.measuring) return;
  script.drawn.wireOpened = false;
  const ScriptPoint p = scaledPoint(script, x, y);
  widenToWireStart(script.drawn, p.x, p.y);
}

// The Y factor plays no part, so the aspect ratio leaves the width alone: 0.5 with an X factor of
// 0.025 gives 0.0125.
float scaledPenWidth(const EagleScript& script) {
  return static_cast<float>(static_cast<double>(script.penWidth) * script.xFactor);
}

void chooseEagleVersion(EagleScript& script, float version) {
  // Comparing floats for equality works here because 3.5 and 4.0 are both exact in binary.
  if (version == 3.5f) script.wireModeCommand = kWireStyleCommand;
  if (version == 4.0f) script.wireModeCommand = kWireBendCommand;
}

void appendTextCharacters(const EagleScript& script, std::string& out, std::string_view piece) {
  const bool marks = script.eagleVersion >= kFirstEagleWithTextMarks;
  for (char c : piece) {
    // EAGLE 6 on takes a backslash as the escape of the next character and an exclamation
    // mark as the start or end of an overline.
    if (marks && (c == '\\' || c == '!')) out.push_back('\\');
    out.push_back(c);
    // An apostrophe would end the quoted text early and let the rest of the label change the
    // command; doubled, it stands for itself.
    if (c == '\'') out.push_back('\'');
  }
}

void noteLayer(ScriptTally& tally, int layer) {
  if (layer < tally.lowestLayer) tally.lowestLayer = layer;
  if (layer > tally.highestLayer) tally.highestLayer = layer;
}

void endWire(EagleScript& script) { script.writer.line(";"); }

void writeLayerChange(EagleScript& script, int layer) {
  noteLayer(script.tally, layer);
  ScriptWriter& writer = script.writer;
  const std::string listForm = integerList(layer);
  // Below 100 the layer is one of EAGLE's own: naming it would rename it in the user's
  // drawing, so it is only selected.
  if (layer >= kFirstUserLayer) {
    writer.write(kLayerWord);
    writer.write(listForm);
    writer.write(kLayerNameWord);
    writer.write(digitText(layer));
    writer.line(" ;");
  }
  writer.write("change Layer ");
  writer.write(listForm);
  writer.line(";");
}

void writeCircle(EagleScript& script, double cx, double cy, double px, double py) {
  ++script.tally.circles;
  measureCircle(script, cx, cy, px, py);
  writePoint(script, kCircleCentre, cx, cy);
  writePoint(script, kCirclePoint, px, py);
  script.writer.lineEnd();
}

void startScriptSums(ScriptFormState& state) {
  ScriptTally& tally = state.tally;
  tally.wires = 0;
  tally.arcs = 0;
  tally.circles = 0;
  tally.texts = 0;
  tally.polygons = 0;
  tally.rectangles = 0;
  tally.overflowMarks = 0;
  // The layers drawn on, like the extents, are widened from none.
  const ScriptTally noLayer;
  tally.lowestLayer = noLayer.lowestLayer;
  tally.highestLayer = noLayer.highestLayer;
  state.pointsBeyondArea = 0;
  state.textHeightsCut = 0;
}

void addScriptSums(ScriptFormState& whole, const ScriptFormState& stretch) {
  ScriptTally& tally = whole.tally;
  const ScriptTally& counts = stretch.tally;
  tally.wires += counts.wires;
  tally.arcs += counts.arcs;
  tally.circles += counts.circles;
  tally.texts += counts.texts;
  tally.polygons += counts.polygons;
  tally.rectangles += counts.rectangles;
  tally.overflowMarks += counts.overflowMarks;
  tally.lowestLayer = std::min(tally.lowestLayer, counts.lowestLayer);
  tally.highestLayer = std::max(tally.highestLayer, counts.highestLayer);
  whole.pointsBeyondArea += stretch.pointsBeyondArea;
  whole.textHeightsCut += stretch.textHeightsCut;
}

void takeScriptSums(ScriptFormState& state, const ScriptFormState& whole) {
  ScriptTally& tally = state.tally;
  const ScriptTally& counts = whole.tally;
  tally.wires = counts.wires;
  tally.arcs = counts.arcs;
  tally.circles = counts.circles;
  tally.texts = counts.texts;
  tally.polygons = counts.polygons;
  tally.rectangles = counts.rectangles;
  tally.overflowMarks = counts.overflowMarks;
  tally.lowestLayer = counts.lowestLayer;
  tally.highestLayer = counts.highestLayer;
  state.pointsBeyondArea = whole.pointsBeyondArea;
  state.textHeightsCut = whole.textHeightsCut;
}

}  // namespace pentrace
