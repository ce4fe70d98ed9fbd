// The command forms of the HP-GL/2 drawing mode, on the same EagleScript as every other form:
// whole commands, each ended by a semicolon and a line end, except the wire that stays open
// while pen-down moves follow. Points come in as sheet plotter units and are scaled by the
// script's factors; a point beyond EAGLE's area is brought to its edge and counted. Each form
// writes only what EAGLE 4 to 9 read as meant: a point that EAGLE takes as the one before it
// (two clicks there would end the wire or close the polygon) is left out, so is a shape that
// has nothing left to draw; widths are never 0 and texts never higher than EAGLE allows.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "base/eagle_limits.h"
#include "script/coordinate_field.h"
#include "script/eagle_script.h"

namespace pentrace {

// How far from the origin a point may lie, in millimetres: EAGLE 6's reach.
inline constexpr double kEagleAreaReach = kEagleReach;

struct SheetPoint {
  double x = 0;
  double y = 0;
};

// "WIRE (x y)": a wire opened at its first point; each later point gets a line of its own.
void openWire(EagleScript& script, SheetPoint first);
void addWirePoint(EagleScript& script, SheetPoint point);

// A thousandth of a millimetre apart, the fields differ by a thousand of their last places and
// no EAGLE takes the points as one: the common case, decided without rounding.
inline bool surelyApartToEagle(ScriptPoint a, ScriptPoint b) {
  constexpr double kSurelyApart = 1e-3;
  const double dx = static_cast<double>(a.x) - static_cast<double>(b.x);
  const double dy = static_cast<double>(a.y) - static_cast<double>(b.y);
  return std::fabs(dx) > kSurelyApart || std::fabs(dy) > kSurelyApart;
}

// The fast path of addWirePoint for a run of points placed without a shift (pointsInPlace,
// not measuring): a point within EAGLE's area and surely apart from the last one written
// gets its line end and its line, fields filled, at out, just as addWirePoint writes them.
// False, with nothing written, for any other point: addWirePoint then takes it.
inline constexpr std::string_view kNextWirePointLine = "\r\n (#####.###### #####.######)";
inline bool writeWirePointLine(char* out, ScriptPoint p, ScriptPoint last) {
  static_assert(kEagleAreaReach < 9999, "a point within the area fits the wide fields");
  const auto inArea = [](float v) { return v <= kEagleAreaReach && v >= -kEagleAreaReach; };
  // The surely-apart test in singles: a difference that rounds to more than the single nearest
  // a thousandth is more than a thousandth itself, as rounding keeps the order.
  const auto apart = [](float a, float b) { return std::fabs(a - b) > static_cast<float>(1e-3); };
  if (!(inArea(p.x) && inArea(p.y) && (apart(p.x, last.x) || apart(p.y, last.y)))) [[unlikely]]
    return false;
  std::memcpy(out, kNextWirePointLine.data(), kNextWirePointLine.size());
  // (a single within the field's width always has its digits)
  writeWideSingleCoordinate(out + 4, p.x);
  writeWideSingleCoordinate(out + 4 + BlankPoint::kWideYAfterX, p.y);
  return true;
}
// The open wire ends with endWire (script/eagle_script.h), as in every mode.

// "ARC CCW (start) (opposite) (end);": the opposite point fixes the diameter, the end point
// the angle where the arc ends.
void writeArc(EagleScript& script, bool counterClockwise, SheetPoint start, SheetPoint opposite,
              SheetPoint end);
// "CIRCLE (centre) (point);"
void writeCircle(EagleScript& script, SheetPoint centre, SheetPoint onCircle);
// "POLYGON (p1) (p2) ... (p1);": a filled polygon, closed on its first point.
void writePolygon(EagleScript& script, const SheetPoint* points, size_t count);
// "RECT (corner) (corner);": a filled rectangle.
void writeRectangle(EagleScript& script, SheetPoint corner, SheetPoint opposite);
// "TEXT 'label' R<angle> (x y);" at the lower-left corner of the text, the angle in degrees
// counter-clockwise, to a tenth.
void writeTurnedText(EagleScript& script, std::string_view label, double degrees,
                     SheetPoint corner);
// "CHANGE SIZE h;" and "CHANGE WIDTH w;" for a length in plotter units: a height above
// EAGLE's largest is set to it and counted, a width is at least the thinnest line and at most
// EAGLE's widest wire.
void writeTextHeight(EagleScript& script, double height);
void writeWireWidth(EagleScript& script, double width);
// "CHANGE STYLE Continuous;" and the other wire styles EAGLE knows.
enum class EagleWireStyle { Continuous, LongDash, ShortDash, DashDot };
void writeWireStyle(EagleScript& script, EagleWireStyle style);

}  // namespace pentrace
