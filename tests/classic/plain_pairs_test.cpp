// Runs of plain pairs and the plain instructions between them, taken straight from the
// buffer, read exactly as the general reader reads them: the same values and the same reader
// state behind them. Anything not plain is left untouched for the general reader.
#include "classic/plain_pairs.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "classic/reader_fixture.h"
#include "classic/readers.h"

namespace pentrace::testing {
namespace {

using Pairs = std::vector<std::pair<float, float>>;

struct PlainPairCase {
  std::string plot;
  size_t taken;  // pairs the run takes
};

// What a reader holds after its pairs, compared field by field.
void expectSameState(PlotReader& fast, PlotReader& general) {
  EXPECT_EQ(fast.pushbackChar, general.pushbackChar);
  EXPECT_EQ(fast.lastNumberEnd, general.lastNumberEnd);
  EXPECT_EQ(fast.digitsRead, general.digitsRead);
  EXPECT_EQ(fast.charPosition, general.charPosition);
  EXPECT_EQ(fast.instructionText, general.instructionText);
  EXPECT_EQ(fast.source.buffered(), general.source.buffered());
}

TEST(PlainPairs, ReadAsTheGeneralReaderReadsThem) {
  // clang-format off
  const PlainPairCase cases[] = {
      {"1,2,3,4;PU", 2},
      {"1234567,7654321;", 1},
      {"-5,-6PU", 1},          // the letter is handed back and ends the run
      {"5,6 7,8\r\n", 2},      // a blank after the second number is consumed
      {"0,0,00,007;", 2},
      {"1,2\x7f", 1},          // any byte but a number character ends it, unchecked
      {"1,2\r\n3,4", 1},       // the line end is an instruction of its own
      {"12345678,1;", 0},      // eight digits: the general way
      {"1,12345678;", 0},
      {"-0,5;", 0},            // a minus with only zeros
      {"5,-0;", 0},
      {"1 ,2;", 0},            // a blank before the comma
      {"1, 2;", 0},
      {"1.5,2;", 0},
      {"1,2.5;", 0},
      {"1,2-3;", 0},
      {"-,2;", 0},
      {"1;2;", 0},
      {"5,6", 0},              // nothing after the second number in the buffer
      {"PU1,2;", 0},
      {"", 0},
  };
  // clang-format on
  for (const PlainPairCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.plot));
    ReaderOnText fast(c.plot);
    Pairs fastPairs;
    const size_t taken = takePlainPairs(fast.reader, [&](float x, float y) {
      fastPairs.emplace_back(x, y);
      return true;
    });
    ASSERT_EQ(taken, c.taken);

    ReaderOnText general(c.plot);
    general.reader.fastPaths = false;
    Pairs generalPairs;
    for (size_t i = 0; i < taken; ++i) {
      const Instruction next = readInstruction(general.reader);
      ASSERT_TRUE(next.isPair);
      generalPairs.emplace_back(next.x, next.y);
    }
    EXPECT_EQ(fastPairs, generalPairs);
    if (taken == 0) {
      EXPECT_EQ(fast.reader.charPosition, 0);
      EXPECT_EQ(fast.reader.source.buffered(), c.plot);
    } else {
      expectSameState(fast.reader, general.reader);
    }
  }
}

// The short pair (two unsigned numbers of up to seven digits, read without a loop) against the
// plain pair read number by number, over random texts of digits, signs, points and separators:
// where it reads a pair, the same values and the same end; and it reads every plain pair of
// two unsigned numbers, so the fast way is the one taken.
TEST(PlainPairs, ShortPairsReadAsNumberByNumber) {
  using namespace plain_pairs;
  std::mt19937 random(5);
  constexpr std::string_view kBytes = "0123456789012345678999,,,,-. ;\r\nP";
  int read = 0;
  for (int i = 0; i < 200000; ++i) {
    std::string text(24, ' ');
    for (char& c : text) c = kBytes[random() % kBytes.size()];
    const char* const p = text.data();
    const char* const end = p + text.size();
    float x = 0;
    float y = 0;
    const char* const e = shortPair(p, x, y);
    float gx = 0;
    float gy = 0;
    const char* g = number(p, end, gx);
    const bool plain = g != nullptr && g != end && *g == ',' &&
                       (g = number(g + 1, end, gy)) != nullptr && g != end && !isNumberChar(*g);
    SCOPED_TRACE(::testing::PrintToString(text));
    if (e != nullptr && !isNumberChar(*e)) {
      ASSERT_TRUE(plain);
      EXPECT_EQ(e, g);
      EXPECT_EQ(std::bit_cast<uint32_t>(x), std::bit_cast<uint32_t>(gx));
      EXPECT_EQ(std::bit_cast<uint32_t>(y), std::bit_cast<uint32_t>(gy));
      ++read;
    } else if (plain) {
      EXPECT_TRUE(text[0] == '-' || std::memchr(p, '-', static_cast<size_t>(g - p)) != nullptr);
    }
  }
  EXPECT_GT(read, 2000);
}

// A run stops where the handler says so, and never takes a pair while a byte is handed back.
TEST(PlainPairs, StopsWhenTheHandlerSaysSoOrAByteIsHandedBack) {
  ReaderOnText h("1,2,3,4,5,6;");
  Pairs pairs;
  EXPECT_EQ(takePlainPairs(h.reader,
                           [&](float x, float y) {
                             pairs.emplace_back(x, y);
                             return pairs.size() < 2;
                           }),
            2u);
  EXPECT_EQ(pairs, (Pairs{{1, 2}, {3, 4}}));
  h.reader.pushbackChar = 'P';
  EXPECT_EQ(takePlainPairs(h.reader, [](float, float) { return true; }), 0u);
  EXPECT_EQ(h.reader.source.buffered(), "5,6;");
}

// Step by step through a text, the reader with its fast paths hands out what the general one
// does: each instruction's text, each pair, and the state behind them.
TEST(PlainInstructions, ReadAsTheGeneralReaderReadsThem) {
  struct Case {
    std::string plot;
    std::string terminator;
  };
  const Case cases[] = {
      {"IN;SP1;PU10,20;PD30,40,50,60;\r\n", "\x03"},
      {"PU;PD;P;Pz,a;b;SP;", "\x03"},
      {"P\x03U;LB\x7f;", "\x03"},
      {"PU1,2;PD3,4;", "U"},  // the terminator ends a mnemonic after one letter
      {"PU1,2;PD3,4;", ""},
      {"12345678,1;-0,5;1 ,2;1,2.5;1,2PU", "\x03"},
      {"A\x1b B\r\n-,;", "\x03"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.plot));
    ReaderOnText fast(c.plot);
    ReaderOnText general(c.plot);
    general.reader.fastPaths = false;
    fast.reader.labelTerminator = general.reader.labelTerminator = c.terminator;
    while (!atPlotEnd(general.reader)) {
      ASSERT_FALSE(atPlotEnd(fast.reader));
      const Instruction a = readInstruction(fast.reader);
      const Instruction b = readInstruction(general.reader);
      ASSERT_EQ(a.isPair, b.isPair) << general.reader.instructionText;
      EXPECT_EQ(a.x, b.x);
      EXPECT_EQ(a.y, b.y);
      expectSameState(fast.reader, general.reader);
    }
    EXPECT_TRUE(atPlotEnd(fast.reader));
    EXPECT_EQ(fast.consoleText(), general.consoleText());
  }
}

}  // namespace
}  // namespace pentrace::testing
