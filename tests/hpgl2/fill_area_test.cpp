// The filled area against the fill rule evaluated point by point: at every point of a fine
// grid, the rings' winding number (or its parity) says whether the plotter inks it, and
// exactly one simple piece must hold each inked point and none the others. Each piece is
// checked for simplicity on its own.
#include "hpgl2/fill_area.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace pentrace {
namespace {

using Ring = std::vector<PlotPoint>;

Rings ringsOf(const std::vector<Ring>& list) {
  Rings rings;
  for (const Ring& ring : list) {
    startRing(rings);
    rings.points.insert(rings.points.end(), ring.begin(), ring.end());
  }
  return rings;
}

// The same pieces, corner for corner, and the same count left out.
void expectSameArea(const FillArea& fast, const FillArea& general) {
  ASSERT_EQ(fast.pieces.starts, general.pieces.starts);
  ASSERT_EQ(fast.pieces.points.size(), general.pieces.points.size());
  for (size_t i = 0; i < fast.pieces.points.size(); ++i) {
    ASSERT_EQ(fast.pieces.points[i].x, general.pieces.points[i].x) << "corner " << i;
    ASSERT_EQ(fast.pieces.points[i].y, general.pieces.points[i].y) << "corner " << i;
  }
  ASSERT_EQ(fast.piecesLeftOut, general.piecesLeftOut);
}

// The ring's area with the fast path and without: the same.
void fillBothWays(const Ring& ring, FillRule rule, FillArea& fast, FillArea& general) {
  computeFillArea(ringsOf({ring}), rule, nullptr, fast, true);
  computeFillArea(ringsOf({ring}), rule, nullptr, general, false);
  expectSameArea(fast, general);
}

Ring square(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
}

Ring clockwise(Ring ring) { return {ring.rbegin(), ring.rend()}; }

Ring circle(double cx, double cy, double r, int corners = 72) {
  Ring ring;
  for (int i = 0; i <= corners; ++i) {
    const double a = 2 * 3.14159265358979323846 * i / corners;
    ring.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return ring;
}

// The winding number of the closed ring (last point joined to the first) about p.
int winding(const Ring& ring, PlotPoint p) {
  int w = 0;
  for (size_t i = 0; i < ring.size(); ++i) {
    const PlotPoint a = ring[i];
    const PlotPoint b = ring[(i + 1) % ring.size()];
    const double side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
    if (a.y <= p.y && b.y > p.y && side > 0) ++w;
    if (a.y > p.y && b.y <= p.y && side < 0) --w;
  }
  return w;
}

Ring piece(const Rings& rings, size_t i) {
  return {rings.points.begin() + static_cast<std::ptrdiff_t>(ringBegin(rings, i)),
          rings.points.begin() + static_cast<std::ptrdiff_t>(ringEnd(rings, i))};
}

bool properlyMeet(PlotPoint a, PlotPoint b, PlotPoint c, PlotPoint d) {
  auto side = [](PlotPoint p, PlotPoint q, PlotPoint r) {
    const double v = (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    return v > 0 ? 1 : v < 0 ? -1 : 0;
  };
  auto within = [](PlotPoint p, PlotPoint q, PlotPoint r) {
    return std::fmin(p.x, q.x) <= r.x && r.x <= std::fmax(p.x, q.x) && std::fmin(p.y, q.y) <= r.y &&
           r.y <= std::fmax(p.y, q.y);
  };
  const int s1 = side(a, b, c), s2 = side(a, b, d), s3 = side(c, d, a), s4 = side(c, d, b);
  if (s1 * s2 < 0 && s3 * s4 < 0) return true;
  return (s1 == 0 && within(a, b, c)) || (s2 == 0 && within(a, b, d)) ||
         (s3 == 0 && within(c, d, a)) || (s4 == 0 && within(c, d, b));
}

// At least three corners, none equal to the one before, no edge meeting another but its
// neighbours at their common corner.
std::string simplicityFault(const Ring& ring) {
  const size_t n = ring.size();
  if (n < 3) return "fewer than three corners";
  for (size_t i = 0; i < n; ++i) {
    const PlotPoint a = ring[i], b = ring[(i + 1) % n];
    if (a.x == b.x && a.y == b.y) return "a corner repeats the one before";
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours across the closing corner
      if (properlyMeet(a, b, ring[j], ring[(j + 1) % n])) {
        return "edges " + std::to_string(i) + " and " + std::to_string(j) + " meet";
      }
    }
  }
  return "";
}

struct FillCase {
  const char* what;
  std::vector<Ring> rings;
  FillRule rule;
  bool windowed = false;
  ClipBox window = {};
  size_t pieces = 0;  // how many simple pieces, 0: not checked
};

void PrintTo(const FillCase& c, std::ostream* out) { *out << c.what; }

class FillAreaTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillAreaTest, InksWhatTheRuleInksInSimplePieces) {
  const FillCase& c = GetParam();
  FillArea area;
  computeFillArea(ringsOf(c.rings), c.rule, c.windowed ? &c.window : nullptr, area);
  EXPECT_EQ(area.piecesLeftOut, 0u);
  if (c.pieces != 0) {
    EXPECT_EQ(ringCount(area.pieces), c.pieces);
  }
  std::vector<Ring> pieces;
  for (size_t i = 0; i < ringCount(area.pieces); ++i) {
    pieces.push_back(piece(area.pieces, i));
    EXPECT_EQ(simplicityFault(pieces.back()), "") << "piece " << i;
  }
  PlotBox box;
  for (const Ring& ring : c.rings) {
    for (PlotPoint p : ring) widenBox(box, p);
  }
  int wrong = 0;
  // Off the grid of the corners by fractions no corner has.
  for (double x = box.minX + 0.0137; x < box.maxX; x += (box.maxX - box.minX) / 97.3) {
    for (double y = box.minY + 0.0291; y < box.maxY; y += (box.maxY - box.minY) / 89.1) {
      int w = 0;
      for (const Ring& ring : c.rings) w += winding(ring, {x, y});
      bool inked = c.rule == FillRule::EvenOdd ? w % 2 != 0 : w != 0;
      if (c.windowed) inked = inked && insideBox(c.window, {x, y});
      int holding = 0;
      for (const Ring& p : pieces) holding += winding(p, {x, y}) != 0 ? 1 : 0;
      if (holding != (inked ? 1 : 0)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

const ClipBox kWindow{50, 50, 150, 150};

const FillCase kFillCases[] = {
    {"square with a square hole",
     {square(0, 0, 100, 100), square(30, 30, 70, 70)},
     FillRule::EvenOdd},
    {"hole drawn the same way round, non-zero: no hole",
     {square(0, 0, 100, 100), square(30, 30, 70, 70)},
     FillRule::NonZero,
     false,
     {},
     1},
    {"hole drawn the other way round, non-zero: a hole",
     {square(0, 0, 100, 100), clockwise(square(30, 30, 70, 70))},
     FillRule::NonZero},
    {"nested: a hole with an island with a hole",
     {square(0, 0, 200, 200), square(20, 20, 180, 180), square(50, 50, 150, 150),
      square(80, 80, 120, 120)},
     FillRule::EvenOdd},
    {"many holes in a row",
     {square(0, 0, 300, 40), square(10, 10, 30, 30), square(50, 10, 70, 30),
      square(90, 10, 110, 30), square(130, 10, 150, 30), square(170, 10, 190, 30),
      square(210, 10, 230, 30)},
     FillRule::EvenOdd},
    {"ring of two circles", {circle(100, 100, 80), circle(100, 100, 40)}, FillRule::EvenOdd},
    {"ring of circles drawn the same way, non-zero: a disc",
     {circle(100, 100, 80), circle(100, 100, 40)},
     FillRule::NonZero,
     false,
     {},
     1},
    {"star of two triangles, even-odd: the middle empty",
     {{{100, 200}, {13.4, 50}, {186.6, 50}}, {{100, 0}, {186.6, 150}, {13.4, 150}}},
     FillRule::EvenOdd,
     false,
     {},
     6},
    {"star of two triangles the same way round, non-zero: filled",
     {{{100, 200}, {13.4, 50}, {186.6, 50}}, {{100, 0}, {186.6, 150}, {13.4, 150}}},
     FillRule::NonZero,
     false,
     {},
     1},
    {"self-crossing bow tie",
     {{{0, 0}, {100, 100}, {100, 0}, {0, 100}}},
     FillRule::EvenOdd,
     false,
     {},
     2},
    {"pentagram, even-odd", {{{50, 100}, {79, 9}, {2, 65}, {98, 65}, {21, 9}}}, FillRule::EvenOdd},
    {"pentagram, non-zero", {{{50, 100}, {79, 9}, {2, 65}, {98, 65}, {21, 9}}}, FillRule::NonZero},
    {"overlapping squares, even-odd",
     {square(0, 0, 60, 60), square(40, 40, 100, 100)},
     FillRule::EvenOdd},
    {"rings touching at a corner",
     {square(0, 0, 50, 50), square(50, 50, 100, 100), square(20, 20, 50, 50)},
     FillRule::EvenOdd},
    {"hole touching the outline at a corner",
     {square(0, 0, 100, 100), {{0, 0}, {40, 20}, {20, 40}}},
     FillRule::EvenOdd},
    {"hole cut by the window",
     {square(0, 0, 200, 200), square(100, 100, 180, 180)},
     FillRule::EvenOdd,
     true,
     kWindow},
    {"zero-area rings and repeated corners add nothing",
     {square(0, 0, 100, 100),
      {{10, 10}, {10, 10}, {90, 10}, {10, 10}},
      {{0, 0}, {0, 0}, {100, 0}, {100, 0}, {100, 100}, {0, 0}}},
     FillRule::EvenOdd},
};
INSTANTIATE_TEST_SUITE_P(Rules, FillAreaTest, ::testing::ValuesIn(kFillCases));

TEST(FillArea, APieceThatIsARingUnchangedKeepsItsCorners) {
  const Ring triangle = {{0, 0}, {0.3, 0}, {0.3, 0.7}};
  FillArea area;
  computeFillArea(ringsOf({triangle}), FillRule::EvenOdd, nullptr, area);
  ASSERT_EQ(ringCount(area.pieces), 1u);
  EXPECT_EQ(area.pieces.points.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(area.pieces.points[i].x, triangle[i].x);
    EXPECT_EQ(area.pieces.points[i].y, triangle[i].y);
  }
}

// A lone ring taken as given on the fast path must give what Clipper gives: random rings
// that are simple (star-shaped about a point), that cross, touch, repeat corners or have
// corners on the line through their neighbours (on a coarse grid), of up to 70 corners.
TEST(FillArea, TheFastPathGivesWhatClipperGives) {
  uint64_t state = 12345;
  auto next = [&](int n) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return static_cast<int>((state >> 33) % static_cast<uint64_t>(n));
  };
  size_t asGiven = 0;
  for (int round = 0; round < 2000; ++round) {
    const int kind = next(4);
    const int corners = 3 + next(68);
    Ring ring;
    for (int i = 0; i < corners; ++i) {
      if (kind == 0) {  // star-shaped: simple unless corners coincide
        const double a = 2 * 3.14159265358979323846 * i / corners;
        const double r = 50 + next(50);
        ring.push_back({500 + r * std::cos(a), 500 + r * std::sin(a)});
      } else if (kind == 1) {  // on a grid of 4: collinear corners, repeats, touching
        ring.push_back({static_cast<double>(next(4) * 10), static_cast<double>(next(4) * 10)});
      } else if (kind == 2) {  // anywhere: mostly crossing
        ring.push_back({next(100000) / 7.0, next(100000) / 3.0});
      } else {  // a rectangle's outline walked with its corners repeated now and then
        const double x = i % 4 == 1 || i % 4 == 2 ? 80 : 20;
        const double y = i % 4 >= 2 ? 60 : 10;
        ring.push_back({x, y});
        if (next(3) == 0) ring.push_back({x, y});
      }
    }
    if (next(2) == 0) ring.push_back(ring.front());
    const FillRule rule = next(2) == 0 ? FillRule::EvenOdd : FillRule::NonZero;
    FillArea fast;
    FillArea general;
    ASSERT_NO_FATAL_FAILURE(fillBothWays(ring, rule, fast, general)) << "round " << round;
    if (ringCount(general.pieces) == 1 && ring.size() <= 64) ++asGiven;
  }
  EXPECT_GT(asGiven, 500u) << "rings that reach the fast path";
}

// The pieces of a small ring remembered by its shape must be what Clipper gives the ring
// wherever it lies: a few shapes of every kind (collinear and repeated corners, touching,
// crossing, coordinates that are no whole numbers of Clipper's), each met again and again
// moved, far out too, under either rule, taken in turn with the fast path off.
TEST(FillArea, RememberedShapesGiveWhatClipperGives) {
  uint64_t state = 2027;
  auto next = [&](int n) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return static_cast<int>((state >> 33) % static_cast<uint64_t>(n));
  };
  std::vector<Ring> shapes;
  for (int s = 0; s < 60; ++s) {
    const int kind = next(5);
    const int corners = 3 + next(28);
    Ring ring;
    for (int i = 0; i < corners; ++i) {
      if (kind == 0) {  // a rounded rectangle's kind: convex, collinear and repeated corners
        const double a = 2 * 3.14159265358979323846 * (i / 4) / ((corners + 3) / 4);
        ring.push_back(
            {std::round(20 * std::cos(a)) + (i % 4 == 0 ? 0 : 1), std::round(10 * std::sin(a))});
      } else if (kind == 1) {  // on a grid of 4: collinear corners, repeats, touching
        ring.push_back({static_cast<double>(next(4) * 10), static_cast<double>(next(4) * 10)});
      } else if (kind == 2) {  // anywhere: mostly crossing
        ring.push_back({static_cast<double>(next(200)), static_cast<double>(next(200))});
      } else if (kind == 3) {  // star-shaped, each corner now and then repeated
        const double a = 2 * 3.14159265358979323846 * i / corners;
        const double r = 10 + next(10);
        ring.push_back({std::round(r * std::cos(a)), std::round(r * std::sin(a))});
        if (next(3) == 0) ring.push_back(ring.back());
      } else {  // no whole numbers of Clipper's, corners apart that Clipper takes as one
        ring.push_back({next(1000) / 7.0, next(1000) / 3.0});
        if (next(3) == 0) ring.push_back({ring.back().x + 1e-5, ring.back().y});
      }
    }
    if (next(2) == 0) ring.push_back(ring.front());
    shapes.push_back(ring);
  }
  size_t drawn = 0;
  size_t remembered = 0;
  // (fewer under a sanitizer, which takes its time)
  const int rounds = std::getenv("PENTRACE_SANITIZER_BUILD") != nullptr ? 1000 : 4000;
  for (int round = 0; round < rounds; ++round) {
    Ring ring = shapes[static_cast<size_t>(next(static_cast<int>(shapes.size())))];
    const double reach = next(4) == 0 ? 500000 : 2000;
    const double dx = next(static_cast<int>(2 * reach)) - reach;
    const double dy = next(static_cast<int>(2 * reach)) - reach;
    for (PlotPoint& p : ring) p = {p.x + dx, p.y + dy};
    const FillRule rule = next(2) == 0 ? FillRule::EvenOdd : FillRule::NonZero;
    FillArea fast;
    FillArea general;
    ASSERT_NO_FATAL_FAILURE(fillBothWays(ring, rule, fast, general)) << "round " << round;
    if (ringCount(general.pieces) > 0) ++drawn;
    if (fast.remembered) ++remembered;
  }
  EXPECT_GT(drawn, static_cast<size_t>(rounds / 2));
  EXPECT_GT(remembered, static_cast<size_t>(rounds / 20));
}

// A hatch of a square with a hole: each line runs through the anchor's family, stops at the
// edges and leaves the hole out.
TEST(FillArea, HatchLinesLieInTheAreaAtTheSpacingThroughTheAnchor) {
  FillArea area;
  computeFillArea(ringsOf({square(0, 0, 100, 100), square(30, 30, 70, 70)}), FillRule::EvenOdd,
                  nullptr, area);
  std::vector<HatchLine> lines;
  ASSERT_TRUE(hatchArea(area, {10, 0, {0, 5}}, 1000, lines));
  // Lines at y = 5, 15, ..., 95: those through the hole (35 to 65) are two pieces each.
  EXPECT_EQ(lines.size(), 10u + 4u);
  double length = 0;
  for (const HatchLine& line : lines) {
    EXPECT_NEAR(std::fmod(line.from.y - 5 + 1000, 10), 0, 1e-3);
    EXPECT_NEAR(line.from.y, line.to.y, 1e-3);
    length += std::fabs(line.to.x - line.from.x);
  }
  EXPECT_NEAR(length, 10 * 100 - 4 * 40, 0.01);
  // At 45 degrees the lines are 10 apart across them.
  lines.clear();
  ASSERT_TRUE(hatchArea(area, {10, 3.14159265358979323846 / 4, {0, 0}}, 1000, lines));
  for (const HatchLine& line : lines) {
    const double across = (line.from.y - line.from.x) / std::sqrt(2.0);
    EXPECT_NEAR(std::remainder(across, 10), 0, 1e-3);
  }
  EXPECT_FALSE(hatchArea(area, {0.01, 0, {0, 0}}, 1000, lines)) << "too many lines";
}

}  // namespace
}  // namespace pentrace
