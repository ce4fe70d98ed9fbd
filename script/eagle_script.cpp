// The command forms, each written through the writer exactly as the converter has always
// written it: where its line ends and where the buffer may be flushed.
#include "script/eagle_script.h"

#include <array>
#include <iterator>

#include "script/number_forms.h"

namespace pentrace {
namespace {

constexpr double kTextSize = 8.75;

constexpr const Picture& kPoint = kWirePoint;
constexpr Picture kTickPicture("WIRE (####.###### ####.######) (####.###### ####.######)");
constexpr Picture kCircleCentre("CiRcLe (####.###### ####.######)");
constexpr Picture kCirclePoint("(####.###### ####.######);");
constexpr Picture kArcPoint("(####.###### ####.######) ");
constexpr Picture kArcEnd("(####.###### ####.######);");
constexpr Picture kWireAfterArc("WIRE  (####.###### ####.######)");

// The spellings of a quarter turn by its start, counter-clockwise and clockwise.
struct ArcWords {
  QuarterTurnStart start;
  std::string_view counterClockwise;
  std::string_view clockwise;
};
constexpr ArcWords kQuarterTurnWords[] = {
    {QuarterTurnStart::Below, "aRc ccw ", "aRc cw "},
    {QuarterTurnStart::Above, "ARc ccw ", "ARc cw "},
    {QuarterTurnStart::Left, "arc Ccw ", "arc Cw "},
    {QuarterTurnStart::Right, "arc cCw ", "arc cW "},
    {QuarterTurnStart::BelowRight, "arC ccw ", "arC cw "},
    {QuarterTurnStart::AboveLeft, "arc ccW ", "arc cw "},
    {QuarterTurnStart::Diagonal, "aRC CCW ", "aRC CW "},
};
static_assert(std::size(kQuarterTurnWords) == 7, "one spelling per start of a quarter turn");

constexpr bool wordsInOrder() {
  for (size_t i = 0; i < std::size(kQuarterTurnWords); ++i) {
    if (static_cast<size_t>(kQuarterTurnWords[i].start) != i) return false;
  }
  return true;
}
static_assert(wordsInOrder(), "the spellings stand in the order of the starts");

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
  widenToPoint(script.drawn, p.x, p.y);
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

}  // namespace

float scaledPenWidth(const EagleScript& script) {
  return static_cast<float>(static_cast<double>(script.penWidth) * script.xFactor);
}

void chooseEagleVersion(EagleScript& script, float version) {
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

void takeYFactorFromX(EagleScript& script, double aspectRatio) {
  script.yFactor = static_cast<float>(static_cast<double>(script.xFactor) * aspectRatio);
}

void writeWirePointByPicture(EagleScript& script, const Picture& picture, ScriptPoint p) {
  ScriptWriter& writer = script.writer;
  writer.requireOpen();
  DrawnExtent& drawn = script.drawn;
  if (script.shifted) {
    p = shiftedPoint(script, p);
  } else if (script.measuring && drawn.wireOpened) {
    widenToWireStart(drawn, p.x, p.y);
    drawn.wireOpened = false;
  } else if (script.measuring) {
    widenToWirePoint(drawn, p.x, p.y);
  }
  appendCountedPicture(script, writer.buffer(), picture, {p.x, p.y});
  writer.lineEnd();
}

void openRelativeWire(EagleScript& script) {
  script.writer.write("; WIrE ");
  script.tally.wireAwaitsFirstPoint = true;
  script.drawn.wireOpened = true;
}
void openPenDownWire(EagleScript& script) {
  script.writer.write(";    WiRE ");
  script.tally.wireAwaitsFirstPoint = true;
  script.drawn.wireOpened = true;
}

void endWire(EagleScript& script) { script.writer.line(";"); }
void endCommand(EagleScript& script) { script.writer.line(" ;"); }

TextInProgress::TextInProgress(EagleScript& script)
    : script_(script), start_(script.writer.position()) {
  script.writer.write("TExT '");
}

TextInProgress::~TextInProgress() {
  if (!finished_) script_.writer.cutBackTo(start_);
}

void TextInProgress::add(std::string_view piece) {
  ScriptWriter& writer = script_.writer;
  writer.requireOpen();
  appendTextCharacters(script_, writer.buffer(), piece);
  writer.flushIfFull();
}

void TextInProgress::finish(double x, double y) {
  ScriptWriter& writer = script_.writer;
  writer.requireOpen();
  std::string& out = writer.buffer();
  out.append("' ");
  measurePoint(script_, x, y);
  const ScriptPoint p = scaledPoint(script_, x, y);
  appendCountedPicture(script_, out, kPoint, {p.x, p.y});
  writer.lineEnd();
  finished_ = true;
  ++script_.tally.texts;
}

void writeTextSize(EagleScript& script, float height) {
  float size = static_cast<float>(static_cast<double>(height) * kTextSize * script.yFactor);
  script.writer.requireOpen();
  appendCountedPicture(script, script.writer.buffer(), "Chang  Size #####.######", {size});
  script.writer.lineEnd();
}

void noteLayer(ScriptTally& tally, int layer) {
  if (layer < tally.lowestLayer) tally.lowestLayer = layer;
  if (layer > tally.highestLayer) tally.highestLayer = layer;
}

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

void writeScaledPenWidth(EagleScript& script) {
  ScriptWriter& writer = script.writer;
  writer.requireOpen();
  appendCountedPicture(script, writer.buffer(), "CHANGE WIDTH ####.###### ;",
                       {scaledPenWidth(script)});
  writer.lineEnd();
}

void writeWidthAsRead(EagleScript& script, std::string_view shown) {
  ScriptWriter& writer = script.writer;
  writer.write(";change width ");
  writer.write(shown);
  writer.line(";");
}

void writeTick(EagleScript& script, double x1, double y1, double x2, double y2) {
  ++script.tally.wires;
  ScriptWriter& writer = script.writer;
  writer.line(" ;");
  writer.requireOpen();
  measurePoint(script, x1, y1);
  measurePoint(script, x2, y2);
  const ScriptPoint from = scaledPoint(script, x1, y1);
  const ScriptPoint to = scaledPoint(script, x2, y2);
  appendCountedPicture(script, writer.buffer(), kTickPicture, {from.x, from.y, to.x, to.y});
  writer.flushIfFull();
}

void writeCircle(EagleScript& script, double cx, double cy, double px, double py) {
  ++script.tally.circles;
  measureCircle(script, cx, cy, px, py);
  writePoint(script, kCircleCentre, cx, cy);
  writePoint(script, kCirclePoint, px, py);
  script.writer.lineEnd();
}

void writeFullTurn(EagleScript& script, double cx, double cy, double sx, double sy) {
  ++script.tally.circles;
  measureCircle(script, cx, cy, sx, sy);
  writePoint(script, "CirCle (####.###### ####.######)", cx, cy);
  script.writer.lineEnd();
  writePoint(script, kPoint, sx, sy);
  script.writer.lineEnd();
}

void writeHalfTurn(EagleScript& script, bool counterClockwise, double sx, double sy, double ox,
                   double oy) {
  ++script.tally.arcs;
  measureArc(script, counterClockwise, sx, sy, ox, oy, ox, oy);
  measureWireStart(script, ox, oy);
  ScriptWriter& writer = script.writer;
  writer.write(counterClockwise ? "ARC CCW " : "ARC CW ");
  writePoint(script, kPoint, sx, sy);
  writePoint(script, kPoint, ox, oy);
  writePoint(script, kPoint, ox, oy);
  writer.line(" ;");
  writer.write("WIRE ");
  writePoint(script, kPoint, ox, oy);  // the wire stays open for the moves that follow
  script.tally.wireAwaitsFirstPoint = false;
}

void writeQuarterTurn(EagleScript& script, QuarterTurnStart start, bool counterClockwise, double sx,
                      double sy, double ox, double oy, double tx, double ty) {
  ++script.tally.arcs;
  measureArc(script, counterClockwise, sx, sy, ox, oy, tx, ty);
  const ArcWords& words = kQuarterTurnWords[static_cast<size_t>(start)];
  ScriptWriter& writer = script.writer;
  writer.write(counterClockwise ? words.counterClockwise : words.clockwise);
  writePoint(script, kPoint, sx, sy);
  writePoint(script, kPoint, ox, oy);
  writePoint(script, kPoint, tx, ty);
  writer.line(" ;");
  writer.write("WIRE ");  // open, with no first point: the next move gives it
  script.tally.wireAwaitsFirstPoint = true;
  script.drawn.wireOpened = true;
}

void writeArcByAngle(EagleScript& script, bool counterClockwise, double sx, double sy, double ox,
                     double oy, double ex, double ey) {
  ++script.tally.arcs;
  measureArc(script, counterClockwise, sx, sy, ox, oy, ex, ey);
  measureWireStart(script, ex, ey);
  ScriptWriter& writer = script.writer;
  writer.write(counterClockwise ? "ARC ccw " : "ARC cw ");
  writePoint(script, kArcPoint, sx, sy);
  writePoint(script, kArcPoint, ox, oy);
  writePoint(script, kArcEnd, ex, ey);
  writer.lineEnd();
  // Left open: the pen moves that follow add their points to this wire.
  writePoint(script, kWireAfterArc, ex, ey);
  script.tally.wireAwaitsFirstPoint = false;
  writer.lineEnd();
}

}  // namespace pentrace
