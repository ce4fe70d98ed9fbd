// The comparison measure itself, on drawings made up here.
#include "drawing/coverage.h"

#include <gtest/gtest.h>

#include <vector>

namespace pentrace::drawing {
namespace {

std::vector<Segment> shifted(std::vector<Segment> segments, double dx, double dy) {
  for (Segment& s : segments) {
    s.a = {s.a.x + dx, s.a.y + dy};
    s.b = {s.b.x + dx, s.b.y + dy};
  }
  return segments;
}

// A square of 10 mm and a diagonal across it: every direction a segment can take to the grid.
const std::vector<Segment> kSquare = {{{0, 0}, {10, 0}},
                                      {{10, 0}, {10, 10}},
                                      {{10, 10}, {0, 10}},
                                      {{0, 10}, {0, 0}},
                                      {{0, 0}, {10, 10}}};

TEST(CoverageTest, SamplesEveryTenthOfAMillimetre) {
  EXPECT_EQ(samplePoints({{{0, 0}, {1, 0}}}).size(), 10u);
  EXPECT_EQ(samplePoints({{{0, 0}, {0, 0.01}}}).size(), 1u);  // a dot is one point
  EXPECT_EQ(samplePoints({{{5, 5}, {5, 5}}}).size(), 1u);
}

TEST(CoverageTest, IdenticalDrawingsCoverEachOther) {
  EXPECT_DOUBLE_EQ(coverage(kSquare, kSquare).share(), 1.0);
}

TEST(CoverageTest, HalfAMissingLineIsHalfTheRecall) {
  std::vector<Segment> reference = {{{0, 0}, {20, 0}}};
  std::vector<Segment> script = {{{0, 0}, {10, 0}}};
  EXPECT_NEAR(coverage(reference, script).share(), 0.5, 0.03);
  EXPECT_DOUBLE_EQ(coverage(script, reference).share(), 1.0);
}

TEST(CoverageTest, MissingHalfOfTheSegmentsIsHalfTheRecall) {
  std::vector<Segment> reference = {{{0, 0}, {10, 0}}, {{0, 50}, {10, 50}}};
  std::vector<Segment> script = {{{0, 0}, {10, 0}}};
  EXPECT_DOUBLE_EQ(coverage(reference, script).share(), 0.5);
}

TEST(CoverageTest, ShiftedByAMillimetreCoversAlmostNothing) {
  std::vector<Segment> hatch;
  for (int i = 0; i < 10; ++i) hatch.push_back({{0, 5.0 * i}, {100, 5.0 * i}});
  EXPECT_DOUBLE_EQ(coverage(hatch, shifted(hatch, 0, 1)).share(), 0.0);
  // Only near the corners and where the shifted square crosses the original do points fall
  // within the tolerance.
  std::vector<Segment> square(kSquare.begin(), kSquare.end() - 1);
  EXPECT_LT(coverage(square, shifted(square, 1, 1)).share(), 0.06);
}

TEST(CoverageTest, ShiftWithinTheToleranceIsCovered) {
  EXPECT_DOUBLE_EQ(coverage(kSquare, shifted(kSquare, 0.28, 0.28)).share(), 1.0);
  std::vector<Segment> line = {{{0, 0}, {100, 0}}};
  EXPECT_DOUBLE_EQ(coverage(line, shifted(line, 0, 0.39)).share(), 1.0);
  EXPECT_DOUBLE_EQ(coverage(line, shifted(line, 0, 0.41)).share(), 0.0);
}

TEST(CoverageTest, LongSegmentsFarFromTheOriginAreFound) {
  // One long diagonal far away and one point near its middle: the grid files the segment in
  // every cell it crosses.
  std::vector<Segment> diagonal = {{{-30000, -20000}, {30000, 20000.5}}};
  std::vector<Segment> dot = {{{0.1, 0.3}, {0.1, 0.3}}};
  EXPECT_DOUBLE_EQ(coverage(dot, diagonal).share(), 1.0);
  EXPECT_DOUBLE_EQ(coverage(diagonal, {}).share(), 0.0);
}

TEST(CoverageTest, AnEmptySideHasNothingMissing) {
  EXPECT_DOUBLE_EQ(coverage({}, kSquare).share(), 1.0);
  EXPECT_EQ(coverage({}, kSquare).samples, 0u);
}

}  // namespace
}  // namespace pentrace::drawing
