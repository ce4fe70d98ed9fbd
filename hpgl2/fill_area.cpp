#include "hpgl2/fill_area.h"

#include <algorithm>
#include <clipper.hpp>
#include <cmath>
#include <iterator>
#include <memory>
#include <unordered_map>

#include "base/kept_room.h"
#include "hpgl2/outline_nesting.h"

namespace pentrace {
namespace {

namespace cl = ClipperLib;

// Clipper works on whole numbers: a plotter unit is 1024 of them, far finer than the
// script's digits, and the corners given come back exactly (see Originals).
constexpr double kScale = 1024;

// A NaN is set on the far bound, as fmin and fmax would; the rounding is llround's (halves
// away from zero), inline: every corner of a fill passes here several times.
cl::cInt toWhole(double v) {
  const double high = v < kFillReach ? v : kFillReach;
  const double scaled = (high > -kFillReach ? high : -kFillReach) * kScale;
  auto whole = static_cast<cl::cInt>(scaled);
  const double rest = scaled - static_cast<double>(whole);  // exact
  if (rest >= 0.5) ++whole;
  if (rest <= -0.5) --whole;
  return whole;
}

cl::IntPoint toWhole(PlotPoint p) { return {toWhole(p.x), toWhole(p.y)}; }

struct PointKey {
  size_t operator()(const cl::IntPoint& p) const {
    return std::hash<cl::cInt>()(p.X) * 31 + std::hash<cl::cInt>()(p.Y);
  }
};

// The corners given, found again by their whole-number place: a corner of a piece that was
// a corner of a ring is written with the ring's own coordinates.
struct Original {
  PlotPoint point;
  size_t ring;
};
// Few corners are looked up in a list, kept from fill to fill, and allocate nothing; many in
// a hash map. Either finds the first corner given at a place.
class Originals {
 public:
  explicit Originals(size_t corners) : listed_(corners <= kListedCorners) {
    if (listed_) list_.clear();
  }
  void add(const cl::IntPoint& at, const Original& original) {
    if (listed_) {
      list_.push_back({at, original});
    } else {
      map_.emplace(at, original);
    }
  }
  const Original* find(const cl::IntPoint& at) const {
    if (listed_) {
      for (const Listed& e : list_) {
        if (e.at.X == at.X && e.at.Y == at.Y) return &e.original;
      }
      return nullptr;
    }
    auto found = map_.find(at);
    return found == map_.end() ? nullptr : &found->second;
  }

