// The HP-GL/2 mode's state as one value: every field of its parts counts when states are
// compared (the plotter's and the buffer's numbers by their bytes), and the chunks carry
// every field or add it up. The fields of the reader's, the script's, the extents' and the
// sums' parts are found without a list (support/state_fields.h); the plotter's part is one
// block, walked byte by byte.
#include "hpgl2/hpgl2_conversion_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "support/fakes.h"
#include "support/state_fields.h"
#include "support/state_sums.h"

namespace pentrace::testing {
namespace {

// A state whose fields are not all at their start, so that the sums differ from none and the
// end of the open wire counts.
Hpgl2ConversionState someState() {
  Hpgl2ConversionState s;
  s.plotter.pen = {12, 7};
  s.plotter.wireOpen = true;
  s.wireEnd = {1, 2};
  s.plot.minX = 3;
  s.plot.maxX = 40;
  s.plot.minY = -2;
  s.plot.maxY = 9;
  s.script.tally.wires = 5;
  s.script.xFactor = 0.025f;
  s.sums.chordsDrawn = 9;
  s.sums.counts.notDrawn[3] = 2;
  s.reader.counts_.strayBytes = 4;
  return s;
}

// Every walked field as (part, path): the parts of plain fields, by their index below.
struct Field {
  int part;
  std::string path;
};

template <class F>
void eachPart(Hpgl2ConversionState& s, F&& f) {
  f(0, s.reader);
  f(1, s.script);
  f(2, s.plot);
  f(3, s.sums);
}

std::vector<Field> fields() {
  Hpgl2ConversionState s;
  std::vector<Field> all;
  eachPart(s, [&all](int part, auto& record) {
    eachLeaf(record, [&](const auto&, const std::string& path) { all.push_back({part, path}); });
  });
  return all;
}

void vary(Hpgl2ConversionState& s, const Field& field) {
  eachPart(s, [&field](int part, auto& record) {
    if (part == field.part) varyAt(record, field.path);
  });
}

// The state with one byte of a field of the plotter's block changed (its padding is skipped
// by changing a whole field's first byte: every field starts somewhere).
void varyByte(Hpgl2ConversionState& s, size_t at) {
  reinterpret_cast<unsigned char*>(&s.plotter)[at] ^= 0x01;
}

struct Pass {
  FakeConsoleDevice device;
  Console console{device};
  PlotSource source;
  Hpgl2Reader reader{source};
  Hpgl2State state;
  EagleScript script;
  PlotState plot;
  Hpgl2Pass pass{reader, state, script, plot, console};
};

TEST(Hpgl2ConversionState, EveryFieldCountsWhenStatesAreCompared) {
  const Hpgl2ConversionState base = someState();
  EXPECT_TRUE(base == someState());
  // The reader's 5 fields and its 2 counts, the script's 11 besides its tally's 10, the
  // extents' 13, the sums' 5 and their counts' 11: a walk that missed a part would miss its
  // fields.
  EXPECT_EQ(fields().size(), (5u + 2u) + (11u + 10u) + 13u + (5u + 11u));
  for (const Field& field : fields()) {
    Hpgl2ConversionState varied = base;
    vary(varied, field);
    EXPECT_FALSE(varied == base) << "field " << field.part << ":" << field.path;
  }
  for (size_t at = 0; at < sizeof(Hpgl2Plotter); ++at) {
    Hpgl2ConversionState varied = base;
    varyByte(varied, at);
    EXPECT_FALSE(varied == base) << "byte " << at << " of the plotter";
  }
  Hpgl2ConversionState polygon = base;
  polygon.polygon.vertices.push_back({{1, 2}, true});
  EXPECT_FALSE(polygon == base);
}

TEST(Hpgl2ConversionState, NumbersCompareByTheirBits) {
  Hpgl2ConversionState zero;
  Hpgl2ConversionState minusZero;
  minusZero.plotter.pen.x = -0.0;
  EXPECT_FALSE(zero == minusZero) << "the pen takes -0 for 0";
  minusZero = zero;
  minusZero.plotter.label.run = -0.0;
  zero.plotter.label.run = 0.0;
  EXPECT_FALSE(zero == minusZero) << "a label's direction takes -0 for 0";
  Hpgl2ConversionState nan;
  nan.plotter.frame.toSheet.a = std::numeric_limits<double>::quiet_NaN();
  nan.polygon.vertices.push_back({{std::numeric_limits<double>::quiet_NaN(), 0}, false});
  const Hpgl2ConversionState sameNan = nan;
  EXPECT_TRUE(nan == sameNan) << "a NaN taken for another state";
}

// What the chunks do with a field: carried from one stretch into the next (the mode's
// records set to a state and read back), or added up (a stretch counts it from none, and the
// conversion takes the sum).
TEST(Hpgl2ConversionState, ChunksCarryOrAddUpEveryField) {
  const Hpgl2ConversionState base = someState();
  const auto carriedOrSummed = [&base](Hpgl2ConversionState varied, const auto& varyStretch) {
    // The end of the open wire counts only while a wire is open.
    if (!varied.plotter.wireOpen) varied.wireEnd = {0, 0};
    Pass p;
    setState(p.pass, varied);
    EXPECT_TRUE(stateOf(p.pass) == varied) << "not carried by setState and stateOf";
    if (!sameButSums(varied, base)) return;  // carried: compared where a chunk is taken
    expectAddedUp(base, varyStretch);
  };
  for (const Field& field : fields()) {
    SCOPED_TRACE("field " + std::to_string(field.part) + ":" + field.path);
    Hpgl2ConversionState varied = base;
    vary(varied, field);
    carriedOrSummed(varied, [&field](Hpgl2ConversionState& s) { vary(s, field); });
  }
  for (size_t at = 0; at < sizeof(Hpgl2Plotter); ++at) {
    SCOPED_TRACE("byte " + std::to_string(at) + " of the plotter");
    Hpgl2ConversionState varied = base;
    varyByte(varied, at);
    carriedOrSummed(varied, [at](Hpgl2ConversionState& s) { varyByte(s, at); });
  }
  // The buffer in polygon mode, and the last fill of the buffer as it stands.
  Hpgl2ConversionState polygon = base;
  polygon.collecting = true;
  polygon.polygon.vertices = {{{1, 2}, false}, {{3, 4}, true}};
  polygon.polygon.starts = {0};
  polygon.polygon.drawnEdge = true;
  polygon.polygon.lastFillOfThisBuffer = true;
  polygon.polygon.lastFill.pen = 3;
  carriedOrSummed(polygon, [](Hpgl2ConversionState&) {});
  EXPECT_FALSE(sameButSums(polygon, base));
}

}  // namespace
}  // namespace pentrace::testing
