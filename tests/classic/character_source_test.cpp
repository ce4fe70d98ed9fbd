/*
 * Drives the two ways of taking a byte from a plot, nextPlotChar and readRawPlotChar, on readers
 * that hold a few bytes of text, and checks the value handed out, the console text and the
 * reader's counters. nextPlotChar sorts bytes into delivered, replaced and rejected ones and takes
 * a handed-back character first, while the raw read passes bytes on as they are and leaves the
 * handed-back one waiting. Both move the same position, a single, whose limit the tests in the
 * middle pin down. The rest is about PlotSource underneath: skipping ahead, and where the data
 * end.
 */
#include "classic/character_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "base/errors.h"
#include "classic/reader_fixture.h"
#include "reader/plot_source.h"

namespace pentrace::testing {
namespace {

// Follows the rejected byte's hex code, which the cases pad to two places with a blank behind: 9
// shows as "$9 ", 127 as "$7F".
const char kRejectedTail[] = "[4 on 0]< Zeichen ungueltig | not allowed ASCII code[7 on 0] \n";

struct ByteCase {
  int byte;
  int delivered;        // kNoChar for the empty text
  std::string console;  // in reporting mode, with colour marks
};

// The edges are covered on both sides: 'z' passes and '{' right after it does not, the blank
// passes and 31 right before it does not.
TEST(CharacterSource, DeliversEachByteByItsClass) {
  const ByteCase cases[] = {
      {'z', 'z', ""},
      {' ', ' ', ""},
      {'A', 'A', ""},
      {'!', '!', ""},
      {'\n', '\n', ""},
      {'\r', '\r', ""},
      {3, ' ', "ETX/default Terminator\n"},
      {27, 27, "ESC\n"},
      {'{', kNoChar, std::string("[4 on 15]$7B") + kRejectedTail},
      {'~', kNoChar, std::string("[4 on 15]$7E") + kRejectedTail},
      {127, kNoChar, std::string("[4 on 15]$7F") + kRejectedTail},
      {9, kNoChar, std::string("[4 on 15]$9 ") + kRejectedTail},
      {12, kNoChar, std::string("[4 on 15]$C ") + kRejectedTail},
      {0, kNoChar, std::string("[4 on 15]$0 ") + kRejectedTail},
      {31, kNoChar, std::string("[4 on 15]$1F") + kRejectedTail},
      {228, kNoChar, std::string("[4 on 15]$E4") + kRejectedTail},
      {255, kNoChar, std::string("[4 on 15]$FF") + kRejectedTail},
  };
  for (const ByteCase& c : cases) {
    SCOPED_TRACE(c.byte);
    // Built by length, since a zero byte would end a C string. Where char is signed, 228 is stored
    // as a negative value and must still be reported as $E4.
    ReaderOnText h(std::string(1, static_cast<char>(c.byte)));
    EXPECT_EQ(nextPlotChar(h.reader), c.delivered);
    EXPECT_EQ(h.device.styled, c.console);
    // A rejected byte moves the position as a delivered one does.
    EXPECT_EQ(h.reader.charPosition, 1);
    EXPECT_EQ(h.reader.invalidCount, c.delivered == kNoChar ? 1 : 0);
  }
}

// Quiet changes what is shown and counted, not what is delivered: 3 still becomes a blank and 9
// still gives kNoChar, but invalidCount stays 0.
TEST(CharacterSource, OutsideReportingModeOnlyEscapeIsShown) {
  for (int byte : {3, 9, 228, 27}) {
    SCOPED_TRACE(byte);
    ReaderOnText h(std::string(1, static_cast<char>(byte)));
    h.reader.quiet = true;
    int delivered = nextPlotChar(h.reader);
    EXPECT_EQ(delivered, byte == 3 ? ' ' : byte == 27 ? 27 : kNoChar);
    EXPECT_EQ(h.consoleText(), byte == 27 ? "ESC\n" : "");
    EXPECT_EQ(h.reader.invalidCount, 0);
  }
}

TEST(CharacterSource, HandBackComesFirstUncheckedAndUncounted) {
  // The braces make 'P' an int: a list of mixed int and char would have no single type to deduce.
  for (int handedBack : {3, 9, 27, int{'P'}}) {
    SCOPED_TRACE(handedBack);
    ReaderOnText h("X");
    h.reader.pushbackChar = handedBack;
    EXPECT_EQ(nextPlotChar(h.reader), handedBack);
    EXPECT_EQ(h.reader.pushbackChar, kNoChar);
    EXPECT_EQ(h.reader.charPosition, 0);
    EXPECT_EQ(h.consoleText(), "");
    EXPECT_EQ(nextPlotChar(h.reader), 'X');
  }
}

// The waiting 'Q' is neither delivered nor dropped, so the next nextPlotChar would still get it.
TEST(CharacterSource, RawReadTakesAnyByteAndCountsIt) {
  ReaderOnText h("\t\x03\x1b");
  h.reader.pushbackChar = 'Q';
  EXPECT_EQ(readRawPlotChar(h.reader), 9);
  EXPECT_EQ(readRawPlotChar(h.reader), 3);
  EXPECT_EQ(readRawPlotChar(h.reader), 27);
  EXPECT_EQ(h.reader.pushbackChar, 'Q');
  EXPECT_EQ(h.reader.charPosition, 3);
  EXPECT_EQ(h.reader.invalidCount, 0);
  EXPECT_EQ(h.consoleText(), "");
}

TEST(CharacterSource, PositionStopsGrowingAtTwoToThe24) {
  ReaderOnText h("AB");
  // A single has 24 significant bits: 16777215 + 1 is exact, but 16777217 has no single of its own
  // and rounds back to 16777216.
  h.reader.charPosition = 16777215;
  nextPlotChar(h.reader);
  EXPECT_EQ(h.reader.charPosition, 16777216);
  readRawPlotChar(h.reader);
  EXPECT_EQ(h.reader.charPosition, 16777216);
}

// What count single additions of 1 make of a position; from where one no longer changes it,
// none does.
float addedOneByOne(float position, uint64_t count) {
  // Stopping once adding 1 changes nothing keeps a count of 100,000,000 to about 16.8 million
  // steps at most from 0.
  for (; count > 0 && position + 1.0f != position; --count) position += 1.0f;
  return position;
}

TEST(CharacterSource, BytesCountedAtOnceAsOneByOne) {
  const float positions[] = {0, 5, 16777000, 16777215, 16777216, 0.5f, -3, -0.25f};
  // Chosen around the limit: 16777000 + 216 lands exactly on 16777216, and from 0 the three counts
  // near 2^24 end just below it, on it and past it.
  const uint64_t counts[] = {0,
                             1,
                             7,
                             216,
                             4096,
                             (uint64_t{1} << 24) - 1,
                             uint64_t{1} << 24,
                             (uint64_t{1} << 24) + 5,
                             100'000'000};
  for (float position : positions) {
    for (uint64_t count : counts) {
      // The general path adds one at a time: keep its cases short.
      if (position != static_cast<float>(static_cast<int32_t>(position)) && count > 5000) continue;
      EXPECT_EQ(advancedPlotPosition(position, static_cast<size_t>(count)),
                addedOneByOne(position, count))
          << position << " + " << count;
    }
  }
}

// Skipping ahead takes bytes without reading them; beyond the buffer the file is read at its
// places from there, and the data end as they would have.
TEST(CharacterSource, SkippingAheadGoesOnFromThere) {
  struct SkipCase {
    const char* name;
    std::string text;
    size_t taken;  // bytes taken before the skip
    // An offset from the start of the data, not a number of bytes to skip: with 2 taken, going to
    // 5 leaves F next.
    uint64_t to;
    std::string rest;  // what comes after it
  };
  const SkipCase cases[] = {
      {"within the buffer", "ABCDEFGHIJKLMNOP", 2, 5, "FGHIJKLMNOP"},
      {"to the buffer's end", "ABCDEFGHIJKLMNOP", 2, 8, "IJKLMNOP"},
      {"beyond the buffer", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 2, 19, "TUVWXYZ"},
      {"back is no skip", "ABCDEFGHIJKLMNOP", 4, 1, "EFGHIJKLMNOP"},
      {"to the end", "ABCDEFGHIJKLMNOPQ", 0, 17, ""},
      {"to before a Ctrl-Z", "ABCDEFGHIJKLMNOPQR\x1aST", 0, 12, "MNOPQR"},
  };
  for (const SkipCase& c : cases) {
    SCOPED_TRACE(c.name);
    // With a buffer of 8, a target of 5 lies inside the first fill, 8 at its very end and 19
    // beyond it.
    PlotSource source(8);
    source.open(std::make_unique<TextInput>(c.text));
    for (size_t i = 0; i < c.taken; ++i) source.take();
    source.skipTo(c.to);
    // A target behind the bytes already taken leaves the count alone: 4 taken and a skip to 1
    // stays at 4. The type is spelled out because uint64_t and size_t need not be the same type.
    EXPECT_EQ(source.consumed(), std::max<uint64_t>(c.to, c.taken));
    std::string rest;
    for (int b = source.take(); b != PlotSource::kEnd; b = source.take()) rest += char(b);
    EXPECT_EQ(rest, c.rest);
  }
}

TEST(CharacterSource, DataThatEndedStayEndedAfterASkip) {
  PlotSource source(4);
  // The literal is split because a hex escape runs on through every hex digit, and C to F are hex
  // digits.
  source.open(
      std::make_unique<TextInput>("AB\x1a"
                                  "CDEFGHIJ"));
  EXPECT_EQ(source.take(), 'A');
  EXPECT_EQ(source.take(), 'B');
  // This look meets the Ctrl-Z at offset 2 before the skip. Offset 9 holds an 'I', which a skip
  // that forgot the end would bring back.
  EXPECT_EQ(source.peek(), PlotSource::kEnd);
  source.skipTo(9);
  EXPECT_EQ(source.peek(), PlotSource::kEnd);
}

TEST(CharacterSource, ReadsPastTheEndFailWith62) {
  ReaderOnText h("");
  EXPECT_TRUE(atPlotEnd(h.reader));
  EXPECT_EQ(errorCodeOf([&] { nextPlotChar(h.reader); }), kInputPastEnd);
  EXPECT_EQ(errorCodeOf([&] { readRawPlotChar(h.reader); }), kInputPastEnd);
  // A failed read counts nothing.
  EXPECT_EQ(h.reader.charPosition, 0);
}

TEST(CharacterSource, CtrlZEndsTheDataOfARegularFile) {
  ReaderOnText h(
      "A\x1a"
      "BC");
  EXPECT_FALSE(atPlotEnd(h.reader));
  EXPECT_EQ(nextPlotChar(h.reader), 'A');
  EXPECT_TRUE(atPlotEnd(h.reader));
  // Asked twice, since asking must neither take a byte nor move past the Ctrl-Z to the "BC" behind
  // it.
  EXPECT_TRUE(atPlotEnd(h.reader));
  EXPECT_EQ(errorCodeOf([&] { nextPlotChar(h.reader); }), kInputPastEnd);
  EXPECT_EQ(errorCodeOf([&] { readRawPlotChar(h.reader); }), kInputPastEnd);
  EXPECT_EQ(h.consoleText(), "");
}

// The second argument makes the input a character device. There the data end only when the bytes
// run out, so 26 is read and counts as data.
TEST(CharacterSource, CtrlZFromACharacterDeviceIsData) {
  ReaderOnText h("\x1a", true);
  EXPECT_FALSE(atPlotEnd(h.reader));
  EXPECT_EQ(readRawPlotChar(h.reader), 26);
  EXPECT_TRUE(atPlotEnd(h.reader));
}

}  // namespace
}  // namespace pentrace::testing
