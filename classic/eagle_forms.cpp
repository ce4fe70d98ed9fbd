// The classic conversion's command forms.
#include "classic/eagle_forms.h"

#include <array>
#include <iterator>

#include "script/number_forms.h"

namespace pentrace {
namespace {

constexpr double kTextSize = 8.75;

constexpr const Picture& kPoint = kWirePoint;
constexpr Picture kTickPicture("WIRE (####.###### ####.######) (####.###### ####.######)");
constexpr Picture kArcPoint("(####.###### ####.######) ");
constexpr Picture kArcEnd("(####.###### ####.######);");
constexpr Picture kWireAfterArc("WIRE  (####.###### ####.######)");

// The spellings of a quarter turn by its start, counter-clockwise and clockwise.
struct ArcWords {
  QuarterTurnStart start;
  std::string_view counterClockwise;
  std::string_view clockwise;
};
// writeQuarterTurn indexes this table by the value of the start, so the rows must follow the order
// of QuarterTurnStart.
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

// Evaluated at compile time: a row or enumerator moved on its own stops the build instead of
// giving an arc another start's spelling.
constexpr bool wordsInOrder() {
  for (size_t i = 0; i < std::size(kQuarterTurnWords); ++i) {
    if (static_cast<size_t>(kQuarterTurnWords[i].start) != i) return false;
  }
  return true;
}
static_assert(wordsInOrder(), "the spellings stand in the order of the starts");

}  // namespace

// Computed once from the X factor as it stands, so it must be called again after that changes. The
// product is formed in double and rounded once: an X factor of 0.5 and a ratio of 1.5 give 0.75.
void takeYFactorFromX(EagleScript& script, double aspectRatio) {
  script.yFactor = static_cast<float>(static_cast<double>(script.xFactor) * aspectRatio);
}

// The point arrives from writeWirePoint with its factors already applied, so only the shift can
// still be added here.
void writeWirePointByPicture(EagleScript& script, const Picture& picture, ScriptPoint p) {
  ScriptWriter& writer = script.writer;
  writer.requireOpen();
  DrawnExtent& drawn = script.drawn;
  if (script.shifted) {
    p = shiftedPoint(script, p);
  } else if (script.measuring && drawn.wireOpened) {
    // The first point after an opening is noted as the wire's start. Clearing the flag sends the
    // next point to widenToWirePoint.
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
  // Makes countWire pass over the next point, since one point draws nothing yet: an opening
  // followed by three relative points adds two wires.
  script.tally.wireAwaitsFirstPoint = true;
  script.drawn.wireOpened = true;
}
void openPenDownWire(EagleScript& script) {
  script.writer.write(";    WiRE ");
  script.tally.wireAwaitsFirstPoint = true;
  script.drawn.wireOpened = true;
}

void endCommand(EagleScript& script) { script.writer.line(" ;"); }

// The position is taken before the opening word is written, so cutting back to it removes that
// word along with the label's characters.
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
  // The characters go straight into the writer's buffer, so the check for an open writer comes
  // before and the flush has to be asked for afterwards.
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
  // Set only once the whole line is written: if anything before this throws, the destructor still
  // takes the text back and it is not counted.
  finished_ = true;
  ++script_.tally.texts;
}

void writeTextSize(EagleScript& script, float height) {
  // With a Y factor of 1, a height of 2 gives a size of 17.5.
  float size = static_cast<float>(static_cast<double>(height) * kTextSize * script.yFactor);
  script.writer.requireOpen();
  appendCountedPicture(script, script.writer.buffer(), "Chang  Size #####.######", {size});
  script.writer.lineEnd();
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

// The leading " ;" closes whatever command is open. Both ends are written at once, so the wire is
// counted directly and not through countWire. The line gets no end here, which leaves the wire
// open.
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

// The circle is given by its centre and a point on its circumference. Neither line closes the
// command; the wire openings begin with a semicolon of their own.
void writeFullTurn(EagleScript& script, double cx, double cy, double sx, double sy) {
  ++script.tally.circles;
  measureCircle(script, cx, cy, sx, sy);
  writePoint(script, "CirCle (####.###### ####.######)", cx, cy);
  script.writer.lineEnd();
  writePoint(script, kPoint, sx, sy);
  script.writer.lineEnd();
}

// EAGLE's ARC takes a start, the point opposite it on the circle, and an end. After half a turn
// the end is that opposite point, so it is written twice: from (0, 0) with (10, 0) opposite, the
// arc also ends at (10, 0).
void writeHalfTurn(EagleScript& script, bool counterClockwise, double sx, double sy, double ox,
                   double oy) {
  ++script.tally.arcs;
  measureArc(script, counterClockwise, sx, sy, ox, oy, ox, oy);
  // The arc's end is also the first point of the wire opened below, so it is measured as that
  // wire's start here.
  measureWireStart(script, ox, oy);
  ScriptWriter& writer = script.writer;
  writer.write(counterClockwise ? "ARC CCW " : "ARC CW ");
  writePoint(script, kPoint, sx, sy);
  writePoint(script, kPoint, ox, oy);
  writePoint(script, kPoint, ox, oy);
  writer.line(" ;");
  writer.write("WIRE ");
  writePoint(script, kPoint, ox, oy);  // the wire stays open for the moves that follow
  // The wire already has its first point, so the next point completes a segment and is counted.
  script.tally.wireAwaitsFirstPoint = false;
}

// The points are the start, the one opposite it, and the end of the turn. About a centre of (0,
// 0), a counter-clockwise turn starting Below runs from (0, -1), with (0, 1) opposite, to (1, 0).
void writeQuarterTurn(EagleScript& script, QuarterTurnStart start, bool counterClockwise, double sx,
                      double sy, double ox, double oy, double tx, double ty) {
  ++script.tally.arcs;
  measureArc(script, counterClockwise, sx, sy, ox, oy, tx, ty);
  // The cast is a valid index because the assertions above tie the table's length and order to the
  // enumeration.
  const ArcWords& words = kQuarterTurnWords[static_cast<size_t>(start)];
  ScriptWriter& writer = script.writer;
  writer.write(counterClockwise ? words.counterClockwise : words.clockwise);
  writePoint(script, kPoint, sx, sy);
  writePoint(script, kPoint, ox, oy);
  writePoint(script, kPoint, tx, ty);
  writer.line(" ;");
  writer.write("WIRE ");  // open, with no first point: the next move gives it
  script.tally.wireAwaitsFirstPoint = true;
  // Unlike after a half turn, no start has been measured for this wire, so the flag leaves that to
  // the next point.
  script.drawn.wireOpened = true;
}

// For a sweep with any end point: the end is passed separately from the point opposite the start.
// The arc's closing semicolon is part of kArcEnd, so no " ;" line follows it.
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
  // The wire's first point was just written and its start measured above, so the next point counts
  // as a wire and wireOpened is not set.
  script.tally.wireAwaitsFirstPoint = false;
  writer.lineEnd();
}

}  // namespace pentrace
