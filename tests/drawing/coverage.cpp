/*
 * Measures how much of one set of segments lies near another, and prepares drawings for that
 * measurement. appendInk turns outlines into fill lines and thinDenseFills drops lines that repeat
 * a kept one; both belong before coverage. coverage files one side in a SegmentGrid and asks it
 * about sample points of the other. The grid's cell and the tolerance are the same number there,
 * which the search in near() depends on.
 */
#include "drawing/coverage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace pentrace::drawing {
namespace {

double distanceToSegment(Point p, const Segment& s) {
  double dx = s.b.x - s.a.x;
  double dy = s.b.y - s.a.y;
  double length2 = dx * dx + dy * dy;
  // The clamp below keeps the foot of the perpendicular on the segment: for (0,0)-(10,0) and the
  // point (13,4), t = 1.3 becomes 1 and the distance is 5. A segment without length counts as its
  // first point.
  double t = length2 > 0 ? ((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (s.a.x + t * dx), p.y - (s.a.y + t * dy));
}

// Segments filed under the square cells (one tolerance wide) they pass through. Each segment is
// walked in steps of half a cell and filed under the cell of every step, so a segment passing
// within the tolerance of a point is filed within two cells of the point's cell.
class SegmentGrid {
 public:
  // Keeps a reference to the segments, which must outlive the grid. The cell size must be above
  // zero, since lengths and coordinates are divided by it.
  SegmentGrid(const std::vector<Segment>& segments, double cell)
      : segments_(segments), cell_(cell) {
    std::vector<std::pair<std::uint64_t, std::uint32_t>> filed;
    for (std::uint32_t index = 0; index < segments.size(); ++index) {
      const Segment& s = segments[index];
      double length = std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
      // With a cell of 0.4, a length of 0.9 gives ceil(4.5) = 5 steps, so six points. Length zero
      // gives no steps and one point.
      auto steps = static_cast<std::size_t>(std::ceil(length / (cell / 2)));
      std::uint64_t last = ~std::uint64_t{0};
      for (std::size_t i = 0; i <= steps; ++i) {
        double t = steps == 0 ? 0 : double(i) / double(steps);
        std::uint64_t key = keyOf(s.a.x + t * (s.b.x - s.a.x), s.a.y + t * (s.b.y - s.a.y));
        if (key != last) filed.emplace_back(key, index);
        last = key;
      }
    }
    // Sorting puts the entries of one cell next to each other, so a start and a count describe
    // them below.
    std::sort(filed.begin(), filed.end());
    filed.erase(std::unique(filed.begin(), filed.end()), filed.end());
    members_.reserve(filed.size());
    for (std::size_t i = 0; i < filed.size(); ++i) {
      if (i == 0 || filed[i].first != filed[i - 1].first) {
        ranges_[filed[i].first] = {static_cast<std::uint32_t>(i), 0};
      }
      ranges_[filed[i].first].second++;
      members_.push_back(filed[i].second);
    }
  }

  // Searches the 5 by 5 cells around the point, so the tolerance must not exceed the cell size.
  // With cells of 0.4, x = 1.0 lies in cell 2 and cells 0 to 4 are searched. The grid only narrows
  // the choice; the true distance decides.
  bool near(Point p, double tolerance) const {
    std::int64_t cx = cellOf(p.x);
    std::int64_t cy = cellOf(p.y);
    for (std::int64_t dy = -2; dy <= 2; ++dy) {
      for (std::int64_t dx = -2; dx <= 2; ++dx) {
        auto found = ranges_.find(key(cx + dx, cy + dy));
        if (found == ranges_.end()) continue;
        auto [first, count] = found->second;
        for (std::uint32_t i = first; i < first + count; ++i) {
          if (distanceToSegment(p, segments_[members_[i]]) <= tolerance) return true;
        }
      }
    }
    return false;
  }

 private:
  // Rounds down, not towards zero, or the cells on both sides of zero would merge.
  std::int64_t cellOf(double v) const { return static_cast<std::int64_t>(std::floor(v / cell_)); }
  static std::uint64_t key(std::int64_t cx, std::int64_t cy) {
    // The mask keeps the sign bits of a negative cy out of the half that holds cx. Cells that
    // share a key cost extra distance checks but give no false hits.
    return (static_cast<std::uint64_t>(cx) << 32) ^ (static_cast<std::uint64_t>(cy) & 0xffffffffu);
  }
  std::uint64_t keyOf(double x, double y) const { return key(cellOf(x), cellOf(y)); }

  const std::vector<Segment>& segments_;
  double cell_;
  // For each key, the first position in members_ and the number of entries from there.
  std::unordered_map<std::uint64_t, std::pair<std::uint32_t, std::uint32_t>> ranges_;
  std::vector<std::uint32_t> members_;
};

}  // namespace

void appendInk(const std::vector<std::vector<Point>>& outlines, std::vector<Segment>& out) {
  std::vector<double> crossings;
  for (const std::vector<Point>& outline : outlines) {
    if (outline.size() < 3) continue;
    double low = outline[0].y;
    double high = outline[0].y;
    for (Point p : outline) {
      low = std::min(low, p.y);
      high = std::max(high, p.y);
    }
    // The lines lie at fixed heights counted from zero, not from the outline: a low edge at 0.23
    // gives 0.25, 0.35 and so on. An outline that fits between two of them gets no ink.
    for (double y = (std::floor(low / kInkStep) + 0.5) * kInkStep; y < high; y += kInkStep) {
      crossings.clear();
      for (std::size_t i = 0; i < outline.size(); ++i) {
        Point a = outline[i];
        Point b = outline[(i + 1) % outline.size()];
        // A point at height y counts as below it, so a line through a corner where the outline
        // climbs on is crossed once. Level edges are skipped, which also keeps the division from
        // meeting zero.
        if ((a.y <= y) == (b.y <= y)) continue;
        crossings.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
      }
      std::sort(crossings.begin(), crossings.end());
      // Crossings at 1, 3, 5 and 8 give ink from 1 to 3 and from 5 to 8.
      for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
        out.push_back({{crossings[i], y}, {crossings[i + 1], y}});
      }
    }
  }
}

