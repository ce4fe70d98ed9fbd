/*
 * Writes shapes given in plotter units as EAGLE script commands. Each point takes one path:
 * scaled, held within the area, put into fixed-width fields and handed back as written, so that a
 * measuring pass widens the extent by the very coordinates the script holds. A wire is spread over
 * calls, opened, continued and closed in that order; the other shapes write their whole command in
 * one call.
 */
#include "script/eagle_drawing.h"

#include <array>
#include <cmath>
#include <iterator>
#include <string>

#include "script/number_forms.h"

namespace pentrace {
namespace {

constexpr Picture kWireOpening("WIRE (#####.###### #####.######)");
constexpr Picture kNextWirePoint(" (#####.###### #####.######)");
constexpr Picture kCommandPoint(" (#####.###### #####.######)");

// The pictures of both commands have three integer positions, so a longer length would not fit its
// field.
constexpr double kLengthReach = 999.999;  // what the width and size fields hold

// Indexed by the enumerator's value in writeWireStyle, so the order must follow EagleWireStyle;
// the assertion checks the count alone.
constexpr std::array<std::string_view, 4> kStyleNames = {"Continuous", "LongDash", "ShortDash",
                                                         "DashDot"};
static_assert(kStyleNames.size() == static_cast<size_t>(EagleWireStyle::DashDot) + 1,
              "one name per wire style");

// Both tests are negated so that a NaN, which fails every comparison, is caught by the first and
// becomes the positive limit. The counter goes up per coordinate: a point outside in x and y adds
// two.
float withinArea(EagleScript& script, float value) {
  if (!(value <= kEagleAreaReach)) {
    ++script.pointsBeyondArea;
    return static_cast<float>(kEagleAreaReach);
  }
  if (!(value >= -kEagleAreaReach)) {
    ++script.pointsBeyondArea;
    return static_cast<float>(-kEagleAreaReach);
  }
  return value;
}

// The point as written, for the measure of the drawing.
ScriptPoint appendPoint(EagleScript& script, const Picture& picture, SheetPoint point) {
  ScriptWriter& writer = script.writer;
  // The picture goes straight into the writer's buffer, not through write(), so the check comes
  // first.
  writer.requireOpen();
  const ScriptPoint p = scaledPoint(script, point.x, point.y);
  const ScriptPoint written{withinArea(script, p.x), withinArea(script, p.y)};
  appendPicture(writer.buffer(), picture, {written.x, written.y});
  return written;
}

// Where a pass measures: a shape's points, as written.
void measurePoint(EagleScript& script, ScriptPoint p) {
  if (script.measuring) widenToPoint(script.drawn, p.x, p.y);
}

void endLine(EagleScript& script, std::string_view text) {
  script.writer.write(text);
  script.writer.lineEnd();
}

// A length in plotter units as millimetres, never negative, within what a field holds.
float scaledLength(const EagleScript& script, double length) {
  const double mm = std::fabs(length * static_cast<double>(script.xFactor));
  // A NaN or infinite product takes the limit too, as does anything from 999.999 up.
  return static_cast<float>(std::isfinite(mm) && mm < kLengthReach ? mm : kLengthReach);
}

}  // namespace

// The line is left open after the first point: addWirePoint ends it before writing the next one,
// and closeWire puts the semicolon behind the last.
void openWire(EagleScript& script, SheetPoint first) {
  ++script.tally.wires;
  const ScriptPoint p = appendPoint(script, kWireOpening, first);
  if (script.measuring) widenToWireStart(script.drawn, p.x, p.y);
}

void addWirePoint(EagleScript& script, SheetPoint point) {
  script.writer.lineEnd();
  const ScriptPoint p = appendPoint(script, kNextWirePoint, point);
  if (script.measuring) widenToWirePoint(script.drawn, p.x, p.y);
}

void closeWire(EagleScript& script) { endLine(script, ";"); }

void writeArc(EagleScript& script, bool counterClockwise, SheetPoint start, SheetPoint opposite,
              SheetPoint end) {
  ++script.tally.arcs;
  script.writer.write(counterClockwise ? "ARC CCW" : "ARC CW");
  const ScriptPoint s = appendPoint(script, kCommandPoint, start);
  const ScriptPoint o = appendPoint(script, kCommandPoint, opposite);
  const ScriptPoint e = appendPoint(script, kCommandPoint, end);
  endLine(script, ";");
  if (script.measuring) widenToArc(script.drawn, counterClockwise, s.x, s.y, o.x, o.y, e.x, e.y);
}

void writeCircleAt(EagleScript& script, SheetPoint centre, SheetPoint onCircle) {
  ++script.tally.circles;
  script.writer.write("CIRCLE");
  const ScriptPoint c = appendPoint(script, kCommandPoint, centre);
  const ScriptPoint p = appendPoint(script, kCommandPoint, onCircle);
  endLine(script, ";");
  if (script.measuring) widenToCircle(script.drawn, c.x, c.y, p.x, p.y);
}

// The first point is written again at the end to close the outline, so a triangle takes four
// points; the repeat is not measured, being in the extent already. No points at all write and
// count nothing.
void writePolygon(EagleScript& script, const SheetPoint* points, size_t count) {
  if (count == 0) return;
  ++script.tally.polygons;
  script.writer.write("POLYGON");
  for (size_t i = 0; i < count; ++i) {
    measurePoint(script, appendPoint(script, kCommandPoint, points[i]));
    script.writer.lineEnd();
    script.writer.flushIfFull();
  }
  appendPoint(script, kCommandPoint, points[0]);
  endLine(script, ";");
}

void writeRectangle(EagleScript& script, SheetPoint corner, SheetPoint opposite) {
  ++script.tally.rectangles;
  script.writer.write("RECT");
  measurePoint(script, appendPoint(script, kCommandPoint, corner));
  measurePoint(script, appendPoint(script, kCommandPoint, opposite));
  endLine(script, ";");
}

void writeTurnedText(EagleScript& script, std::string_view label, double degrees,
                     SheetPoint corner) {
  ++script.tally.texts;
  std::string text = "TEXT '";
  // An apostrophe would end the quoted text early; doubled, it stands for itself.
  for (char c : label) {
    text.push_back(c);
    if (c == '\'') text.push_back('\'');
  }
  // The angle is rounded to tenths and brought into 0 to 3599: -90 gives -900, then 2700, written
  // R270; 45.25 gives 453, written R45.3; 359.96 rounds to 3600 and wraps to R0. An angle that is
  // not finite counts as 0.
  long tenths = std::isfinite(degrees) ? std::lround(degrees * 10) % 3600 : 0;
  if (tenths < 0) tenths += 3600;
  text += "' R";
  text += std::to_string(tenths / 10);
  if (tenths % 10 != 0) {
    text += '.';
    text += static_cast<char>('0' + tenths % 10);
  }
  script.writer.write(text);
  measurePoint(script, appendPoint(script, kCommandPoint, corner));
  endLine(script, ";");
}

void writeTextHeight(EagleScript& script, double height) {
  ScriptWriter& writer = script.writer;
  writer.requireOpen();
  appendPicture(writer.buffer(), "CHANGE SIZE ###.######;", {scaledLength(script, height)});
  writer.lineEnd();
}

void writeWireWidth(EagleScript& script, double width) {
  ScriptWriter& writer = script.writer;
  writer.requireOpen();
  appendPicture(writer.buffer(), "CHANGE WIDTH ###.######;", {scaledLength(script, width)});
  writer.lineEnd();
}

void writeWireStyle(EagleScript& script, EagleWireStyle style) {
  script.writer.write("CHANGE STYLE ");
  script.writer.write(kStyleNames[static_cast<size_t>(style)]);
  endLine(script, ";");
}

}  // namespace pentrace
