// Encoded polylines: data written by an encoder that follows the plotter's rule (sign in the
// lowest bit, low digits first, the last digit in the upper range), read back step by step.
#include "hpgl2/polyline_encoded.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/string_plot.h"

namespace pentrace::testing {
namespace {

std::string encode(long value, int base = 64) {
  unsigned long n = value >= 0 ? 2ul * static_cast<unsigned long>(value)
                               : 2ul * static_cast<unsigned long>(-value) + 1;
  std::string out;
  while (n >= static_cast<unsigned long>(base)) {
    out.push_back(static_cast<char>(63 + n % base));
    n /= base;
  }
  out.push_back(static_cast<char>((base == 64 ? 191 : 95) + n));
  return out;
}

std::string flag(char c) { return std::string(1, c); }

std::string steps(const std::string& data) {
  PlotSource source;
  openStringPlot(source, "PE" + data + ";PU");
  Hpgl2Reader reader(source);
  EXPECT_TRUE(reader.nextInstruction());
  PolylineDecoder decoder(reader);
  std::string out;
  for (EncodedStep step; decoder.next(step);) {
    char line[96];
    if (step.kind == EncodedStep::Kind::Pen) {
      std::snprintf(line, sizeof line, "pen %d\n", step.pen);
    } else {
      std::snprintf(line, sizeof line, "%s %s %g,%g\n", step.penUp ? "up" : "down",
                    step.absolute ? "abs" : "rel", step.x, step.y);
    }
    out += line;
  }
  if (decoder.truncated()) out += "truncated\n";
  // The instruction after the data is read as usual.
  EXPECT_TRUE(reader.nextInstruction());
  EXPECT_EQ(reader.mnemonic(), "PU");
  return out;
}

TEST(PolylineEncoded, EightBitPointsAreRelativeAndDrawn) {
  EXPECT_EQ(steps(encode(100) + encode(-50) + encode(0) + encode(21050)),
            "down rel 100,-50\ndown rel 0,21050\n");
}

TEST(PolylineEncoded, FlagsApplyToTheNextPointOnly) {
  EXPECT_EQ(
      steps("<=" + encode(10) + encode(20) + encode(1) + encode(1) + "=" + encode(-3) + encode(4)),
      "up abs 10,20\ndown rel 1,1\ndown abs -3,4\n");
}

TEST(PolylineEncoded, FractionalBitsDivideEveryLaterPoint) {
  EXPECT_EQ(steps(flag('>') + encode(2) + encode(10) + encode(-6) + encode(1) + encode(3)),
            "down rel 2.5,-1.5\ndown rel 0.25,0.75\n");
}

TEST(PolylineEncoded, SevenBitModeUsesBaseThirtyTwo) {
  EXPECT_EQ(
      steps(flag('7') + encode(1000, 32) + encode(-1000, 32) + "<" + encode(5, 32) + encode(6, 32)),
      "down rel 1000,-1000\nup rel 5,6\n");
}

TEST(PolylineEncoded, EighthBitOfFlagsIsIgnoredAndBlanksCarryNothing) {
  EXPECT_EQ(steps("\xbc\xbd " + encode(7) + "\r\n" + encode(8)), "up abs 7,8\n");
}

TEST(PolylineEncoded, PenSelection) {
  EXPECT_EQ(steps(flag(':') + encode(2) + encode(1) + encode(1)), "pen 2\ndown rel 1,1\n");
  // Pen numbers beyond any plotter's stay within an int: -1 for every negative one.
  EXPECT_EQ(steps(flag(':') + encode(-(1L << 50)) + flag(':') + encode(1L << 50)),
            "pen -1\npen 1048576\n");
}

TEST(PolylineEncoded, DataEndingWithinAPointEndCleanly) {
  // A number without its last digit, then a point without its second number.
  EXPECT_EQ(steps(encode(5) + encode(5) + "?"), "down rel 5,5\ntruncated\n");
  EXPECT_EQ(steps(encode(5) + encode(5) + encode(9)), "down rel 5,5\ntruncated\n");
  EXPECT_EQ(steps(encode(1) + "=" + encode(2) + encode(3)), "down abs 2,3\ntruncated\n");
}

TEST(PolylineEncoded, LongNumbersStayFinite) {
  EXPECT_EQ(steps(std::string(30, '~') + "\xbf" + encode(1)).find("inf"), std::string::npos);
}

}  // namespace
}  // namespace pentrace::testing
