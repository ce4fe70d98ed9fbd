// The conversion's state as one value: every field of it counts when states are compared (its
// singles by their bits), and the chunks carry every field or add it up. The fields are found
// without a list (support/state_fields.h), so a field added to the state is tested too.
#include "classic/conversion_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/plot_harness.h"
#include "support/state_fields.h"
#include "support/state_sums.h"

namespace pentrace::testing {
namespace {

// A state whose fields are not all at their start, so that the sums differ from none.
ConversionState someState() {
  ConversionState s;
  s.plot.curX = 12;
  s.plot.minX = 3;
  s.plot.maxX = 40;
  s.plot.minY = -2;
  s.plot.maxY = 9;
  s.script.tally.wires = 5;
  s.script.xFactor = 0.025f;
  return s;
}

std::vector<std::string> leafPaths() {
  ConversionState s;
  std::vector<std::string> paths;
  eachLeaf(s, [&paths](const auto&, const std::string& path) { paths.push_back(path); });
  return paths;
}

TEST(ConversionState, FindsTheFieldsOfEveryPart) {
  // The pen's 13 fields, the scale choice's 2, the reader's 7, and the script's 11 besides the
  // tally's 10: a walk that missed a part would miss its fields in every test below.
  EXPECT_EQ(leafPaths().size(), 13u + 2u + 7u + (10u + 11u));
  ConversionState s;
  varyAt(s, "3.4");  // the pen layers: the last pen's
  EXPECT_EQ(s.script.penLayers[kPenLayerSlots - 1], 1);
  EXPECT_NE(describe(s).find("\n3.4=[255]1 \n"), std::string::npos) << describe(s);
}

TEST(ConversionState, EveryFieldCountsWhenStatesAreCompared) {
  const ConversionState base = someState();
  EXPECT_TRUE(base == someState());
  for (const std::string& path : leafPaths()) {
    ConversionState varied = base;
    varyAt(varied, path);
    EXPECT_FALSE(varied == base) << "field " << path << " is left out of ==:\n" << describe(varied);
  }
}

TEST(ConversionState, SinglesCompareByTheirBits) {
  // Every floating field, at 0 and at -0, makes states that differ; a NaN is itself.
  for (const std::string& path : leafPaths()) {
    ConversionState zero;
    ConversionState minusZero;
    ConversionState nan;
    bool floating = false;
    eachLeaf(zero, [&](auto& leaf, const std::string& at) {
      using Leaf = std::remove_cvref_t<decltype(leaf)>;
      if constexpr (std::is_floating_point_v<Leaf> || std::is_same_v<Leaf, Single>) {
        if (at == path) {
          floating = true;
          leaf = 0.0f;
        }
      }
    });
    if (!floating) continue;
    eachLeaf(minusZero, [&](auto& leaf, const std::string& at) {
      using Leaf = std::remove_cvref_t<decltype(leaf)>;
      if constexpr (std::is_floating_point_v<Leaf> || std::is_same_v<Leaf, Single>) {
        if (at == path) leaf = -0.0f;
      }
    });
    eachLeaf(nan, [&](auto& leaf, const std::string& at) {
      using Leaf = std::remove_cvref_t<decltype(leaf)>;
      if constexpr (std::is_floating_point_v<Leaf> || std::is_same_v<Leaf, Single>) {
        if (at == path) leaf = std::numeric_limits<float>::quiet_NaN();
      }
    });
    EXPECT_FALSE(zero == minusZero) << "field " << path << " takes -0 for 0: make it a Single";
    const ConversionState sameNan = nan;
    EXPECT_TRUE(nan == sameNan) << "field " << path << " takes a NaN for another state";
  }
}

// What the chunks do with a field: carried from one stretch into the next (the interpreter's
// records set to a state and read back), or added up (a stretch counts it from none, and the
// conversion takes the sum).
TEST(ConversionState, ChunksCarryOrAddUpEveryField) {
  const ConversionState base = someState();
  for (const std::string& path : leafPaths()) {
    SCOPED_TRACE("field " + path);
    ConversionState varied = base;
    varyAt(varied, path);
    PlotHarness h;
    Interpreter in = h.interpreter();
    setState(in, varied);
    EXPECT_TRUE(stateOf(in) == varied) << "not carried by setState and stateOf";
    if (!sameButSums(varied, base)) continue;  // carried: compared where a chunk is taken
    // A sum: a stretch that counted it adds it to the conversion's, which takeSums copies.
    expectAddedUp(base, [&path](ConversionState& stretch) { varyAt(stretch, path); });
  }
}

}  // namespace
}  // namespace pentrace::testing
