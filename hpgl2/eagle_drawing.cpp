#include "hpgl2/eagle_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "script/number_forms.h"

namespace pentrace {
namespace {

constexpr Picture kWireOpening("WIRE (#####.###### #####.######)");
constexpr Picture kNextWirePoint(" (#####.###### #####.######)");
constexpr Picture kCommandPoint(" (#####.###### #####.######)");

constexpr double kLengthReach = 999.999;  // what the width and size fields hold

constexpr std::array<std::string_view, 4> kStyleNames = {"Continuous", "LongDash", "ShortDash",
                                                         "DashDot"};
static_assert(kStyleNames.size() == static_cast<size_t>(EagleWireStyle::DashDot) + 1,
              "one name per wire style");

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

// A sheet point in millimetres as the script will hold it, within EAGLE's area.
ScriptPoint placed(EagleScript& script, SheetPoint point) {
  const ScriptPoint p = scaledPoint(script, point.x, point.y);
  return {withinArea(script, p.x), withinArea(script, p.y)};
}

// A coordinate as its field writes it, to the millionth.
double asWritten(float value) { return std::nearbyint(static_cast<double>(value) * 1e6) / 1e6; }

bool sameToEagle(ScriptPoint a, ScriptPoint b) {
  if (surelyApartToEagle(a, b)) return false;
  return samePointToEagle(asWritten(a.x), asWritten(a.y), asWritten(b.x), asWritten(b.y));
}

void appendPlaced(EagleScript& script, const Picture& picture, ScriptPoint p) {
  ScriptWriter& writer = script.writer;
  writer.requireOpen();
  appendPicture(writer.buffer(), picture, {p.x, p.y});
}

// The line end and the next wire point as one copy of their text, the fields filled in
// place (by the writer thread where there is one): the text the line end and the picture
// write. False, with nothing written, where the line end would fill the block (it is flushed
// there) or a value might need the picture.
bool appendWirePointLine(ScriptWriter& writer, ScriptPoint p) {
  static constexpr std::string_view kLine = kNextWirePointLine;
  static constexpr size_t kXAt = 4;
  static constexpr size_t kYAt = kXAt + 13;
  static_assert(kLine.substr(2) == kNextWirePoint.text && kNextWirePoint.wideCoordinatesOnly &&
                kNextWirePoint.fields[0].begin + 2 == kXAt &&
                kNextWirePoint.fields[1].begin + 2 == kYAt);
  static_assert(kYAt - kXAt == BlankPoint::kWideYAfterX);
  writer.requireOpen();
  if (writer.buffer().size() + 2 >= ScriptWriter::kBlockSize) return false;
  return writer.widePointText(kLine, kXAt, p.x, p.y);
}

// Where a pass measures: a shape's points, as written.
void measurePoint(EagleScript& script, ScriptPoint p) {
  if (script.measuring) widen(script.drawn, p.x, p.y);
}

void endLine(EagleScript& script, std::string_view text) {
  script.writer.write(text);
  script.writer.lineEnd();
}

// A length in plotter units as millimetres, never negative, within what a field holds.
float scaledLength(const EagleScript& script, double length) {
  const double mm = std::fabs(length * static_cast<double>(script.xFactor));
  return static_cast<float>(std::isfinite(mm) && mm < kLengthReach ? mm : kLengthReach);
}

// The corners of a polygon that EAGLE keeps apart: none the same as the one before it, and
// none the same as the first after it (there EAGLE would close the polygon). Each is handed
// to corner in turn; the count is returned.
template <class Corner>
size_t eachDistinctCorner(EagleScript& script, const SheetPoint* points, size_t count,
                          Corner&& corner) {
  size_t kept = 0;
  ScriptPoint first{};
  ScriptPoint last{};
  for (size_t i = 0; i < count; ++i) {
    const ScriptPoint p = placed(script, points[i]);
    if (kept > 0 && (sameToEagle(p, last) || sameToEagle(p, first))) continue;
    if (kept == 0) first = p;
    last = p;
    ++kept;
    corner(p);
  }
  return kept;
}

}  // namespace

void openWire(EagleScript& script, SheetPoint first) {
  ++script.tally.wires;
  script.lastPoint = placed(script, first);
  appendPlaced(script, kWireOpening, script.lastPoint);
  if (script.measuring) widenToWireStart(script.drawn, script.lastPoint.x, script.lastPoint.y);
}

void addWirePoint(EagleScript& script, SheetPoint point) {
  const ScriptPoint p = placed(script, point);
  // Two clicks at one point end a wire in EAGLE, and the rest of it would be lost.
  if (sameToEagle(p, script.lastPoint)) return;
  if (!(script.pointsInPlace && appendWirePointLine(script.writer, p))) {
    script.writer.lineEnd();
    appendPlaced(script, kNextWirePoint, p);
  }
  script.lastPoint = p;
  if (script.measuring) widenToWirePoint(script.drawn, p.x, p.y);
}

void writeArc(EagleScript& script, bool counterClockwise, SheetPoint start, SheetPoint opposite,
              SheetPoint end) {
  const ScriptPoint from = placed(script, start);
  const ScriptPoint across = placed(script, opposite);
  const ScriptPoint to = placed(script, end);
  // EAGLE refuses an arc of radius 0, and one of 0 or 360 degrees: one that ends where it
  // starts.
  if (sameToEagle(from, across) || sameToEagle(from, to)) return;
  ++script.tally.arcs;
  script.writer.write(counterClockwise ? "ARC CCW" : "ARC CW");
  appendPlaced(script, kCommandPoint, from);
  appendPlaced(script, kCommandPoint, across);
  appendPlaced(script, kCommandPoint, to);
  endLine(script, ";");
  if (script.measuring)
    widenToArc(script.drawn, counterClockwise, from.x, from.y, across.x, across.y, to.x, to.y);
}

void writeCircle(EagleScript& script, SheetPoint centre, SheetPoint onCircle) {
  const ScriptPoint c = placed(script, centre);
  const ScriptPoint on = placed(script, onCircle);
  if (sameToEagle(c, on)) return;  // a circle of no radius to EAGLE
  ++script.tally.circles;
  script.writer.write("CIRCLE");
  appendPlaced(script, kCommandPoint, c);
  appendPlaced(script, kCommandPoint, on);
  endLine(script, ";");
  if (script.measuring) widenToCircle(script.drawn, c.x, c.y, on.x, on.y);
}

// A polygon corner's line, the fields filled in place (by the writer thread where there is
// one): the text the picture and the line end write. False, with nothing written, where a
// value might need the picture.
bool appendCornerLine(ScriptWriter& writer, ScriptPoint p) {
  static constexpr std::string_view kLine = " (#####.###### #####.######)\r\n";
  static constexpr size_t kXAt = 2;
  static_assert(kLine.substr(0, kLine.size() - 2) == kCommandPoint.text &&
                kCommandPoint.wideCoordinatesOnly && kCommandPoint.fields[0].begin == kXAt &&
                kCommandPoint.fields[1].begin == kXAt + BlankPoint::kWideYAfterX);
  writer.requireOpen();
  return writer.widePointText(kLine, kXAt, p.x, p.y);
}

// Whether the outline, its corners as the script writes them, crosses itself: the corners are
// computed apart, and rounding a thin sliver's corners to the millionth can cross its edges.
template <class Corners>
bool crossesAsWritten(const EagleScript& script, const Corners& corners) {
  if (corners.size() < 4 || corners.size() > kMostCornersCrossChecked) return false;
  if (!script.fastPaths) return outlineCrossesItself(corners);
  thread_local std::vector<CornerBox> boxes;
  return outlineCrossesItselfInBlocks(corners, boxes);
}

void writePolygon(EagleScript& script, const SheetPoint* points, size_t count) {
  // The distinct corners placed once, and as their fields write them, for every step below.
  struct Written {
    double x;
    double y;
  };
  thread_local std::vector<ScriptPoint> kept;
  thread_local std::vector<Written> written;
  kept.clear();
  written.clear();
  // (the points beyond EAGLE's area counted once, as this placing finds them)
  eachDistinctCorner(script, points, count, [&](ScriptPoint p) {
    kept.push_back(p);
    written.push_back({asWritten(p.x), asWritten(p.y)});
  });
  if (kept.size() < 2) return;
  OutlineArea outline;
  for (size_t i = 1; i < written.size(); ++i) {
    outline.addEdge(written[i - 1].x, written[i - 1].y, written[i].x, written[i].y);
  }
  outline.addEdge(written.back().x, written.back().y, written[0].x, written[0].y);
  if (kept.size() == 2 || outline.enclosesNothing() || crossesAsWritten(script, written)) {
    // Corners on one line make no area (those brought to the edge of EAGLE's area among
    // them), and a sliver whose corners cross once rounded to the script's digits is no area
    // EAGLE takes: the outline is drawn as a wire, which inks what the sliver would.
    ++script.tally.wires;
    bool opened = false;
    for (const ScriptPoint& p : kept) {
      if (opened) script.writer.lineEnd();
      appendPlaced(script, opened ? kNextWirePoint : kWireOpening, p);
      measurePoint(script, p);
      script.writer.flushIfFull();
      opened = true;
    }
    endLine(script, ";");
    return;
  }
  ++script.tally.polygons;
  script.writer.write("POLYGON");
  for (const ScriptPoint& p : kept) {
    if (!(script.pointsInPlace && appendCornerLine(script.writer, p))) {
      appendPlaced(script, kCommandPoint, p);
      script.writer.lineEnd();
    }
    measurePoint(script, p);
    script.writer.flushIfFull();
  }
  appendPlaced(script, kCommandPoint, placed(script, points[0]));
  endLine(script, ";");
}

void writeRectangle(EagleScript& script, SheetPoint corner, SheetPoint opposite) {
  const ScriptPoint a = placed(script, corner);
  const ScriptPoint b = placed(script, opposite);
  // A rectangle that EAGLE sees without width or height covers nothing.
  if (sameToEagle(a, {b.x, a.y}) || sameToEagle(a, {a.x, b.y})) return;
  ++script.tally.rectangles;
  script.writer.write("RECT");
  appendPlaced(script, kCommandPoint, a);
  appendPlaced(script, kCommandPoint, b);
  measurePoint(script, a);
  measurePoint(script, b);
  endLine(script, ";");
}

void writeTurnedText(EagleScript& script, std::string_view label, double degrees,
                     SheetPoint corner) {
  ++script.tally.texts;
  std::string text = "TEXT '";
  appendTextCharacters(script, text, label);
  long tenths = std::isfinite(degrees) ? std::lround(degrees * 10) % 3600 : 0;
  if (tenths < 0) tenths += 3600;
  text += "' R";
  text += std::to_string(tenths / 10);
  if (tenths % 10 != 0) {
    text += '.';
    text += static_cast<char>('0' + tenths % 10);
  }
  script.writer.write(text);
  const ScriptPoint at = placed(script, corner);
  appendPlaced(script, kCommandPoint, at);
  measurePoint(script, at);
  endLine(script, ";");
}

void writeTextHeight(EagleScript& script, double height) {
  ScriptWriter& writer = script.writer;
  writer.requireOpen();
  // (a double, so that the largest height is written as EAGLE gives it)
  double size = scaledLength(script, height);
  if (size > kLargestTextHeight) {
    size = kLargestTextHeight;
    ++script.textHeightsCut;
  }
  appendPicture(writer.buffer(), "CHANGE SIZE ###.######;", {size});
  writer.lineEnd();
}

void writeWireWidth(EagleScript& script, double width) {
  ScriptWriter& writer = script.writer;
  writer.requireOpen();
  // Width 0 would fill EAGLE's circles: the thinnest pen draws the thinnest line.
  const float mm = std::clamp(scaledLength(script, width), static_cast<float>(kThinnestLine),
                              static_cast<float>(kWidestWire));
  appendPicture(writer.buffer(), "CHANGE WIDTH ###.######;", {mm});
  writer.lineEnd();
}

void writeWireStyle(EagleScript& script, EagleWireStyle style) {
  script.writer.write("CHANGE STYLE ");
  script.writer.write(kStyleNames[static_cast<size_t>(style)]);
  endLine(script, ";");
}

}  // namespace pentrace
