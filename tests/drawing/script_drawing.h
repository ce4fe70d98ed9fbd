// The geometry of an EAGLE script as pentrace writes it, in millimetres: WIRE polylines, ARC
// (start, opposite point, end direction), CIRCLE (centre, point on the circle), POLYGON and
// RECT outlines, TEXT places with the size of the last CHANGE SIZE. Arcs and circles are
// flattened into chords that stay within a micrometre of the curve. Commands may be
// abbreviated, as EAGLE allows; a command word inside a drawing command starts a new command.
// LAYER, SET, GRID, WINDOW and CHANGE draw nothing; any other command is skipped and counted.
#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "drawing/drawing.h"

namespace pentrace::drawing {

struct ScriptDrawing {
  Drawing drawing;
  std::map<std::string, std::size_t> commands;  // every command read, by its full name
  std::map<std::string, std::size_t> unknown;   // skipped commands, by the word as written
  std::size_t overflowMarks = 0;                // coordinates written with a '%' mark
};

ScriptDrawing readScript(const std::string& script);

// The chords of an arc around `centre` from angle `start` over `sweep` (radians, positive
// counterclockwise).
void appendArc(std::vector<Segment>& out, Point centre, double radius, double start, double sweep);

}  // namespace pentrace::drawing
