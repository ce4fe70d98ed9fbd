// The command forms of the HP-GL/2 drawing mode, on the same EagleScript as every other form:
// whole commands, each ended by a semicolon and a line end, except the wire that stays open
// while pen-down moves follow. Points come in as sheet plotter units and are scaled by the
// script's factors; a point beyond EAGLE's area is brought to its edge and counted, so that
// no coordinate field overflows.
#pragma once

#include <cstddef>
#include <string_view>

#include "script/eagle_script.h"

namespace pentrace {

// How far from the origin a point may lie, in millimetres: what the coordinate fields hold
// with their sign (EAGLE's own coordinates, in tenths of a micrometre, reach 214 metres).
inline constexpr double kEagleAreaReach = 9999.999;

struct SheetPoint {
  double x = 0;
  double y = 0;
};

// "WIRE (x y)": a wire opened at its first point; each later point gets a line of its own.
void openWire(EagleScript& script, SheetPoint first);
void addWirePoint(EagleScript& script, SheetPoint point);
// ";": the open wire ends.
void closeWire(EagleScript& script);

// "ARC CCW (start) (opposite) (end);": the opposite point fixes the diameter, the end point
// the angle where the arc ends.
void writeArc(EagleScript& script, bool counterClockwise, SheetPoint start, SheetPoint opposite,
              SheetPoint end);
// "CIRCLE (centre) (point);"
void writeCircleAt(EagleScript& script, SheetPoint centre, SheetPoint onCircle);
// "POLYGON (p1) (p2) ... (p1);": a filled polygon, closed on its first point.
void writePolygon(EagleScript& script, const SheetPoint* points, size_t count);
// "RECT (corner) (corner);": a filled rectangle.
void writeRectangle(EagleScript& script, SheetPoint corner, SheetPoint opposite);
// "TEXT 'label' R<angle> (x y);" at the lower-left corner of the text, the angle in degrees
// counter-clockwise, to a tenth.
void writeTurnedText(EagleScript& script, std::string_view label, double degrees,
                     SheetPoint corner);
// "CHANGE SIZE h;" and "CHANGE WIDTH w;" for a length in plotter units.
void writeTextHeight(EagleScript& script, double height);
void writeWireWidth(EagleScript& script, double width);
// "CHANGE STYLE Continuous;" and the other wire styles EAGLE knows.
enum class EagleWireStyle { Continuous, LongDash, ShortDash, DashDot };
void writeWireStyle(EagleScript& script, EagleWireStyle style);

}  // namespace pentrace
