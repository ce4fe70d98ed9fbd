// The places a large plot's chunks are cut at: only before a "PU" that starts a line, or
// follows the semicolon at once, after a pen-down line whose last pair is known; and the same
// place whichever chunk looks for it.
#include "classic/chunk_places.h"

#include <gtest/gtest.h>

#include <string>

#include "bench/plot_generator.h"

namespace pentrace::testing {
namespace {

constexpr uint64_t kNone = std::string_view::npos;

struct PlaceCase {
  const char* name;
  std::string text;
  uint64_t base;   // where the round of chunks began
  uint64_t place;  // kNone: none
  float x, y;      // where the pen is there
};

TEST(ChunkPlaces, OnlyAfterAPenDownLineWhoseLastPairIsKnown) {
  const std::string longLine = "PD" + std::string(300, '1') + ",2;\nPU5,5;";
  const PlaceCase cases[] = {
      {"after a pen-down line", "PU1,2;PD3,4,5,6;\nPU7,8;", 0, 17, 5, 6},
      {"CR LF and negative numbers", "PD-3,-40;\r\nPU7,8;", 0, 11, -3, -40},
      {"the first of two", "PD1,1;\nPU2,2;PD3,3;\nPU4,4;", 0, 7, 1, 1},
      {"an odd count of numbers", "PD3,4,5;\nPU7,8;", 0, kNone, 0, 0},
      {"no pen-down line before", "PU3,4;\nPU7,8;", 0, kNone, 0, 0},
      {"right after the semicolon", "PU1,2;PD3,4,5,6;PU7,8;", 0, 16, 5, 6},
      {"neither at a line start nor after the semicolon", "PD3,4; PU7,8;", 0, kNone, 0, 0},
      {"a pen-down line ended by no semicolon", "PD3,4PU7,8;", 0, kNone, 0, 0},
      {"not a PU", "PD3,4;\nPD7,8;", 0, kNone, 0, 0},
      {"eight digits", "PD3,12345678;\nPU7,8;", 0, kNone, 0, 0},
      {"a line longer than is read back", longLine, 0, kNone, 0, 0},
      {"a line that starts before the round", "PD3,4;\nPU7,8;", 1, kNone, 0, 0},
      {"the byte after the P not held", "PD3,4;\nP", 0, kNone, 0, 0},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlotState pen;
    const uint64_t place = placeToCut({c.text, 0, c.base}, c.base, c.text.size(), pen);
    EXPECT_EQ(place, c.place);
    if (place == kNone) {
      EXPECT_EQ(pen.curX, PlotState{}.curX);  // left as it was
      continue;
    }
    EXPECT_EQ(pen.curX, c.x);
    EXPECT_EQ(pen.curY, c.y);
    EXPECT_EQ(pen.prevX, c.x);
    EXPECT_EQ(pen.prevY, c.y);
    EXPECT_TRUE(pen.penDown);
    EXPECT_EQ(pen.penState, 1);
  }
}

// The chunk that ends at a place reads from a chunk size further back than the one that
// starts there: both must find it, with the same pen, or no chunk would ever be taken.
TEST(ChunkPlaces, NeighboursFindTheSamePlace) {
  const std::string plot = bench::generatedPlot(200'000, 7, false);
  for (uint64_t size : {61u, 997u, 24'576u}) {
    for (uint64_t at = size; at + 2 * size < plot.size(); at += 3 * size + 11) {
      SCOPED_TRACE("at " + std::to_string(at) + ", chunks of " + std::to_string(size));
      const uint64_t ownFrom = at > kLookBack ? at - kLookBack : 0;
      const uint64_t earlierFrom = at > size + kLookBack ? at - size - kLookBack : 0;
      const auto bytesFrom = [&](uint64_t from) {
        return PlotBytes{std::string_view(plot).substr(from, at + size + 1 - from), from, 0};
      };
      PlotState own, earlier;
      const uint64_t place = placeToCut(bytesFrom(ownFrom), at, at + size, own);
      EXPECT_EQ(placeToCut(bytesFrom(earlierFrom), at, at + size, earlier), place);
      EXPECT_EQ(own.curX, earlier.curX);
      EXPECT_EQ(own.curY, earlier.curY);
      if (size == 24'576u) {
        EXPECT_NE(place, kNone) << "a board plot has places in every chunk";
      }
    }
  }
}

}  // namespace
}  // namespace pentrace::testing
