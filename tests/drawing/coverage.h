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
