// Every POLYGON that the HP-GL/2 mode writes, over the sample corpus beside the repository and
// the feature plots, is one EAGLE fills as it stands: at least three corners, none repeating
// the one before, no edge meeting another but its neighbours at their common corner. Checked
// on the digits the script holds, in whole millionths of a millimetre.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/corpus_files.h"
#include "support/run_harness.h"

namespace pentrace::testing {
namespace {

namespace fs = std::filesystem;

struct Corner {
  int64_t x = 0;
  int64_t y = 0;
};

bool operator==(Corner a, Corner b) { return a.x == b.x && a.y == b.y; }

// "-12.345678" as -12345678.
int64_t millionths(const std::string& text) {
  const size_t point = text.find('.');
  std::string digits = text.substr(0, point);
  std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
  fraction.resize(6, '0');
  const bool negative = digits.find('-') != std::string::npos;
  std::erase_if(digits, [](char c) { return c < '0' || c > '9'; });
  const int64_t whole = digits.empty() ? 0 : std::stoll(digits);
  const int64_t value = whole * 1'000'000 + std::stoll(fraction);
  return negative ? -value : value;
}

std::vector<std::vector<Corner>> polygonsOf(const std::string& script) {
  std::vector<std::vector<Corner>> polygons;
  for (size_t at = script.find("\nPOLYGON"); at != std::string::npos;
       at = script.find("\nPOLYGON", at + 1)) {
    const size_t end = script.find(';', at);
    std::vector<Corner> corners;
    for (size_t open = script.find('(', at); open < end; open = script.find('(', open + 1)) {
      std::istringstream pair(script.substr(open + 1, script.find(')', open) - open - 1));
      std::string x, y;
      pair >> x >> y;
      corners.push_back({millionths(x), millionths(y)});
    }
    // The script closes each polygon on its first corner.
    if (corners.size() > 1 && corners.back() == corners.front()) corners.pop_back();
    polygons.push_back(corners);
  }
  return polygons;
}

int side(Corner p, Corner q, Corner r) {
  const __int128 v = static_cast<__int128>(q.x - p.x) * (r.y - p.y) -
                     static_cast<__int128>(q.y - p.y) * (r.x - p.x);
  return v > 0 ? 1 : v < 0 ? -1 : 0;
}

bool onSegment(Corner p, Corner q, Corner r) {
  return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
         r.y <= std::max(p.y, q.y);
}

bool meet(Corner a, Corner b, Corner c, Corner d) {
  const int s1 = side(a, b, c), s2 = side(a, b, d), s3 = side(c, d, a), s4 = side(c, d, b);
  if (s1 * s2 < 0 && s3 * s4 < 0) return true;
  return (s1 == 0 && onSegment(a, b, c)) || (s2 == 0 && onSegment(a, b, d)) ||
         (s3 == 0 && onSegment(c, d, a)) || (s4 == 0 && onSegment(c, d, b));
}

std::string fault(const std::vector<Corner>& ring) {
  const size_t n = ring.size();
  if (n < 3) return "fewer than three corners";
  for (size_t i = 0; i < n; ++i) {
    if (ring[i] == ring[(i + 1) % n]) return "corner " + std::to_string(i) + " repeats";
  }
  // Edges in the order of their left ends: each is tried against those that begin before it
  // ends.
  std::vector<size_t> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = i;
  auto low = [&](size_t i) { return std::min(ring[i].x, ring[(i + 1) % n].x); };
  auto high = [&](size_t i) { return std::max(ring[i].x, ring[(i + 1) % n].x); };
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return low(a) < low(b); });
  for (size_t k = 0; k < n; ++k) {
    const size_t i = order[k];
    for (size_t m = k + 1; m < n && low(order[m]) <= high(i); ++m) {
      const size_t j = order[m];
      const Corner a = ring[i], b = ring[(i + 1) % n], c = ring[j], d = ring[(j + 1) % n];
      const bool neighbours = (i + 1) % n == j || (j + 1) % n == i;
      if (!neighbours) {
        if (meet(a, b, c, d)) return "edges " + std::to_string(i) + " and " + std::to_string(j);
        continue;
      }
      // Neighbours share one corner; they must not run back along each other.
      const Corner shared = (i + 1) % n == j ? b : a;
      const Corner far1 = (i + 1) % n == j ? a : b;
      const Corner far2 = (i + 1) % n == j ? d : c;
      if (side(far1, shared, far2) == 0 &&
          (onSegment(shared, far1, far2) || onSegment(shared, far2, far1))) {
        return "edges " + std::to_string(i) + " and " + std::to_string(j) + " fold back";
      }
    }
  }
  return "";
}

std::vector<fs::path> plotsToCheck() {
  std::vector<fs::path> plots =
      filesIn(fs::path(PENTRACE_SOURCE_DIR) / "tests" / "fixtures" / "hpgl2", {".md"});
  for (const fs::path& plot : filesIn(sampleCorpus(), {".md"})) plots.push_back(plot);
  std::sort(plots.begin(), plots.end());
  return plots;
}

TEST(Hpgl2Polygons, EveryPolygonWrittenIsSimple) {
  size_t polygons = 0;
  for (const fs::path& plot : plotsToCheck()) {
    SCOPED_TRACE(plot.string());
    std::ifstream in(plot, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    RunHarness h(kBoardSettings + "ASPRATIO 1\r\nHPGL2 1\r\n");
    h.files.files["BOARD.PLT"] = text.str();
    h.run("BOARD.PLT", "\n\n\n\n");
    const std::vector<std::vector<Corner>> found = polygonsOf(h.script());
    for (size_t i = 0; i < found.size(); ++i) EXPECT_EQ(fault(found[i]), "") << "polygon " << i;
    polygons += found.size();
  }
  EXPECT_GT(polygons, 0u);
}

// The check itself sees the faults it looks for.
TEST(Hpgl2Polygons, TheCheckSeesCrossingsTouchesAndRepeats) {
  EXPECT_EQ(fault({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), "");
  EXPECT_NE(fault({{0, 0}, {10, 10}, {10, 0}, {0, 10}}), "") << "a bow tie";
  EXPECT_NE(fault({{0, 0}, {10, 0}, {10, 0}, {0, 10}}), "") << "a repeated corner";
  EXPECT_NE(fault({{0, 0}, {10, 0}}), "") << "two corners";
  EXPECT_NE(fault({{0, 0}, {20, 0}, {20, 20}, {10, 0}, {0, 20}}), "") << "touching itself";
  EXPECT_NE(fault({{0, 0}, {20, 0}, {10, 0}, {10, 10}}), "") << "folding back";
}

}  // namespace
}  // namespace pentrace::testing