 private:
  static constexpr size_t kListedCorners = 64;
  struct Listed {
    cl::IntPoint at;
    Original original;
  };
  static thread_local std::vector<Listed> list_;
  bool listed_;
  std::unordered_map<cl::IntPoint, Original, PointKey> map_;
};
thread_local std::vector<Originals::Listed> Originals::list_;

bool sameWhole(const cl::IntPoint& a, const cl::IntPoint& b) { return a.X == b.X && a.Y == b.Y; }

struct Box {
  cl::cInt minX, minY, maxX, maxY;
};

Box boxOf(const cl::Path& path) {
  Box box{path[0].X, path[0].Y, path[0].X, path[0].Y};
  for (const cl::IntPoint& p : path) {
    box.minX = std::min(box.minX, p.X);
    box.maxX = std::max(box.maxX, p.X);
    box.minY = std::min(box.minY, p.Y);
    box.maxY = std::max(box.maxY, p.Y);
  }
  return box;
}

cl::Path rectangle(cl::cInt minX, cl::cInt minY, cl::cInt maxX, cl::cInt maxY) {
  return {{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}};
}

// Whether an outline passes a corner twice: it touches itself there.
bool touchesItself(const cl::Paths& paths) {
  thread_local cl::Path sorted;
  const RoomsKeptSmall keptSmall(kKeptRoom, sorted);
  for (const cl::Path& path : paths) {
    sorted = path;
    std::sort(sorted.begin(), sorted.end(), [](const cl::IntPoint& a, const cl::IntPoint& b) {
      return a.X != b.X ? a.X < b.X : a.Y < b.Y;
    });
    if (std::adjacent_find(sorted.begin(), sorted.end(), sameWhole) != sorted.end()) return true;
  }
  return false;
}

// Clipper's outlines never cross, but may touch themselves at a corner; its strictly simple
// mode parts them there, at a cost that grows with the square of the corners, so it is asked
// for only where an outline does touch itself. The outlines are taken as plain paths and
// nested here (see outline_nesting.h): false when that is past its bound.
bool executeSimple(cl::Clipper& clipper, cl::ClipType type, NestedOutlines& outlines,
                   cl::PolyFillType subject, cl::PolyFillType clip) {
  clipper.Execute(type, outlines.paths, subject, clip);
  if (touchesItself(outlines.paths)) {
    clipper.StrictlySimple(true);
    clipper.Execute(type, outlines.paths, subject, clip);
  }
  return nestOutlines(outlines);
}

void appendRing(const Rings& rings, size_t ring, Rings& out) {
  for (size_t i = ringBegin(rings, ring); i < ringEnd(rings, ring); ++i) {
    out.points.push_back(rings.points[i]);
  }
}

// The corners of a piece from begin to the end: those that came out equal once back in the
// ring's own coordinates are one; a piece left with fewer than three is dropped.
void endPiece(Rings& out, size_t begin) {
  auto same = [](PlotPoint a, PlotPoint b) { return a.x == b.x && a.y == b.y; };
  auto end =
      std::unique(out.points.begin() + static_cast<std::ptrdiff_t>(begin), out.points.end(), same);
  out.points.erase(end, out.points.end());
  while (out.points.size() > begin + 1 && same(out.points.back(), out.points[begin])) {
    out.points.pop_back();
  }
  if (out.points.size() < begin + 3) {
    out.points.resize(begin);
    return;
  }
  out.starts.push_back(begin);
}

// A lone ring that Clipper gives back unchanged as the one piece: in whole numbers its
// corners (repeats in a row and the closing one left out, as Clipper leaves them out) are
// all apart, none lies on the line through its neighbours (Clipper would drop it) and no
// edge meets another but its neighbours at their common corner. Most filled outlines of
// plots are such rings (pads, small shapes); these are taken as given, past the sweep's bound
// (which a ring of so few corners never reaches) and Clipper. Larger rings and rings far out
// go the general way, so that the products below stay within 64 bits.
constexpr size_t kMostCornersTakenAsGiven = 64;
constexpr cl::cInt kAsGivenReach = cl::cInt{1} << 29;

bool fillsAsGiven(const Rings& rings) {
  if (ringCount(rings) != 1) return false;
  cl::IntPoint c[kMostCornersTakenAsGiven + 1];
  size_t n = 0;
  for (size_t v = ringBegin(rings, 0); v < ringEnd(rings, 0); ++v) {
    const PlotPoint p = rings.points[v];
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    const cl::IntPoint w = toWhole(p);
    if (w.X > kAsGivenReach || w.X < -kAsGivenReach || w.Y > kAsGivenReach || w.Y < -kAsGivenReach)
      return false;
    if (n > 0 && sameWhole(c[n - 1], w)) continue;
    if (n == std::size(c)) return false;
    c[n++] = w;
  }
  if (n > 1 && sameWhole(c[n - 1], c[0])) --n;
  if (n < 3 || n > kMostCornersTakenAsGiven) return false;
  auto side = [](const cl::IntPoint& a, const cl::IntPoint& b, const cl::IntPoint& p) {
    const cl::cInt v = (b.X - a.X) * (p.Y - a.Y) - (b.Y - a.Y) * (p.X - a.X);
    return (v > 0) - (v < 0);
  };
  // Whether p, on the line through a and b, lies on the edge from a to b.
  auto within = [](const cl::IntPoint& a, const cl::IntPoint& b, const cl::IntPoint& p) {
    return std::min(a.X, b.X) <= p.X && p.X <= std::max(a.X, b.X) && std::min(a.Y, b.Y) <= p.Y &&
           p.Y <= std::max(a.Y, b.Y);
  };
  for (size_t i = 0; i < n; ++i) {
    const cl::IntPoint& a = c[i];
    const cl::IntPoint& b = c[(i + 1) % n];
    if (side(c[(i + n - 1) % n], a, b) == 0) return false;
    for (size_t j = i + 1; j < n; ++j) {
      if (sameWhole(a, c[j])) return false;
      if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours
      const cl::IntPoint& d = c[j];
      const cl::IntPoint& e = c[(j + 1) % n];
      const int s1 = side(a, b, d), s2 = side(a, b, e), s3 = side(d, e, a), s4 = side(d, e, b);
      if (s1 * s2 < 0 && s3 * s4 < 0) return false;
      if ((s1 == 0 && within(a, b, d)) || (s2 == 0 && within(a, b, e)) ||
          (s3 == 0 && within(d, e, a)) || (s4 == 0 && within(d, e, b)))
        return false;
    }
  }
  return true;
}

class Cutter {
 public:
  Cutter(const Rings& rings, const Originals& originals, FillArea& area)
      : rings_(rings), originals_(originals), area_(area) {}

