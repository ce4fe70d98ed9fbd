#include "classic/readers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/errors.h"
#include "classic/character_source.h"
#include "classic/reader_fixture.h"

namespace pentrace::testing {
namespace {

constexpr int kEndOfData = -100;  // what "next" expects when nothing is left

// The byte a later raw read takes, or kEndOfData.
int nextRawByte(ReaderOnText& h) {
  if (atPlotEnd(h.reader)) return kEndOfData;
  return readRawPlotChar(h.reader);
}

struct NumberCase {
  std::string plot;
  int pendingBefore;
  std::vector<std::string> tokens;  // one per call
  int pendingAfter;
  bool digitsRead;
  float charPosition;
};

TEST(NumberReader, CutsTokensAndHandsBackWhatEndsThem) {
  const NumberCase cases[] = {
      {"100,200;", kNoChar, {"100", "200"}, kNoChar, true, 8},
      {"100PD", kNoChar, {"100"}, 'P', true, 4},
      {"  12 34", kNoChar, {"12", "34"}, kNoChar, true, 7},
      {",5", kNoChar, {"", "5"}, kNoChar, true, 2},
      {",5,", kNoChar, {""}, kNoChar, false, 1},
      {"- 5", kNoChar, {"-", "5"}, kNoChar, true, 3},
      {"  ;", kNoChar, {""}, kNoChar, false, 3},
      // The letter handed back by the first number is lost when the second ends at a comma.
      {"10X20,", kNoChar, {"10", "20"}, kNoChar, true, 6},
      {"12Q", 'Z', {"12"}, 'Q', true, 3},
      // At the end of data a pending hand-back stays.
      {"12", 'Z', {"12"}, 'Z', true, 2},
      {"5\t", kNoChar, {"5"}, '\t', true, 2},
      {"5\x03", kNoChar, {"5"}, 3, true, 2},
      {"5\x1b", kNoChar, {"5"}, 27, true, 2},
      {"5\xe4", kNoChar, {"5"}, 0xE4, true, 2},
      {"1.2.3--4;", kNoChar, {"1.2.3--4"}, kNoChar, true, 9},
      {"7\r\n8", kNoChar, {"7", "", "8"}, kNoChar, true, 4},
      {"+5", kNoChar, {""}, '+', false, 1},
      {"-", kNoChar, {"-"}, kNoChar, true, 1},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.plot);
    ReaderOnText h(c.plot);
    h.reader.pushbackChar = c.pendingBefore;
    for (const std::string& token : c.tokens) EXPECT_EQ(readNumberText(h.reader), token);
    EXPECT_EQ(h.reader.pushbackChar, c.pendingAfter);
    EXPECT_EQ(h.reader.digitsRead, c.digitsRead);
    EXPECT_EQ(h.reader.charPosition, c.charPosition);
    EXPECT_EQ(h.consoleText(), "");
  }
}

TEST(NumberReader, CountsTheTokensBytesAsSingleAdditionsOfOne) {
  struct PositionCase {
    float before;
    float after;  // after the five bytes of «1234,»
  };
  const PositionCase cases[] = {
      {0, 5},
      {16777210, 16777215},
      {16777214, 16777216},  // stops at 2^24
      {16777216, 16777216},
      // Above 2^24 a single addition of 1 is a tie: an odd last bit moves to the even
      // neighbour once, an even one stays.
      {16777218, 16777220},
      {16777220, 16777220},
      {33554432, 33554432},
      {0.5f, 5.5f},
      {-2, 3},
  };
  for (const PositionCase& c : cases) {
    SCOPED_TRACE(c.before);
    ReaderOnText h("1234,");
    h.reader.charPosition = c.before;
    EXPECT_EQ(readNumberText(h.reader), "1234");
    EXPECT_EQ(h.reader.charPosition, c.after);
  }
}

TEST(NumberReader, RemembersWhatEndedTheToken) {
  ReaderOnText h("1,2 3;4X5");
  std::vector<int> ends;
  for (int i = 0; i < 5; ++i) {
    readNumberText(h.reader);
    ends.push_back(h.reader.lastNumberEnd);
  }
  EXPECT_EQ(ends, (std::vector<int>{',', ' ', ';', 'X', kNoChar}));
}

TEST(NumberReader, FirstReadAfterTheEndFails) {
  ReaderOnText h("5,");
  readNumberText(h.reader);
  EXPECT_EQ(errorCodeOf([&] { readNumberText(h.reader); }), kInputPastEnd);
}

TEST(NumberReader, ValueIsRoundedToASingle) {
  ReaderOnText h(
      "0.1,16777217,-.5,,340282346638528859811704183484516925440,"
      "340282356779733661637539395458142568448,");
  EXPECT_EQ(readNumber(h.reader), 0.1f);
  EXPECT_EQ(readNumber(h.reader), 16777216.0f);
  EXPECT_EQ(readNumber(h.reader), -0.5f);
  EXPECT_EQ(readNumber(h.reader), 0.0f);
  EXPECT_EQ(readNumber(h.reader), 3.40282347e38f);  // the largest single
  // The midpoint between the largest single and 2^128 rounds to infinity: too large.
  EXPECT_EQ(errorCodeOf([&] { readNumber(h.reader); }), kOverflow);
}

// Short integer tokens followed by more plot text take a path of their own; each case is read
// once with text after it and once at the very end of the data, and must read alike.
TEST(NumberReader, ValueOfATokenDoesNotDependOnWhatFollows) {
  struct ValueCase {
    std::string token;  // with the byte that ends it
    char first;         // the pair's first character, 0 for a plain number
    float value;
    int pending;
    int ended;
  };
  const ValueCase cases[] = {
      {"1234567,", 0, 1234567.0f, kNoChar, ','},
      {"12345678,", 0, 12345678.0f, kNoChar, ','},
      {"0000001;", 0, 1.0f, kNoChar, ';'},
      {"42 ", 0, 42.0f, kNoChar, ' '},
      {"42\r", 0, 42.0f, kNoChar, '\r'},
      {"42P", 0, 42.0f, 'P', 'P'},
      {"42p", 0, 42.0f, 'p', 'p'},
      {"42\x03", 0, 42.0f, 3, 3},
      {"42\xe4", 0, 42.0f, 0xE4, 0xE4},
      {"42.5,", 0, 42.5f, kNoChar, ','},
      {"42-1,", 0, 42.0f, kNoChar, ','},
      {"6777217,", '1', 16777216.0f, kNoChar, ','},  // rounded to the nearest single
      {"6777219,", '1', 16777220.0f, kNoChar, ','},
      {"9999999,", '9', 99999999.0f, kNoChar, ','},
      {"0,", '-', -0.0f, kNoChar, ','},
      {"250;", '-', -250.0f, kNoChar, ';'},
      {"-5,", '-', -0.0f, kNoChar, ','},  // «--5»: a minus and no digit
      {".5,", '7', 7.5f, kNoChar, ','},
      // Any other first character: the whole text's value by the general rule.
      {"5,", '+', 5.0f, kNoChar, ','},
      {"5,", 'x', 0.0f, kNoChar, ','},
  };
  for (const ValueCase& c : cases) {
    for (bool more : {true, false}) {
      SCOPED_TRACE("token «" + c.token + "» with first «" + std::string(1, c.first) + "»" +
                   (more ? " and more text" : " at the end"));
      ReaderOnText h(c.token + (more ? "PU;PD;PU;PD;" : ""));
      float value = c.first == 0 ? readNumber(h.reader) : readNumberAfter(h.reader, c.first);
      EXPECT_EQ(value, c.value);
      EXPECT_EQ(std::signbit(value), std::signbit(c.value));
      EXPECT_EQ(h.reader.pushbackChar, c.pending);
      EXPECT_EQ(h.reader.lastNumberEnd, c.ended);
      EXPECT_TRUE(h.reader.digitsRead);
      EXPECT_EQ(h.reader.charPosition, static_cast<float>(c.token.size()));
      EXPECT_EQ(nextRawByte(h), more ? 'P' : kEndOfData);
    }
  }
}

struct MnemonicCase {
  const char* name;
  std::string plot;
  std::string terminator;
  int pendingBefore;
  int count;
  std::string text;
  int next;  // the byte left for the next read, or kEndOfData
  std::string console;
};

TEST(MnemonicReader, StopsAtCountTerminatorOrEnd) {
  const std::string etx(1, '\x03');
  const MnemonicCase cases[] = {
      {"CountOneLeavesTheSemicolon", "U;", etx, kNoChar, 1, "U", ';', ""},
      {"CountOneConsumesATerminator", ";X", etx, kNoChar, 1, "", 'X', ""},
      {"CountTwo", "ABC", etx, kNoChar, 2, "AB", 'C', ""},
      {"NoLimitEndsAtComma", "AB,C", etx, kNoChar, 0, "AB", 'C', ""},
      {"NoLimitEndsAtLineEnd", "A B\r\nC", etx, kNoChar, 0, "A B", '\n', ""},
      {"NoLimitEndsAtEscape",
       "A\x1b"
       "B",
       etx, kNoChar, 0, "A", 'B', "ESC\n"},
      {"NoLimitEndsAtTheEndOfData", "HELLO", etx, kNoChar, 0, "HELLO", kEndOfData, ""},
      // ETX from the file arrives as a blank, so it does not end a text.
      {"EtxFromTheFileIsABlank", "AB\x03PU;X", etx, kNoChar, 0, "AB PU", 'X',
       "ETX/default Terminator\n"},
      {"EtxHandedBackEndsTheText", "Q;", etx, 3, 0, "", 'Q', ""},
      {"HandBackComesFirst", "Q;", etx, 'Z', 0, "ZQ", kEndOfData, ""},
      {"OneCharacterTerminator", "AB*CD", "*", kNoChar, 0, "AB", 'C', ""},
      {"LongerTerminatorNeverMatches", "A**B;X", "**", kNoChar, 0, "A**B", 'X', ""},
      {"EmptyTerminatorMatchesARejectedByte", "A\tB;", "", kNoChar, 0, "A", 'B',
       "$9 < Zeichen ungueltig | not allowed ASCII code \n"},
      {"RejectedByteAddsNothing", "A\tB;", etx, kNoChar, 0, "AB", kEndOfData,
       "$9 < Zeichen ungueltig | not allowed ASCII code \n"},
      {"RejectedByteCountsTowardsTheLimit", "\tX", etx, kNoChar, 1, "", 'X',
       "$9 < Zeichen ungueltig | not allowed ASCII code \n"},
  };
  for (const MnemonicCase& c : cases) {
    SCOPED_TRACE(c.name);
    ReaderOnText h(c.plot);
    h.reader.labelTerminator = c.terminator;
    h.reader.pushbackChar = c.pendingBefore;
    EXPECT_EQ(readMnemonicText(h.reader, c.count), c.text);
    EXPECT_EQ(nextRawByte(h), c.next);
    EXPECT_EQ(h.consoleText(), c.console);
  }
}

TEST(MnemonicReader, FirstReadAfterTheEndFails) {
  ReaderOnText h("");
  EXPECT_EQ(errorCodeOf([&] { readMnemonicText(h.reader, 1); }), kInputPastEnd);
}

}  // namespace
}  // namespace pentrace::testing
