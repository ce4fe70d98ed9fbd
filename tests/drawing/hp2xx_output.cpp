#include "drawing/hp2xx_output.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace pentrace::drawing {

std::optional<Point> coordinateOrigin(const std::string& report) {
  std::size_t at = report.find("Coordinate range: (");
  if (at == std::string::npos) return std::nullopt;
  Point corner;
  if (std::sscanf(report.c_str() + at, "Coordinate range: (%lf, %lf)", &corner.x, &corner.y) != 2) {
    return std::nullopt;
  }
  return corner;
}

Hp2xxDrawing readHp2xxOutput(const std::string& output, Point origin, int labelPen) {
  Hp2xxDrawing result;
  Point current;
  int pen = 1;
  bool inLabel = false;
  auto toMm = [&](double x, double y) {
    return Point{(x + origin.x) / kPlotterUnitsPerMm, (y + origin.y) / kPlotterUnitsPerMm};
  };
  std::size_t at = 0;
  while (at < output.size()) {
    std::size_t end = output.find(';', at);
    if (end == std::string::npos) end = output.size();
    std::string instruction = output.substr(at, end - at);
    at = end + 1;
    if (instruction.size() < 2) continue;
    std::string name = instruction.substr(0, 2);
    const char* parameters = instruction.c_str() + 2;
    if (name == "SP") {
      pen = std::atoi(parameters);
      bool labelling = labelPen != 0 && pen == labelPen;
      if (labelling && !inLabel) result.drawing.labels.push_back({{1e300, 1e300}, {-1e300, -1e300}});
      inLabel = labelling;
      continue;
    }
    if (name != "PU" && name != "PD") continue;
    double x = 0;
    double y = 0;
    if (std::sscanf(parameters, "%lf,%lf", &x, &y) != 2) continue;
    if (!std::isfinite(x) || !std::isfinite(y)) {
      result.sound = false;
      continue;
    }
    Point next = toMm(x, y);
    if (name == "PD") {
      result.pens.insert(pen);
      Segment segment{current, next};
      if (inLabel) {
        result.labelStrokes.push_back(segment);
        LabelBox& box = result.drawing.labels.back();
        for (Point p : {current, next}) {
          box.low = {std::min(box.low.x, p.x), std::min(box.low.y, p.y)};
          box.high = {std::max(box.high.x, p.x), std::max(box.high.y, p.y)};
        }
      } else {
        result.drawing.lines.push_back(segment);
      }
    }
    current = next;
  }
  // A label without strokes (blanks only) has no place to compare.
  std::erase_if(result.drawing.labels, [](const LabelBox& box) { return box.low.x > box.high.x; });
  return result;
}

}  // namespace pentrace::drawing
