// How much of one drawing lies on another: points sampled every 0.1 mm along the segments of
// one side count as covered when some segment of the other side passes within the tolerance.
#pragma once

#include <cstddef>
#include <vector>

#include "drawing/drawing.h"

namespace pentrace::drawing {

inline constexpr double kSampleStep = 0.1;  // mm
inline constexpr double kTolerance = 0.4;   // mm

struct Coverage {
  std::size_t samples = 0;
  std::size_t covered = 0;
  // An empty side is covered completely: nothing of it is missing.
  double share() const { return samples == 0 ? 1.0 : double(covered) / double(samples); }
};

// Ink laid inside filled outlines, as hp2xx fills: lines every kInkStep across each outline
// (even-odd within one outline; outlines that overlap add up), so that an area is compared by
// the ink inside it, not by its edges alone.
inline constexpr double kInkStep = 0.1;  // mm
void appendInk(const std::vector<std::vector<Point>>& outlines, std::vector<Segment>& out);

// hp2xx fills solid with parallel lines a fortieth of a micrometre apart: of such a run of
// lines, one every kInkStep is kept (a line is dropped where a kept one of the same direction
// lies within kInkStep across it and reaches as far along it), which leaves what lies within
// the tolerance unchanged and the drawing small.
void thinDenseFills(std::vector<Segment>& lines);

// The sample points of `segments`, the midpoints of pieces of at most kSampleStep; a segment
// shorter than that gives one point.
std::vector<Point> samplePoints(const std::vector<Segment>& segments);

// The share of `from`'s sample points within `tolerance` of a segment of `onto`.
// With `missed`, the sample points that are not covered are added to it; with `perSegment`,
// the coverage of each segment of `from`.
Coverage coverage(const std::vector<Segment>& from, const std::vector<Segment>& onto,
                  double tolerance = kTolerance, std::vector<Point>* missed = nullptr,
                  std::vector<Coverage>* perSegment = nullptr);

}  // namespace pentrace::drawing
