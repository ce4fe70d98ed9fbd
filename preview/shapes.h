// What the script reader hands on: the shapes EAGLE would draw, in millimetres, y upwards.
// A sink gets one call per shape or path piece, never per byte.
#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

#include "base/single.h"

namespace pentrace {

struct Point {
  double x = 0;
  double y = 0;

  // Bit for bit, as the states that hold points compare: a -0 or a NaN is itself only.
  bool operator==(const Point& other) const {
    return std::bit_cast<uint64_t>(x) == std::bit_cast<uint64_t>(other.x) &&
           std::bit_cast<uint64_t>(y) == std::bit_cast<uint64_t>(other.y);
  }
};

enum class WireStyle : uint8_t { Continuous, LongDash, ShortDash, DashDot };

// How a shape is drawn: its layer, the wire width (0 for the thinnest line), its dashes.
struct Pen {
  int layer = 1;
  Double width{0.0};
  WireStyle style = WireStyle::Continuous;
  bool flatEnds = false;
  bool hatched = false;  // polygons poured as a hatch, not solid

  bool operator==(const Pen&) const = default;
};

// A piece of a circle from start to end about centre; sweep in degrees, positive
// counterclockwise, never 0 and less than 360 in magnitude.
struct ArcPiece {
  Point start;
  Point end;
  Point centre;
  double radius = 0;
  double startDegrees = 0;
  double sweepDegrees = 0;
};

// A text at its origin (the lower left corner of the unrotated, unmirrored text): raw bytes
// of the script, EAGLE's size (character height), ratio (stroke, % of the size), rotation.
struct TextShape {
  Point origin;
  std::string_view bytes;
  double size = 0;
  double ratio = 0;
  double degrees = 0;
  bool mirrored = false;
};

class ShapeSink {
 public:
  virtual ~ShapeSink() = default;
  // A path: beginPath, any number of lineTo and arcTo, endPath. A filled path is an area
  // (polygon, rectangle), closed by endPath; the others are wires and arcs.
  virtual void beginPath(const Pen& pen, Point start, bool filled) = 0;
  virtual void lineTo(Point to) = 0;
  virtual void arcTo(const ArcPiece& arc) = 0;
  virtual void endPath() = 0;
  // A circle of the pen's width; width 0 fills it, as EAGLE does.
  virtual void circle(const Pen& pen, Point centre, double radius) = 0;
  virtual void text(const Pen& pen, const TextShape& text) = 0;
  // LAYER gave a layer its name; later shapes on it are drawn under that name.
  virtual void layerNamed(int /*layer*/, std::string_view /*name*/) {}
};

}  // namespace pentrace
