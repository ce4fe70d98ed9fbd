// The test for crossing edges in blocks must answer as the test of every pair does, down to
// the rounding of its side test: outlines with corners as the script writes them (to the
// millionth), simple and crossing (one spike alone among them, crossing edges half the
// outline away, so that passing over a group or a block wrongly shows), long and short, and
// outlines whose edges lie along one slanted line, where the side test's rounding decides.
#include "base/eagle_limits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace pentrace {
namespace {

struct Corner {
  double x;
  double y;
};

class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  int below(int n) {
    state_ = state_ * 6364136223846793005u + 1442695040888963407u;
    return static_cast<int>((state_ >> 33) % static_cast<uint64_t>(n));
  }

 private:
  uint64_t state_;
};

double asWritten(double v) { return std::nearbyint(v * 1e6) / 1e6; }

std::vector<Corner> outline(Random& random, int kind, int n) {
  std::vector<Corner> corners;
  constexpr double kTurn = 2 * 3.14159265358979323846;
  // The comb's line: slanted, or all but level, where its corners lie a rounding apart.
  const bool slanted = random.below(2) == 0;
  const double slope = 1e-9 * random.below(1000);
  const double ux = slanted ? 0.6 : 1 / std::sqrt(1 + slope * slope);
  const double uy = slanted ? 0.8 : slope * ux;
  const int spikeAt = random.below(100000);
  for (int i = 0; i < n; ++i) {
    double x = 0;
    double y = 0;
    if (kind == 0) {  // star-shaped about a point: simple
      const double r = 20 + random.below(1000) / 100.0;
      x = 100 + r * std::cos(kTurn * i / n);
      y = 60 + r * std::sin(kTurn * i / n);
    } else if (kind == 1) {  // the same with now and then a spike across the middle
      const double r = random.below(40) == 0 ? 45 : 20 + random.below(1000) / 100.0;
      const double a = kTurn * i / n + (random.below(40) == 0 ? 3.0 : 0);
      x = 100 + r * std::cos(a);
      y = 60 + r * std::sin(a);
    } else if (kind == 2) {  // a comb whose teeth stand on one line, far out
      const double along = 3000.0 * i / n;
      const double off = i % 4 == 1 || i % 4 == 2 ? 0.000001 * random.below(3) : 0;
      x = -2000 + along * ux - off * uy;
      y = 1500 + along * uy + off * ux;
      if (i == n - 1) y += 5;  // back along the line, a little beside it
    } else if (kind == 4) {    // star-shaped with one spike across: crossings half round
      const bool spike = i == spikeAt % n;
      const double r = spike ? 45 : 20 + random.below(1000) / 100.0;
      const double a = kTurn * i / n + (spike ? 3.0 : 0);
      x = 100 + r * std::cos(a);
      y = 60 + r * std::sin(a);
    } else {  // a random walk of short steps: crossings somewhere
      const Corner last = corners.empty() ? Corner{0, 0} : corners.back();
      x = last.x + (random.below(2001) - 1000) / 100.0;
      y = last.y + (random.below(2001) - 1000) / 100.0;
    }
    corners.push_back({asWritten(x), asWritten(y)});
  }
  return corners;
}

TEST(OutlineCrossing, InBlocksAnswersAsEveryPair) {
  Random random(2027);
  std::vector<CornerBox> boxes;
  int crossing[5] = {};
  int total[5] = {};
  // (no long ones under a sanitizer, which takes its time)
  const bool sanitized = std::getenv("PENTRACE_SANITIZER_BUILD") != nullptr;
  for (int round = 0; round < 1500; ++round) {
    const int kind = round % 5;
    // (long ones too, that fill groups of blocks)
    const int n = 60 + random.below(round % 6 == 0 && !sanitized ? 2000 : 500);
    const std::vector<Corner> corners = outline(random, kind, n);
    const bool expected = outlineCrossesItself(corners);
    ASSERT_EQ(outlineCrossesItselfInBlocks(corners, boxes), expected)
        << "round " << round << ", kind " << kind << ", " << n << " corners";
    crossing[kind] += expected;
    ++total[kind];
  }
  // Each kind of outline reaches both answers, or is the kind it is meant to be.
  EXPECT_EQ(crossing[0], 0);
  EXPECT_GT(crossing[1], 0);
  EXPECT_LT(crossing[1], total[1]);
  // Along a slanted line the side test's rounding finds crossings where none lie: pruning
  // blocks by their boxes alone misses them.
  EXPECT_GT(crossing[2], 0);
  EXPECT_GT(crossing[3], 0);
  EXPECT_GT(crossing[4], total[4] / 2);
}

}  // namespace
}  // namespace pentrace
