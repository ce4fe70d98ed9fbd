// The outlines nested by orientation and containment against the tree Clipper builds of the
// same outlines: the same outlines in the same places, whatever the rings; and the work of
// nesting, counted: about one test per outline, and a bound that holds.
#include "hpgl2/outline_nesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace pentrace {
namespace {

namespace cl = ClipperLib;

std::string spelled(const cl::Path& path) {
  std::string s;
  for (const cl::IntPoint& p : path) s += std::to_string(p.X) + "," + std::to_string(p.Y) + " ";
  return s;
}

// Each outline on a line, indented by its depth, its children after it.
void spellNode(const cl::PolyNode& node, int depth, std::string& out) {
  out += std::string(static_cast<size_t>(depth) * 2, ' ') + spelled(node.Contour) + "\n";
  for (const cl::PolyNode* child : node.Childs) spellNode(*child, depth + 1, out);
}

std::string spelledTree(const cl::PolyTree& tree) {
  std::string out;
  for (const cl::PolyNode* node : tree.Childs) spellNode(*node, 0, out);
  return out;
}

void spellNested(const NestedOutlines& o, uint32_t i, int depth, std::string& out) {
  out += std::string(static_cast<size_t>(depth) * 2, ' ') + spelled(o.paths[i]) + "\n";
  for (uint32_t c = o.firstChild[i]; c != kNoOutline; c = o.nextSibling[c]) {
    EXPECT_EQ(o.parent[c], i);
    spellNested(o, c, depth + 1, out);
  }
}

std::string spelledNested(const NestedOutlines& o) {
  std::string out;
  for (uint32_t i = 0; i < o.paths.size(); ++i) {
    if (o.parent[i] == kNoOutline) spellNested(o, i, 0, out);
  }
  return out;
}

cl::Path square(cl::cInt x0, cl::cInt y0, cl::cInt x1, cl::cInt y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

struct Random {
  uint64_t state;
  int operator()(int n) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return static_cast<int>((state >> 33) % static_cast<uint64_t>(n));
  }
};

// Rings of the kinds that give holes, islands and outlines touching themselves or each other:
// squares inside squares, circles of few corners, rings on a coarse grid, rings anywhere.
cl::Paths randomRings(Random& next) {
  cl::Paths rings;
  const int count = 1 + next(12);
  for (int r = 0; r < count; ++r) {
    const int kind = next(4);
    cl::Path ring;
    if (kind == 0) {
      const cl::cInt x = next(40) * 10, y = next(40) * 10, s = 10 + next(30) * 10;
      ring = square(x, y, x + s, y + s);
    } else if (kind == 1) {
      const int corners = 3 + next(30);
      const double cx = 200 + next(200), cy = 200 + next(200), radius = 20 + next(200);
      for (int i = 0; i < corners; ++i) {
        const double a = 2 * 3.14159265358979323846 * i / corners;
        ring.push_back({static_cast<cl::cInt>(std::lround(cx + radius * std::cos(a))),
                        static_cast<cl::cInt>(std::lround(cy + radius * std::sin(a)))});
      }
    } else if (kind == 2) {
      const int corners = 3 + next(20);
      for (int i = 0; i < corners; ++i) ring.push_back({next(6) * 80, next(6) * 80});
    } else {
      const int corners = 3 + next(12);
      for (int i = 0; i < corners; ++i) ring.push_back({next(500), next(500)});
    }
    if (next(2) == 0) std::reverse(ring.begin(), ring.end());
    rings.push_back(ring);
  }
  return rings;
}

// The outline around another by the rule alone: of the other orientation, holding it (the
// first corner not on its edge lies inside), the smallest such; every pair tried.
std::vector<uint32_t> nestedByTheRule(const cl::Paths& paths) {
  std::vector<uint32_t> parent(paths.size(), kNoOutline);
  for (uint32_t i = 0; i < paths.size(); ++i) {
    for (uint32_t j = 0; j < paths.size(); ++j) {
      if (j == i || cl::Orientation(paths[j]) == cl::Orientation(paths[i])) continue;
      if (std::fabs(cl::Area(paths[j])) < std::fabs(cl::Area(paths[i]))) continue;
      bool inside = true;
      for (const cl::IntPoint& p : paths[i]) {
        const int at = cl::PointInPolygon(p, paths[j]);
        if (at >= 0) {
          inside = at > 0;
          break;
        }
      }
      if (inside && (parent[i] == kNoOutline ||
                     std::fabs(cl::Area(paths[j])) < std::fabs(cl::Area(paths[parent[i]]))))
        parent[i] = j;
    }
  }
  return parent;
}

// Clipper's tree of the same outlines, as parents of the paths Clipper gives: the same
// outlines in the same order.
std::vector<uint32_t> parentsInTree(const cl::PolyTree& tree, const cl::Paths& paths) {
  std::map<std::string, uint32_t> index;
  for (uint32_t i = 0; i < paths.size(); ++i) index[spelled(paths[i])] = i;
  std::vector<uint32_t> parent(paths.size(), kNoOutline);
  for (const cl::PolyNode* node = tree.GetFirst(); node != nullptr; node = node->GetNext()) {
    if (node->Parent != &tree)
      parent[index.at(spelled(node->Contour))] = index.at(spelled(node->Parent->Contour));
  }
  return parent;
}

// Whatever the rings, the outlines nest by the rule; where Clipper's tree nests them so too
// (it does not always: an outline at times goes under a hole far from it), the two walk the
// same outlines in the same order.
TEST(OutlineNesting, NestsByTheRuleAsClipperTreeNests) {
  Random next{2027};
  size_t withHoles = 0;
  size_t withIslands = 0;
  size_t asTree = 0;
  // (fewer under a sanitizer, which takes its time)
  const int rounds = std::getenv("PENTRACE_SANITIZER_BUILD") != nullptr ? 500 : 2000;
  for (int round = 0; round < rounds; ++round) {
    const cl::Paths rings = randomRings(next);
    const cl::PolyFillType fill = next(2) == 0 ? cl::pftEvenOdd : cl::pftNonZero;
    const bool strict = next(2) == 0;
    const bool windowed = next(3) == 0;
    auto run = [&](auto& into) {
      cl::Clipper clipper;
      clipper.StrictlySimple(strict);
      clipper.AddPaths(rings, cl::ptSubject, true);
      if (windowed) {
        clipper.AddPath(square(100, 120, 390, 410), cl::ptClip, true);
        clipper.Execute(cl::ctIntersection, into, fill, cl::pftNonZero);
      } else {
        clipper.Execute(cl::ctUnion, into, fill, fill);
      }
    };
    NestedOutlines nested;
    run(nested.paths);
    ASSERT_TRUE(nestOutlines(nested));
    const std::vector<uint32_t> byTheRule = nestedByTheRule(nested.paths);
    for (uint32_t i = 0; i < nested.paths.size(); ++i) {
      ASSERT_EQ(nested.parent[i], byTheRule[i])
          << "round " << round << ", outline " << i << ": " << spelled(nested.paths[i]);
    }
    cl::PolyTree tree;
    run(tree);
    if (parentsInTree(tree, nested.paths) == byTheRule) {
      ++asTree;
      ASSERT_EQ(spelledNested(nested), spelledTree(tree)) << "round " << round;
    }
    for (uint32_t i = 0; i < nested.paths.size(); ++i) {
      if (byTheRule[i] == kNoOutline) continue;
      if (cl::Orientation(nested.paths[i])) {
        ++withIslands;
      } else {
        ++withHoles;
      }
    }
  }
  EXPECT_GT(withHoles, static_cast<size_t>(rounds / 2));
  EXPECT_GT(withIslands, static_cast<size_t>(rounds / 20));
  EXPECT_GT(asTree, static_cast<size_t>(rounds * 3 / 4));
}

// The outlines of a fill of many holes, islands in them and touching corners: every outline
// placed with a few tests, so that the work grows with the corners, not their square.
TEST(OutlineNesting, WorkGrowsWithTheOutlines) {
  cl::Paths rings{square(0, 0, 40000, 40000)};
  for (cl::cInt x = 0; x < 100; ++x) {
    for (cl::cInt y = 0; y < 100; ++y) {
      const cl::cInt x0 = 100 + x * 390, y0 = 100 + y * 390;
      rings.push_back(square(x0, y0, x0 + 300, y0 + 300));  // a hole
      if ((x + y) % 2 == 0) rings.push_back(square(x0 + 100, y0 + 100, x0 + 200, y0 + 200));
      // a hole in the hole's corner, touching it
      if ((x + y) % 3 == 0) rings.push_back(square(x0, y0, x0 + 50, y0 + 50));
    }
  }
  cl::Clipper clipper;
  clipper.AddPaths(rings, cl::ptSubject, true);
  NestedOutlines nested;
  clipper.Execute(cl::ctUnion, nested.paths, cl::pftEvenOdd, cl::pftEvenOdd);
  ASSERT_TRUE(nestOutlines(nested));
  size_t corners = 0;
  for (const cl::Path& path : nested.paths) corners += path.size();
  ASSERT_GT(nested.paths.size(), 15000u);
  EXPECT_LT(nested.work, 10 * corners) << nested.paths.size() << " outlines";
}

// Outlines nested ever deeper, each around all the later ones, make the work quadratic: past
// the bound nesting gives up.
TEST(OutlineNesting, GivesUpPastItsBound) {
  NestedOutlines nested;
  for (cl::cInt i = 0; i < 40000; ++i) {
    cl::Path ring = square(i, i, 200000 - i, 200000 - i);
    if (i % 2 == 1) std::reverse(ring.begin(), ring.end());
    nested.paths.push_back(ring);
  }
  EXPECT_FALSE(nestOutlines(nested));
  EXPECT_GT(nested.work, kMaxNestingWork);

  // A few such outlines are nested, each in the one before.
  nested.paths.resize(60);
  ASSERT_TRUE(nestOutlines(nested));
  for (uint32_t i = 0; i < 60; ++i) {
    EXPECT_EQ(nested.parent[i], i == 0 ? kNoOutline : i - 1) << i;
  }
}

}  // namespace
}  // namespace pentrace
