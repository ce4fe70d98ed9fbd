// A drawing as line segments in millimetres, the common ground on which a plot rendered by
// hp2xx and a script written by pentrace are compared.
#pragma once

#include <string>
#include <vector>

namespace pentrace::drawing {

struct Point {
  double x = 0;
  double y = 0;
};

struct Segment {
  Point a;
  Point b;
};

// A text of the script: where EAGLE places it, how high and at what angle.
struct TextMark {
  std::string text;
  Point origin;
  double size = 0;
  double angle = 0;
};

// One label as hp2xx strokes it: the bounding box of its strokes and, for a label of one line
// of three characters or more, the direction of its line of text and its height across it.
struct LabelBox {
  Point low;
  Point high;
  std::string text;       // as the plot gives it, when known
  double direction = -1;  // degrees, 0 to 180; -1 when not measured
  double height = 0;
  double length = 0;  // along the line, where its direction was measured
};

struct Drawing {
  std::vector<Segment> lines;
  // Filled shapes of a script (POLYGON, RECT) by their outlines; the comparison lays ink
  // inside them (inkLines) so that an area is judged as an area.
  std::vector<std::vector<Point>> areas;
  std::vector<TextMark> texts;
  std::vector<LabelBox> labels;
};

}  // namespace pentrace::drawing
