#include "hpgl2/outline_nesting.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "base/kept_room.h"

namespace pentrace {
namespace {

namespace cl = ClipperLib;

struct Facts {
  cl::cInt minX, minY, maxX, maxY;
  double size;  // the area enclosed, whatever the orientation
  bool outer;
};

Facts factsOf(const cl::Path& path) {
  Facts f{path[0].X, path[0].Y, path[0].X, path[0].Y, 0, false};
  for (const cl::IntPoint& p : path) {
    f.minX = std::min(f.minX, p.X);
    f.maxX = std::max(f.maxX, p.X);
    f.minY = std::min(f.minY, p.Y);
    f.maxY = std::max(f.maxY, p.Y);
  }
  const double area = cl::Area(path);
  f.size = std::fabs(area);
  f.outer = area >= 0;  // Clipper's Orientation
  return f;
}

bool boxHolds(const Facts& around, const cl::IntPoint& p) {
  return around.minX <= p.X && p.X <= around.maxX && around.minY <= p.Y && p.Y <= around.maxY;
}

// The outlines of one kind filed in the cells of a grid over them, each in every cell its box
// covers: an outline that holds another holds the other's first corner (on its edge or inside),
// so it lies in that corner's cell.
class Grid {
 public:
  // false past the bound of work
  bool file(const std::vector<Facts>& facts, bool outer, NestedOutlines& o) {
    members_.clear();
    starts_.clear();
    bool any = false;
    uint32_t count = 0;
    for (const Facts& f : facts) {
      if (f.outer != outer) continue;
      ++count;
      if (!any) {
        all_ = f;
        any = true;
      }
      all_.minX = std::min(all_.minX, f.minX);
      all_.maxX = std::max(all_.maxX, f.maxX);
      all_.minY = std::min(all_.minY, f.minY);
      all_.maxY = std::max(all_.maxY, f.maxY);
    }
    side_ = any ? static_cast<uint32_t>(
                      std::clamp(std::ceil(std::sqrt(static_cast<double>(count))), 1.0, 1024.0))
                : 0;
    if (!any) return true;
    width_ = std::fmax(1, static_cast<double>(all_.maxX - all_.minX)) / side_;
    height_ = std::fmax(1, static_cast<double>(all_.maxY - all_.minY)) / side_;
    starts_.assign(static_cast<size_t>(side_) * side_ + 1, 0);
    for (const Facts& f : facts) {
      if (f.outer != outer) continue;
      o.work += uint64_t{column(f.maxX) - column(f.minX) + 1} * (row(f.maxY) - row(f.minY) + 1);
    }
    if (o.work > kMaxNestingWork) return false;
    // Counted, then filed in the paths' order.
    for (int pass = 0; pass < 2; ++pass) {
      if (pass == 1) {
        for (size_t c = 1; c < starts_.size(); ++c) starts_[c] += starts_[c - 1];
        members_.resize(starts_.back());
      }
      for (uint32_t i = 0; i < facts.size(); ++i) {
        const Facts& f = facts[i];
        if (f.outer != outer) continue;
        const uint32_t x0 = column(f.minX), x1 = column(f.maxX);
        const uint32_t y0 = row(f.minY), y1 = row(f.maxY);
        for (uint32_t x = x0; x <= x1; ++x) {
          for (uint32_t y = y0; y <= y1; ++y) {
            const size_t c = static_cast<size_t>(x) * side_ + y;
            if (pass == 0) {
              ++starts_[c + 1];
            } else {
              members_[starts_[c]++] = i;
            }
          }
        }
      }
    }
    // (filing moved each start to the next cell's)
    for (size_t c = starts_.size() - 1; c > 0; --c) starts_[c] = starts_[c - 1];
    starts_[0] = 0;
    return true;
  }