  // The outer outlines at the top, each with its holes and the islands inside those.
  void takeAll(const NestedOutlines& outlines, int cuts) {
    for (uint32_t i = 0; i < outlines.paths.size(); ++i) {
      if (outlines.parent[i] == kNoOutline) take(outlines, i, cuts);
    }
  }

 private:
  // An outer outline with its holes; the islands inside the holes after it.
  void take(const NestedOutlines& outlines, uint32_t outer, int cuts) {
    const uint32_t first = outlines.firstChild[outer];
    if (first == kNoOutline) {
      emit(outlines.paths[outer]);
    } else {
      cl::Paths shape{outlines.paths[outer]};
      for (uint32_t hole = first; hole != kNoOutline; hole = outlines.nextSibling[hole]) {
        shape.push_back(outlines.paths[hole]);
      }
      cut(shape, cuts);
    }
    for (uint32_t hole = first; hole != kNoOutline; hole = outlines.nextSibling[hole]) {
      for (uint32_t island = outlines.firstChild[hole]; island != kNoOutline;
           island = outlines.nextSibling[island]) {
        take(outlines, island, cuts);
      }
    }
  }

  // An outline with holes is cut in two across the middle of one hole (the middle one of
  // them, so the holes are shared out): each half of that hole opens onto the cut and is no
  // hole any more. Both halves share the cut exactly, so the pieces meet without a gap.
  void cut(const cl::Paths& shape, int cuts) {
    if (cuts >= kMaxCuts) {
      ++area_.piecesLeftOut;
      return;
    }
    std::vector<std::pair<cl::cInt, size_t>> middles;
    for (size_t i = 1; i < shape.size(); ++i) {
      const Box b = boxOf(shape[i]);
      middles.push_back({b.minX / 2 + b.maxX / 2, i});
    }
    std::nth_element(middles.begin(), middles.begin() + middles.size() / 2, middles.end());
    const Box hole = boxOf(shape[middles[middles.size() / 2].second]);
    const Box all = boxOf(shape[0]);
    // Across the wider extent of the hole, so that the cut runs through its inside.
    const bool vertical = hole.maxX - hole.minX >= hole.maxY - hole.minY;
    const cl::cInt at = vertical ? hole.minX + (hole.maxX - hole.minX) / 2
                                 : hole.minY + (hole.maxY - hole.minY) / 2;
    const cl::Path halves[2] = {vertical ? rectangle(all.minX - 1, all.minY - 1, at, all.maxY + 1)
                                         : rectangle(all.minX - 1, all.minY - 1, all.maxX + 1, at),
                                vertical ? rectangle(at, all.minY - 1, all.maxX + 1, all.maxY + 1)
                                         : rectangle(all.minX - 1, at, all.maxX + 1, all.maxY + 1)};
    for (const cl::Path& half : halves) {
      cl::Clipper clipper;
      clipper.AddPaths(shape, cl::ptSubject, true);
      clipper.AddPath(half, cl::ptClip, true);
      NestedOutlines outlines;
      if (!executeSimple(clipper, cl::ctIntersection, outlines, cl::pftNonZero, cl::pftNonZero)) {
        ++area_.piecesLeftOut;
        continue;
      }
      takeAll(outlines, cuts + 1);
    }
  }

  void emit(const cl::Path& contour) {
    Rings& out = area_.pieces;
    const size_t begin = out.points.size();
    // A piece that is a ring unchanged is written as the ring was given.
    size_t ring = SIZE_MAX;
    bool allOriginal = true;
    for (const cl::IntPoint& p : contour) {
      const Original* found = originals_.find(p);
      if (found == nullptr) {
        allOriginal = false;
        out.points.push_back(
            {static_cast<double>(p.X) / kScale, static_cast<double>(p.Y) / kScale});
        continue;
      }
      if (ring == SIZE_MAX) ring = found->ring;
      if (found->ring != ring) allOriginal = false;
      out.points.push_back(found->point);
    }
    if (allOriginal && ring != SIZE_MAX && sameAsRing(ring, contour.size())) {
      out.points.resize(begin);
      appendRing(ring);
    }
    endPiece(out, begin);
  }

