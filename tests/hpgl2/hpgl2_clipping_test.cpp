// The window's geometry: what of a segment, a closed outline and an arc lies inside a box,
// each case as the parts that remain, written out.
#include "hpgl2/hpgl2_clipping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

namespace pentrace {
namespace {

const ClipBox kWindow{1000, 1000, 3000, 2000};

std::string point(PlotPoint p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.6g %.6g)", p.x + 0.0, p.y + 0.0);
  return text;
}

struct SegmentCase {
  const char* name;
  PlotPoint a, b;
  std::string inside;  // the part inside, or "none"
};

std::string segmentInside(PlotPoint a, PlotPoint b) {
  double t0;
  double t1;
  if (!clipSegment(kWindow, a, b, t0, t1)) return "none";
  auto at = [&](double t) { return PlotPoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; };
  return point(at(t0)) + point(at(t1)) + (t0 == 0 ? " from a" : "") + (t1 == 1 ? " to b" : "");
}

TEST(WindowClipping, SegmentsKeepTheirPartInside) {
  const SegmentCase cases[] = {
      {"inside", {1500, 1500}, {2500, 1200}, "(1500 1500)(2500 1200) from a to b"},
      {"across_both_sides", {0, 1500}, {4000, 1500}, "(1000 1500)(3000 1500)"},
      {"entering", {2000, 0}, {2000, 1500}, "(2000 1000)(2000 1500) to b"},
      {"leaving_at_a_corner", {2000, 1000}, {4000, 3000}, "(2000 1000)(3000 2000) from a"},
      {"diagonal_past_a_corner", {2500, 0}, {4000, 1500}, "none"},
      {"parallel_outside", {0, 2500}, {4000, 2500}, "none"},
      {"along_an_edge", {0, 2000}, {4000, 2000}, "(1000 2000)(3000 2000)"},
      {"touching_a_corner", {2000, 3000}, {4000, 1000}, "(3000 2000)(3000 2000)"},
      {"a_point_inside", {1500, 1500}, {1500, 1500}, "(1500 1500)(1500 1500) from a to b"},
      {"a_point_outside", {500, 1500}, {500, 1500}, "none"},
  };
  for (const SegmentCase& c : cases) {
    EXPECT_EQ(segmentInside(c.a, c.b), c.inside) << c.name;
  }
}

struct ArcCase {
  const char* name;
  ArcShape arc;
  std::string pieces;  // each piece: its ends on the arc
};

constexpr double kPi = std::numbers::pi;

TEST(WindowClipping, ArcsKeepThePiecesInside) {
  const ArcCase cases[] = {
      {"circle_inside", {{2000, 1500}, 400, 0, 2 * kPi}, "(2400 1500)-(2400 1500)"},
      {"circle_outside", {{5000, 1500}, 400, 0, 2 * kPi}, ""},
      // Cut by the top and the bottom, a circle leaves two pieces; the one through its start
      // runs on past the end of the turn.
      {"circle_across_top_and_bottom",
       {{2000, 1500}, 600, 0, 2 * kPi},
       "(1668.34 2000)-(1668.34 1000)(2331.66 1000)-(2331.66 2000)"},
      {"arc_leaving_through_the_top",
       {{2000, 1500}, 600, 0, kPi / 2},
       "(2600 1500)-(2331.66 2000)"},
      {"clockwise_arc_inside_the_right_edge",
       {{3000, 1500}, 400, -kPi / 2, -kPi},
       "(3000 1100)-(3000 1900)"},
      {"clockwise_arc_beyond_the_right_edge", {{3000, 1500}, 400, kPi / 2, -kPi}, ""},
      // Every side cuts an arc off: four pieces are left by the window's corners, the first
      // after the start, which lies outside.
      {"circle_across_every_side",
       {{2000, 1500}, 1050, kPi, 2 * kPi},
       "(1000 1179.84)-(1076.69 1000)(2923.31 1000)-(3000 1179.84)"
       "(3000 1820.16)-(2923.31 2000)(1076.69 2000)-(1000 1820.16)"},
  };
  for (const ArcCase& c : cases) {
    ArcSpan spans[kMaxArcSpans];
    const size_t count = clipArc(kWindow, c.arc, spans);
    std::string text;
    for (size_t i = 0; i < count; ++i) {
      text += point(pointOnArc(c.arc, spans[i].from)) + "-" + point(pointOnArc(c.arc, spans[i].to));
    }
    EXPECT_EQ(text, c.pieces) << c.name;
  }
}

}  // namespace
}  // namespace pentrace