  // The outlines filed in the cell of p: none where p lies outside the grid.
  std::pair<const uint32_t*, const uint32_t*> at(const ClipperLib::IntPoint& p) const {
    if (side_ == 0 || p.X < all_.minX || p.X > all_.maxX || p.Y < all_.minY || p.Y > all_.maxY)
      return {nullptr, nullptr};
    const size_t c = static_cast<size_t>(column(p.X)) * side_ + row(p.Y);
    return {members_.data() + starts_[c], members_.data() + starts_[c + 1]};
  }

 private:
  uint32_t column(cl::cInt x) const { return cell(x - all_.minX, width_); }
  uint32_t row(cl::cInt y) const { return cell(y - all_.minY, height_); }
  uint32_t cell(cl::cInt from, double size) const {
    return static_cast<uint32_t>(
        std::fmin(side_ - 1, std::floor(static_cast<double>(from) / size)));
  }

  Facts all_{};
  uint32_t side_ = 0;
  double width_ = 1, height_ = 1;
  std::vector<size_t> starts_;
  std::vector<uint32_t> members_;
};

}  // namespace

bool nestOutlines(NestedOutlines& o) {
  cl::Paths& paths = o.paths;
  paths.erase(
      std::remove_if(paths.begin(), paths.end(), [](const cl::Path& p) { return p.size() < 3; }),
      paths.end());
  const auto n = static_cast<uint32_t>(paths.size());
  o.parent.assign(n, kNoOutline);
  o.firstChild.assign(n, kNoOutline);
  o.nextSibling.assign(n, kNoOutline);
  o.work = 0;
  // (kept from fill to fill, but for the room of an unusually large one)
  thread_local std::vector<Facts> facts;
  thread_local std::vector<std::pair<double, uint32_t>> candidates;
  const RoomsKeptSmall keptSmall(kKeptRoom, facts);
  const RoomsKeptSmall candidatesKeptSmall(kKeptRoom, candidates);
  facts.clear();
  bool holes = false;
  for (const cl::Path& path : paths) {
    facts.push_back(factsOf(path));
    holes = holes || !facts.back().outer;
  }
  // Without a hole every outline is an outer one at the top: nothing lies between.
  if (holes) {
    Grid grid;
    for (const bool outer : {true, false}) {
      // The holes in the outer outlines, then the islands in the holes.
      if (!grid.file(facts, outer, o)) return false;
      for (uint32_t i = 0; i < n; ++i) {
        const Facts& inner = facts[i];
        if (inner.outer == outer) continue;
        candidates.clear();
        const cl::IntPoint& corner = paths[i][0];
        const auto [first, last] = grid.at(corner);
        o.work += static_cast<uint64_t>(last - first);
        if (o.work > kMaxNestingWork) return false;
        for (const uint32_t* j = first; j != last; ++j) {
          const Facts& around = facts[*j];
          if (around.size >= inner.size && boxHolds(around, corner))
            candidates.push_back({around.size, *j});
        }
        // The smallest outline around is the nearest: tried first (a heap, as the first
        // tried mostly holds it).
        const auto later = std::greater<std::pair<double, uint32_t>>();
        std::make_heap(candidates.begin(), candidates.end(), later);
        for (auto end = candidates.end(); end != candidates.begin(); --end) {
          std::pop_heap(candidates.begin(), end, later);
          const uint32_t j = (end - 1)->second;
          // Inside where the first corner not on j's edge lies inside; on it all along, too.
          bool inside = true;
          for (const cl::IntPoint& p : paths[i]) {
            o.work += paths[j].size();
            if (o.work > kMaxNestingWork) return false;
            const int at = cl::PointInPolygon(p, paths[j]);
            if (at >= 0) {
              inside = at > 0;
              break;
            }
          }
          if (inside) {
            o.parent[i] = j;
            break;
          }
        }
      }
    }
  }
  for (uint32_t i = n; i-- > 0;) {
    const uint32_t p = o.parent[i];
    if (p == kNoOutline) continue;
    o.nextSibling[i] = o.firstChild[p];
    o.firstChild[p] = i;
  }
  return true;
}

}  // namespace pentrace