  // Whether a ring has as many distinct corners (each differing from the one before) as a
  // contour of that size, all of which are the ring's.
  bool sameAsRing(size_t ring, size_t corners) const {
    size_t distinct = 0;
    const size_t b = ringBegin(rings_, ring);
    const size_t e = ringEnd(rings_, ring);
    for (size_t i = b; i < e; ++i) {
      if (i == b || !sameWhole(toWhole(rings_.points[i]), toWhole(rings_.points[i - 1])))
        ++distinct;
    }
    if (distinct > 1 && sameWhole(toWhole(rings_.points[b]), toWhole(rings_.points[e - 1])))
      --distinct;
    return distinct == corners;
  }

  void appendRing(size_t ring) { pentrace::appendRing(rings_, ring, area_.pieces); }

  const Rings& rings_;
  const Originals& originals_;
  FillArea& area_;
};

cl::Path pathOf(const Rings& rings, size_t i) {
  cl::Path path;
  for (size_t v = ringBegin(rings, i); v < ringEnd(rings, i); ++v) {
    const PlotPoint p = rings.points[v];
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    const cl::IntPoint whole = toWhole(p);
    if (!path.empty() && sameWhole(path.back(), whole)) continue;
    path.push_back(whole);
  }
  return path;
}

// Clipper sweeps the rings from bottom to top, visiting every edge at every height where a
// corner or a crossing lies while the edge spans it: a ring of many long edges, or of many
// crossings, would keep it busy for hours. Both are counted first, each within a bound of its
// own, and a fill past them is left out.
constexpr uint64_t kMaxSweepVisits = 100'000'000;
constexpr uint64_t kMaxCrossings = 100'000;
constexpr size_t kMaxFiledEdges = 4'000'000;
constexpr uint64_t kMaxPairTests = 50'000'000;
// Rings of so few edges in all never reach the bounds: at most 64 * 64 visits; a grid of at
// most 8 cells a side, whose cells are at least an eighth of the rings' extent, so that an
// edge (at most 1.42 extents long) is filed in at most 24 cells: at most 64 * 24 filed edges,
// and pairs tried (and crossings counted) at most 24 times for each of the 2016 pairs.
constexpr size_t kEdgesAlwaysWithinBounds = 64;

struct Edge {
  cl::IntPoint a, b;
};
// Whole numbers within this of the origin differ by at most 2^30: products below 2^60.
constexpr cl::cInt kNearReach = cl::cInt{1} << 29;

// Whether two edges cross at a point inside both (touching ends aside).
bool cross(const Edge& e, const Edge& f, bool near) {
  // Near the origin the products fit 64 bits and are exact, as the long doubles are.
  auto nearSide = [](const cl::IntPoint& p, const cl::IntPoint& q, const cl::IntPoint& r) {
    const cl::cInt v = (q.X - p.X) * (r.Y - p.Y) - (q.Y - p.Y) * (r.X - p.X);
    return (v > 0) - (v < 0);
  };
  if (near) {
    return nearSide(e.a, e.b, f.a) * nearSide(e.a, e.b, f.b) < 0 &&
           nearSide(f.a, f.b, e.a) * nearSide(f.a, f.b, e.b) < 0;
  }
  auto side = [](const cl::IntPoint& p, const cl::IntPoint& q, const cl::IntPoint& r) {
    const long double v =
        static_cast<long double>(q.X - p.X) * static_cast<long double>(r.Y - p.Y) -
        static_cast<long double>(q.Y - p.Y) * static_cast<long double>(r.X - p.X);
    return v > 0 ? 1 : v < 0 ? -1 : 0;
  };
  const int s1 = side(e.a, e.b, f.a);
  const int s2 = side(e.a, e.b, f.b);
  const int s3 = side(f.a, f.b, e.a);
  const int s4 = side(f.a, f.b, e.b);
  return s1 * s2 < 0 && s3 * s4 < 0;
}

// fastPath: the visits are counted only where they might reach the bound (an edge visits at
// most every height, and there are no more heights than edges).
bool sweepWithinBounds(const cl::Paths& paths, bool fastPath) {
  // (kept from fill to fill, so that a fill allocates nothing for them)
  thread_local std::vector<Edge> edges;
  thread_local std::vector<cl::cInt> heights;
  thread_local std::vector<std::pair<uint64_t, uint32_t>> filed;
  // but for the room of an unusually large fill
  const RoomsKeptSmall keptSmall(kKeptRoom, edges, heights);
  const RoomsKeptSmall filedKeptSmall(4 * kKeptRoom, filed);
  edges.clear();
  heights.clear();
  filed.clear();
  for (const cl::Path& path : paths) {
    for (size_t i = 0; i < path.size(); ++i) {
      edges.push_back({path[i], path[(i + 1) % path.size()]});
      heights.push_back(path[i].Y);
    }
  }
  const auto count = static_cast<uint64_t>(edges.size());
  if (!fastPath || count * count > kMaxSweepVisits) {
    std::sort(heights.begin(), heights.end());
    heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
    uint64_t visits = 0;
    for (const Edge& e : edges) {
      const auto low = std::lower_bound(heights.begin(), heights.end(), std::min(e.a.Y, e.b.Y));
      const auto high = std::upper_bound(heights.begin(), heights.end(), std::max(e.a.Y, e.b.Y));
      visits += static_cast<uint64_t>(high - low);
      if (visits > kMaxSweepVisits) return false;
    }
  }
  // Crossings, counted in the square cells of a grid over the rings: each pair of edges that
  // share a cell is tried there (a pair that shares several cells counts in each: the bound
  // errs on the safe side).
  Box all{edges[0].a.X, edges[0].a.Y, edges[0].a.X, edges[0].a.Y};
  for (const Edge& e : edges) {
    for (const cl::IntPoint& p : {e.a, e.b}) {
      all.minX = std::min(all.minX, p.X);
      all.maxX = std::max(all.maxX, p.X);
      all.minY = std::min(all.minY, p.Y);
      all.maxY = std::max(all.maxY, p.Y);
    }
  }
  const bool near = all.minX >= -kNearReach && all.maxX <= kNearReach && all.minY >= -kNearReach &&
                    all.maxY <= kNearReach;
  const double cells = std::fmin(1024, std::ceil(std::sqrt(static_cast<double>(edges.size()))));
  const double size = std::fmax(1, std::fmax(static_cast<double>(all.maxX - all.minX),
                                             static_cast<double>(all.maxY - all.minY)) /
                                       cells);
  auto cellOf = [&](double x, double y) {
    const auto cx = static_cast<uint64_t>((x - static_cast<double>(all.minX)) / size);
    const auto cy = static_cast<uint64_t>((y - static_cast<double>(all.minY)) / size);
    return cx * 2048 + cy;
  };
  for (uint32_t i = 0; i < edges.size(); ++i) {
    const Edge& e = edges[i];
    const double dx = static_cast<double>(e.b.X - e.a.X);
    const double dy = static_cast<double>(e.b.Y - e.a.Y);
    const auto steps = static_cast<uint64_t>(std::ceil(std::hypot(dx, dy) / (size / 2)));
    if (filed.size() + steps + 1 > kMaxFiledEdges) return false;
    uint64_t last = UINT64_MAX;
    for (uint64_t k = 0; k <= steps; ++k) {
      const double t = steps == 0 ? 0 : static_cast<double>(k) / static_cast<double>(steps);
      const uint64_t cell =
          cellOf(static_cast<double>(e.a.X) + t * dx, static_cast<double>(e.a.Y) + t * dy);
      if (cell != last) filed.push_back({cell, i});
      last = cell;
    }
  }
  std::sort(filed.begin(), filed.end());
  filed.erase(std::unique(filed.begin(), filed.end()), filed.end());
  uint64_t crossings = 0;
  uint64_t tests = 0;
  for (size_t begin = 0; begin < filed.size();) {
    size_t end = begin;
    while (end < filed.size() && filed[end].first == filed[begin].first) ++end;
    for (size_t i = begin; i < end; ++i) {
      for (size_t j = i + 1; j < end; ++j) {
        if (++tests > kMaxPairTests) return false;
        if (cross(edges[filed[i].second], edges[filed[j].second], near) &&
            ++crossings > kMaxCrossings)
          return false;
      }
    }
    begin = end;
  }
  return true;
}

}  // namespace

void clearRings(Rings& rings) {
  rings.points.clear();
  rings.starts.clear();
}

void startRing(Rings& rings) { rings.starts.push_back(rings.points.size()); }

namespace {

// The area of the rings the general way: Clipper, then cut into pieces without holes.
void computeThroughClipper(const Rings& rings, FillRule rule, const ClipBox* window, FillArea& area,
                           bool fastPath) {
  cl::Paths paths;
  Originals originals(rings.points.size());
  for (size_t i = 0; i < ringCount(rings); ++i) {
    cl::Path path = pathOf(rings, i);
    if (path.size() < 3) continue;
    for (size_t v = ringBegin(rings, i); v < ringEnd(rings, i); ++v) {
      const PlotPoint p = rings.points[v];
      if (std::isfinite(p.x) && std::isfinite(p.y)) originals.add(toWhole(p), Original{p, i});
    }
    paths.push_back(std::move(path));
  }
  if (paths.empty()) return;
  size_t edges = 0;
  for (const cl::Path& path : paths) edges += path.size();
  if (!(fastPath && edges <= kEdgesAlwaysWithinBounds) && !sweepWithinBounds(paths, fastPath)) {
    ++area.piecesLeftOut;
    return;
  }
  const cl::PolyFillType fill = rule == FillRule::EvenOdd ? cl::pftEvenOdd : cl::pftNonZero;
  cl::Clipper clipper;
  NestedOutlines outlines;
  bool nested = false;
  try {
    clipper.AddPaths(paths, cl::ptSubject, true);
    if (window != nullptr) {
      clipper.AddPath(rectangle(toWhole(window->minX), toWhole(window->minY), toWhole(window->maxX),
                                toWhole(window->maxY)),
                      cl::ptClip, true);
      nested = executeSimple(clipper, cl::ctIntersection, outlines, fill, cl::pftNonZero);
    } else {
      nested = executeSimple(clipper, cl::ctUnion, outlines, fill, fill);
    }
    if (!nested) {
      ++area.piecesLeftOut;
      return;
    }
    Cutter cutter(rings, originals, area);
    cutter.takeAll(outlines, 0);
  } catch (const cl::clipperException&) {
    // Coordinates Clipper cannot take: nothing of the fill is drawn.
    clearRings(area.pieces);
    ++area.piecesLeftOut;
  }
}

// Pads of one shape recur all over a board: the pieces of a lone ring of few corners are
// remembered by the ring's shape (its corners in whole numbers from its first one) and given
// again for the same shape anywhere, as the ring's own corners at the same places in it.
// Clipper's answer then depends on the shape alone, and the pieces' corners are the ring's:
// only rings whose coordinates are whole numbers exactly (so that corners equal in whole
// numbers are equal), near the origin (Clipper's arithmetic the same everywhere), without a
// -0 (equal to 0 but written apart), whose edges do not cross (Clipper computes no new point)
// and whose pieces are all corners of the ring are remembered.
constexpr size_t kMostCornersRemembered = 24;
constexpr size_t kMostPieceCornersRemembered = 36;
constexpr size_t kFillsRemembered = 128;

// Offsets of corners near the origin from one another fit 32 bits.
struct Offset {
  int32_t x, y;
};

struct Shape {
  size_t corners = 0;
  Offset at[kMostCornersRemembered];  // from the first corner
  uint64_t hash = 0;
};

struct RememberedFill {
  Shape shape;  // no corners: nothing remembered
  FillRule rule = FillRule::EvenOdd;
  uint8_t pieces = 0;
  uint8_t pieceCorners = 0;
  uint8_t starts[kMostPieceCornersRemembered / 3];
  uint8_t corner[kMostPieceCornersRemembered];  // the ring's, for each corner of the pieces
};

bool shapeOf(const Rings& rings, Shape& shape) {
  if (ringCount(rings) != 1) return false;
  const size_t b = ringBegin(rings, 0);
  const size_t e = ringEnd(rings, 0);
  if (e - b < 3 || e - b > kMostCornersRemembered) return false;
  uint64_t hash = 1469598103934665603u;
  cl::IntPoint first{};
  for (size_t v = b; v < e; ++v) {
    const PlotPoint p = rings.points[v];
    if (!(std::fabs(p.x) < kFillReach) || !(std::fabs(p.y) < kFillReach)) return false;
    const cl::IntPoint w = toWhole(p);
    if (static_cast<double>(w.X) / kScale != p.x || static_cast<double>(w.Y) / kScale != p.y ||
        (p.x == 0 && std::signbit(p.x)) || (p.y == 0 && std::signbit(p.y)) || w.X > kAsGivenReach ||
        w.X < -kAsGivenReach || w.Y > kAsGivenReach || w.Y < -kAsGivenReach)
      return false;
    if (v == b) first = w;
    const Offset at{static_cast<int32_t>(w.X - first.X), static_cast<int32_t>(w.Y - first.Y)};
    shape.at[v - b] = at;
    for (const int32_t c : {at.x, at.y}) hash = (hash ^ static_cast<uint32_t>(c)) * 1099511628211u;
  }
  shape.corners = e - b;
  // (mixed, as the corners' low bits are mostly zero)
  hash ^= hash >> 31;
  hash *= 0xbf58476d1ce4e5b9u;
  shape.hash = hash ^ (hash >> 29);
  return true;
}

bool sameShape(const Shape& a, const Shape& b) {
  if (a.corners != b.corners || a.hash != b.hash) return false;
  for (size_t i = 0; i < a.corners; ++i) {
    if (a.at[i].x != b.at[i].x || a.at[i].y != b.at[i].y) return false;
  }
  return true;
}

// Whether two edges of the closed outline, not neighbours, cross at a point inside both.
bool edgesCross(const Shape& shape) {
  const size_t n = shape.corners;
  const Offset* c = shape.at;
  auto side = [](const Offset& a, const Offset& b, const Offset& p) {
    const int64_t v =
        (int64_t{b.x} - a.x) * (int64_t{p.y} - a.y) - (int64_t{b.y} - a.y) * (int64_t{p.x} - a.x);
    return (v > 0) - (v < 0);
  };
  for (size_t i = 0; i < n; ++i) {
    const Offset& a = c[i];
    const Offset& b = c[(i + 1) % n];
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours
      const Offset& d = c[j];
      const Offset& e = c[(j + 1) % n];
      if (side(a, b, d) * side(a, b, e) < 0 && side(d, e, a) * side(d, e, b) < 0) return true;
    }
  }
  return false;
}

RememberedFill& rememberedFor(const Shape& shape, FillRule rule) {
  // (on the heap, and only for a thread that fills small rings)
  thread_local std::unique_ptr<RememberedFill[]> remembered;
  if (!remembered) remembered = std::make_unique<RememberedFill[]>(kFillsRemembered);
  return remembered[(shape.hash * 2 + (rule == FillRule::NonZero ? 1 : 0)) % kFillsRemembered];
}

// The area's pieces as places in the ring, where every corner of them is one of the ring's.
void remember(const Rings& rings, const Shape& shape, FillRule rule, const FillArea& area) {
  const Rings& pieces = area.pieces;
  if (area.piecesLeftOut != 0 || pieces.points.size() > kMostPieceCornersRemembered ||
      edgesCross(shape))
    return;
  RememberedFill entry;
  const size_t b = ringBegin(rings, 0);
  const size_t e = ringEnd(rings, 0);
  for (size_t k = 0; k < pieces.points.size(); ++k) {
    const PlotPoint p = pieces.points[k];
    size_t v = b;
    while (v < e && !(rings.points[v].x == p.x && rings.points[v].y == p.y)) ++v;
    if (v == e) return;
    entry.corner[k] = static_cast<uint8_t>(v - b);
  }
  for (size_t i = 0; i < ringCount(pieces); ++i) {
    entry.starts[i] = static_cast<uint8_t>(ringBegin(pieces, i));
  }
  entry.pieces = static_cast<uint8_t>(ringCount(pieces));
  entry.pieceCorners = static_cast<uint8_t>(pieces.points.size());
  entry.shape = shape;
  entry.rule = rule;
  rememberedFor(shape, rule) = entry;
}

}  // namespace

