// The plain pairs of the HP-GL/2 reader, taken straight from the buffer, read exactly as the
// general reader reads the same numbers: every value to its bits (the sign of a zero
// included), and the same bytes consumed behind each pair and at the instruction's end. What is not
// plain goes the general way and must still read the same.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>

#include "hpgl2/hpgl2_reader.h"
#include "support/string_plot.h"

namespace pentrace::testing {
namespace {

// The pairs of the instruction, each value as its bits, and the bytes consumed after each.
std::string pairsRead(const std::string& plot, bool fast) {
  PlotSource source;
  openStringPlot(source, plot);
  Hpgl2Reader reader(source);
  reader.useFastPaths(fast);
  std::string out;
  while (reader.nextInstruction()) {
    out += reader.mnemonic();
    for (double x, y; reader.nextPair(x, y);) {
      char text[96];
      std::snprintf(text, sizeof text, " %.17g/%llx,%.17g/%llx@%llu", x,
                    static_cast<unsigned long long>(std::bit_cast<uint64_t>(x)), y,
                    static_cast<unsigned long long>(std::bit_cast<uint64_t>(y)),
                    static_cast<unsigned long long>(reader.consumed()));
      out += text;
    }
    out += " end@" + std::to_string(reader.consumed()) + '\n';
  }
  return out;
}

TEST(Hpgl2PlainPairs, ReadAsTheGeneralReaderReadsThem) {
  // clang-format off
  const char* const plots[] = {
      "PA1,2,3,4;PD5,6",
      "PD1234567,7654321;",
      "PD123456789012345,-123456789012345;",   // fifteen digits: plain
      "PD1234567890123456,1;",                 // sixteen: the general way
      "PD12.5,-0.125 .5,5.;",
      "PD0.1,0.2,0.3,0.7;",                    // decimals that no double holds
      "PD1.23456789012345,9.87654321098765;",
      "PD-0,5;PD5,-0;PD-0.0,-.0;PD-00,+0;",    // a minus before zeros
      "PD+5,+-5,-+5,6;",
      "PD1 2\t3\r\n4, 5 ,6;",
      "PD1.2.3,4;PD10-20,30;",
      "PD1,2PU3,4\x1b" "E5,6;",
      "PD1,2\x01" "3,4;PD1,2\"q\"3,4;",
      "PD0007,00.50;PD.,5;PD-.5,-;",
      "PD1,2,3;PA4;",                          // an odd count of numbers
      "PD99999999999999999999999999999999999999999999,1;",
      "PD1,2",                                 // the end of the data right behind a number
  };
  // clang-format on
  for (const char* plot : plots) EXPECT_EQ(pairsRead(plot, true), pairsRead(plot, false)) << plot;
}

// The short pair of a run (two unsigned integers of up to seven digits, read without a loop)
// against the plain pair read number by number, over random texts of digits, signs, points and
// separators: where it reads a pair, the same values, and the same end or one plain separator
// further; and it reads every plain pair of two such integers with one separator between.
TEST(Hpgl2PlainPairs, ShortPairsReadAsNumberByNumber) {
  using namespace hpgl2_plain;
  std::mt19937 random(7);
  constexpr std::string_view kBytes = "0123456789012345678999,,,,-.+ ;\t\r\nP";
  int read = 0;
  for (int i = 0; i < 200000; ++i) {
    std::string text(24, ' ');
    for (char& c : text) c = kBytes[random() % kBytes.size()];
    const char* const p = text.data();
    const char* const end = p + text.size();
    double x = 0;
    double y = 0;
    const char* const s = shortPair(p, x, y);
    double gx = 0;
    double gy = 0;
    // (the general pair skips separators before the first number, the short one starts at it)
    const char* const g = isSeparator(*p) ? nullptr : pair(p, end, gx, gy);
    SCOPED_TRACE(::testing::PrintToString(text));
    if (s != nullptr) {
      ASSERT_NE(g, nullptr);
      EXPECT_TRUE(s == g || (s == g + 1 && isSeparator(*g)));
      EXPECT_EQ(std::bit_cast<uint64_t>(x), std::bit_cast<uint64_t>(gx));
      EXPECT_EQ(std::bit_cast<uint64_t>(y), std::bit_cast<uint64_t>(gy));
      ++read;
      continue;
    }
    if (g == nullptr) continue;
    // Left to the general pair: a sign, a point, more than seven digits or separators.
    constexpr std::string_view kDigits = "0123456789";
    const size_t xEnd = text.find_first_not_of(kDigits);
    const size_t yEnd = text.find_first_not_of(kDigits, xEnd + 1);
    const bool shortForm = xEnd >= 1 && xEnd <= 7 && isSeparator(text[xEnd]) && yEnd > xEnd + 1 &&
                           yEnd <= xEnd + 8 && p + yEnd == g && text[yEnd] != '.';
    EXPECT_FALSE(shortForm);
  }
  EXPECT_GT(read, 2000);
}

TEST(Hpgl2PlainPairs, PairsAcrossTheBufferEdge) {
  // Every place of a pair at the end of the plot buffer: the pair is read the general way.
  const size_t edge = PlotSource::kBufferSize;
  for (size_t shift = 0; shift < 24; ++shift) {
    std::string plot = "CO\"" + std::string(edge - 16 + shift, 'x') + "\";";
    plot += "PD1234,-5678.25,9,10;";
    EXPECT_EQ(pairsRead(plot, true), pairsRead(plot, false)) << "shift " << shift;
  }
}

}  // namespace
}  // namespace pentrace::testing
