// Clipper's outlines of a fill as plain paths, nested as its polygon tree nests them: each
// hole under the outer outline around it, each island under the hole around it, in the
// paths' order. Clipper's own tree is built by testing the outlines against one another at
// every place an outline is parted, which outlines touching themselves at many corners make
// cubic in their corners; here an outline is placed once, by its orientation (outer outlines
// run counter-clockwise, holes clockwise) and by containment tests against the outlines of
// the other kind whose box holds its first corner (found in a grid), the smallest first, the
// first corner not on the other's edge deciding, as Clipper decides. Where Clipper's tree
// puts an outline under one that does not hold it (it does at times), this nests it where it
// lies. The work is counted and bounded.
#pragma once

#include <clipper.hpp>
#include <cstdint>
#include <vector>

namespace pentrace {

// No outline: above an outline at the top, after the last child.
inline constexpr uint32_t kNoOutline = UINT32_MAX;

struct NestedOutlines {
  ClipperLib::Paths paths;           // as Clipper gave them, but none of fewer than 3 corners
  std::vector<uint32_t> parent;      // the outline around each one, or kNoOutline
  std::vector<uint32_t> firstChild;  // children in the paths' order, linked by nextSibling
  std::vector<uint32_t> nextSibling;
  uint64_t work = 0;  // boxes compared and corners passed by the containment tests
};

// Nesting the outlines of one fill takes at most so much work.
inline constexpr uint64_t kMaxNestingWork = 100'000'000;

// Drops the paths of fewer than three corners and nests the rest; false when that would take
// more than kMaxNestingWork (the links are then incomplete).
bool nestOutlines(NestedOutlines& outlines);

}  // namespace pentrace
