// hp2xx's true-size HP-GL output (`hp2xx -t -m hpgl`, fills drawn): SP, PA, PU and PD with
// coordinates in plotter units (1/40 mm), shifted so that the lower left corner of the drawing's
// extent is at the origin. hp2xx prints that corner in its report ("Coordinate range: (x, y) ...").
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "drawing/drawing.h"

namespace pentrace::drawing {

inline constexpr double kPlotterUnitsPerMm = 40;

struct Hp2xxDrawing {
  Drawing drawing;  // lines (pens other than the label pen) and label boxes, in mm
  std::vector<Segment> labelStrokes;
  std::set<int> pens;  // pens that drew
  bool sound = true;   // false when a coordinate is not a number
};

// The lower left corner of the extent from hp2xx's report, in plotter units.
std::optional<Point> coordinateOrigin(const std::string& report);

// labelPen 0: every stroke is a line. With the texts of
// the plot's labels, in order, each label takes its text, when hp2xx drew as many labels as there
// are texts.
Hp2xxDrawing readHp2xxOutput(const std::string& output, Point origin, int labelPen,
                             const std::vector<std::string>& labelTexts = {});

}  // namespace pentrace::drawing