void thinDenseFills(std::vector<Segment>& lines) {
  // Lines filed by direction (to a thousandth of a radian) and by their band across it.
  std::unordered_map<std::uint64_t, std::vector<std::pair<double, double>>> kept;
  std::vector<Segment> thinned;
  thinned.reserve(lines.size());
  for (const Segment& s : lines) {
    double angle = std::atan2(s.b.y - s.a.y, s.b.x - s.a.x);
    if (angle < 0) angle += 3.14159265358979323846;
    // A line and its reverse get the same direction; the remainder brings an angle of pi back to
    // 0.
    const auto direction = static_cast<std::int64_t>(std::llround(angle * 1000)) % 3142;
    const double c = std::cos(double(direction) / 1000);
    const double n = std::sin(double(direction) / 1000);
    // The distance across and the span along are taken on the rounded direction, so lines filed
    // together share the same axes.
    const double across = -s.a.x * n + s.a.y * c;
    double from = s.a.x * c + s.a.y * n;
    double to = s.b.x * c + s.b.y * n;
    if (from > to) std::swap(from, to);
    const auto band = static_cast<std::int64_t>(std::floor(across / kInkStep));
    const std::uint64_t key = (static_cast<std::uint64_t>(direction) << 40) ^
                              (static_cast<std::uint64_t>(band) & 0xffffffffffu);
    std::vector<std::pair<double, double>>& spans = kept[key];
    // One kept span must reach far enough alone: 0 to 10 covers -0.05 to 10.05, but two spans end
    // to end do not add up.
    const bool covered = std::any_of(spans.begin(), spans.end(), [&](const auto& span) {
      return span.first - kInkStep <= from && to <= span.second + kInkStep;
    });
    if (covered) continue;
    spans.push_back({from, to});
    thinned.push_back(s);
  }
  lines = std::move(thinned);
}

std::vector<Point> samplePoints(const std::vector<Segment>& segments) {
  std::vector<Point> points;
  for (const Segment& s : segments) {
    double length = std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
    auto pieces =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(length / kSampleStep)));
    for (std::size_t i = 0; i < pieces; ++i) {
      // A length of 0.25 gives three pieces, with points at 1/6, 1/2 and 5/6 of the way.
      double t = (double(i) + 0.5) / double(pieces);
      points.push_back({s.a.x + t * (s.b.x - s.a.x), s.a.y + t * (s.b.y - s.a.y)});
    }
  }
  return points;
}

Coverage coverage(const std::vector<Segment>& from, const std::vector<Segment>& onto,
                  double tolerance, std::vector<Point>* missed, std::vector<Coverage>* perSegment) {
  Coverage result;
  SegmentGrid grid(onto, tolerance);
  for (const Segment& s : from) {
    // Sampled segment by segment, so the points of a huge drawing are never all held at once.
    Coverage own;
    for (Point p : samplePoints({s})) {
      ++own.samples;
      if (grid.near(p, tolerance))
        ++own.covered;
      else if (missed != nullptr)
        missed->push_back(p);
    }
    result.samples += own.samples;
    result.covered += own.covered;
    // One entry for each segment of `from`, in its order, which longestUncovered relies on.
    // Neither list is cleared first.
    if (perSegment != nullptr) perSegment->push_back(own);
  }
  return result;
}

}  // namespace pentrace::drawing