void computeFillArea(const Rings& rings, FillRule rule, const ClipBox* window, FillArea& area,
                     bool fastPath) {
  clearRings(area.pieces);
  area.piecesLeftOut = 0;
  area.remembered = false;
  if (!fastPath || window != nullptr) {
    computeThroughClipper(rings, rule, window, area, fastPath);
    return;
  }
  if (fillsAsGiven(rings)) {
    appendRing(rings, 0, area.pieces);
    endPiece(area.pieces, 0);
    return;
  }
  Shape shape;
  if (!shapeOf(rings, shape)) {
    computeThroughClipper(rings, rule, window, area, fastPath);
    return;
  }
  const RememberedFill& known = rememberedFor(shape, rule);
  if (known.rule == rule && sameShape(known.shape, shape)) {
    const size_t b = ringBegin(rings, 0);
    for (size_t i = 0; i < known.pieces; ++i) area.pieces.starts.push_back(known.starts[i]);
    for (size_t k = 0; k < known.pieceCorners; ++k) {
      area.pieces.points.push_back(rings.points[b + known.corner[k]]);
    }
    area.remembered = true;
    return;
  }
  computeThroughClipper(rings, rule, window, area, fastPath);
  remember(rings, shape, rule, area);
}

bool hatchArea(const FillArea& area, const Hatch& hatch, size_t maxLines,
               std::vector<HatchLine>& lines) {
  const Rings& pieces = area.pieces;
  if (pieces.points.empty() || !(hatch.spacing > 0)) return true;
  const double ux = std::cos(hatch.angle);
  const double uy = std::sin(hatch.angle);
  // A corner's place from the anchor: along the lines (t) and across them (o).
  auto along = [&](PlotPoint p) {
    return (p.x - hatch.anchor.x) * ux + (p.y - hatch.anchor.y) * uy;
  };
  auto across = [&](PlotPoint p) {
    return -(p.x - hatch.anchor.x) * uy + (p.y - hatch.anchor.y) * ux;
  };
  double low = INFINITY;
  double high = -INFINITY;
  for (const PlotPoint& p : pieces.points) {
    low = std::fmin(low, across(p));
    high = std::fmax(high, across(p));
  }
  const double first = std::ceil(low / hatch.spacing);
  const double last = std::floor(high / hatch.spacing);
  if (!std::isfinite(first) || !std::isfinite(last)) return false;
  if (last < first) return true;
  if (last - first + 1 > static_cast<double>(maxLines)) return false;
  // Where each edge crosses the lines (counted once at a corner: the edge holds its lower end
  // across the lines, not its upper); inside the area between pairs along each line, as the
  // pieces do not overlap.
  struct Crossing {
    int64_t line;
    double t;
  };
  std::vector<Crossing> crossings;
  for (size_t i = 0; i < ringCount(pieces); ++i) {
    const size_t b = ringBegin(pieces, i);
    const size_t e = ringEnd(pieces, i);
    for (size_t v = b; v < e; ++v) {
      const PlotPoint p = pieces.points[v];
      const PlotPoint q = pieces.points[v + 1 < e ? v + 1 : b];
      const double op = across(p);
      const double oq = across(q);
      if (op == oq) continue;
      const double lo = std::fmin(op, oq);
      const double hi = std::fmax(op, oq);
      for (double k = std::ceil(lo / hatch.spacing); k * hatch.spacing < hi; ++k) {
        if (crossings.size() >= kMaxHatchCrossings) return false;
        const double f = (k * hatch.spacing - op) / (oq - op);
        const PlotPoint at{p.x + f * (q.x - p.x), p.y + f * (q.y - p.y)};
        crossings.push_back({static_cast<int64_t>(k), along(at)});
      }
    }
  }
  std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) {
    return a.line != b.line ? a.line < b.line : a.t < b.t;
  });
  // Two crossings at one place are a cut between two pieces (or corners meeting): the line
  // runs on through it.
  size_t kept = 0;
  for (size_t i = 0; i < crossings.size(); ++i) {
    if (i + 1 < crossings.size() && crossings[i + 1].line == crossings[i].line &&
        crossings[i + 1].t == crossings[i].t) {
      ++i;
      continue;
    }
    crossings[kept++] = crossings[i];
  }
  crossings.resize(kept);
  for (size_t i = 0; i + 1 < crossings.size();) {
    if (crossings[i + 1].line != crossings[i].line) {
      ++i;  // an odd crossing left over where a corner lies on a line
      continue;
    }
    const double o = static_cast<double>(crossings[i].line) * hatch.spacing;
    const PlotPoint base{hatch.anchor.x - o * uy, hatch.anchor.y + o * ux};
    const double t0 = crossings[i].t;
    const double t1 = crossings[i + 1].t;
    if (t1 > t0) {
      lines.push_back({{base.x + t0 * ux, base.y + t0 * uy}, {base.x + t1 * ux, base.y + t1 * uy}});
    }
    i += 2;
  }
  return true;
}

}  // namespace pentrace
