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

namespace {

// The direction of a label's line of text: the axis across which the strokes are narrowest,
// where they are at least twice as long along it; the label's height is that extent.
void measureShape(LabelBox& box, const std::vector<Point>& points) {
  if (points.empty()) return;
  double mx = 0;
  double my = 0;
  for (Point p : points) {
    mx += p.x;
    my += p.y;
  }
  mx /= double(points.size());
  my /= double(points.size());
  constexpr double kDegree = 3.14159265358979323846 / 180;
  double best = 1e300;
  double bestAxis = 0;
  for (int step = 0; step < 360; ++step) {
    double axis = step * 0.5 * kDegree;
    double low = 1e300;
    double high = -1e300;
    for (Point p : points) {
      double across = -(p.x - mx) * std::sin(axis) + (p.y - my) * std::cos(axis);
      low = std::min(low, across);
      high = std::max(high, across);
    }
    if (high - low < best) {
      best = high - low;
      bestAxis = axis;
    }
  }
  // Tall characters (a large SR height) can make a short line higher than long: then the
  // narrowest axis is not the line's, and the label is judged by its place only.
  double along = 0;
  {
    double low = 1e300;
    double high = -1e300;
    for (Point p : points) {
      double u = (p.x - mx) * std::cos(bestAxis) + (p.y - my) * std::sin(bestAxis);
      low = std::min(low, u);
      high = std::max(high, u);
    }
    along = high - low;
  }
  if (along < 2 * best) return;
  box.direction = std::fmod(bestAxis / kDegree + 360, 180);
  box.height = best;
  box.length = along;
}

// A line of three characters or more: long enough for its direction to show.
bool measurable(const std::string& text) {
  std::size_t characters = 0;
  for (char c : text) {
    if (static_cast<unsigned char>(c) < ' ') return false;
    if (c != ' ') ++characters;
  }
  return characters >= 3;
}

}  // namespace

Hp2xxDrawing readHp2xxOutput(const std::string& output, Point origin, int labelPen,
                             const std::vector<std::string>& labelTexts) {
  Hp2xxDrawing result;
  Point current;
  int pen = 1;
  bool inLabel = false;
  std::vector<std::vector<Point>> labelPoints;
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
      if (labelling && !inLabel) {
        LabelBox box;
        box.low = {1e300, 1e300};
        box.high = {-1e300, -1e300};
        result.drawing.labels.push_back(box);
        labelPoints.emplace_back();
      }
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
        labelPoints.back().push_back(current);
        labelPoints.back().push_back(next);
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
  if (!labelTexts.empty() && labelTexts.size() == labelPoints.size()) {
    for (std::size_t i = 0; i < labelPoints.size(); ++i) {
      LabelBox& label = result.drawing.labels[i];
      label.text = labelTexts[i];
      if (measurable(label.text)) measureShape(label, labelPoints[i]);
    }
  }
  // A label without strokes (blanks only) has no place to compare.
  std::erase_if(result.drawing.labels, [](const LabelBox& box) { return box.low.x > box.high.x; });
  return result;
}

}  // namespace pentrace::drawing
