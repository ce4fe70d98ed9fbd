/*
 * Tests how single characters are taken from a plot. nextPlotChar sorts each byte into delivered,
 * replaced or rejected, readRawPlotChar hands over the byte as it is, and atPlotEnd tells whether
 * data is left. They share the reader's state: the position, the count of invalid bytes and one
 * character handed back. The tests set that state directly and check what each call leaves in it.
 */
#include "reader/character_source.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "reader/reader_fixture.h"

namespace pentrace::testing {
namespace {

// Follows the byte's hex code in the console text of a rejected byte. The bracketed parts are
// colour marks, present in the styled text only.
const char kRejectedTail[] = "[4 on 0]< Zeichen ungueltig | not allowed ASCII code[7 on 0] \n";

// One byte with what the reader makes of it. A rejected byte is still consumed: it yields kNoChar,
// which callers must tell apart from the end of the data.
struct ByteCase {
  int byte;
  int delivered;        // kNoChar for the empty text
  std::string console;  // in reporting mode, with colour marks
};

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
    // Where char is signed, 228 is stored as -28. The expected $E4 (14 * 16 + 4) shows that the
    // reader takes bytes as unsigned.
    ReaderOnText h(std::string(1, static_cast<char>(c.byte)));
    EXPECT_EQ(nextPlotChar(h.reader), c.delivered);
    EXPECT_EQ(h.device.styled, c.console);
    // Rejected bytes count in the position as well, so it keeps matching the place in the file.
    EXPECT_EQ(h.reader.charPosition, 1);
    EXPECT_EQ(h.reader.invalidCount, c.delivered == kNoChar ? 1 : 0);
  }
}

TEST(CharacterSource, OutsideReportingModeOnlyEscapeIsShown) {
  for (int byte : {3, 9, 228, 27}) {
    SCOPED_TRACE(byte);
    ReaderOnText h(std::string(1, static_cast<char>(byte)));
    // Any pass set here leaves reporting mode. Delivery stays the same, but rejected bytes are
    // neither shown nor counted.
    h.reader.fitPass = 1;
    int delivered = nextPlotChar(h.reader);
    EXPECT_EQ(delivered, byte == 3 ? ' ' : byte == 27 ? 27 : kNoChar);
    EXPECT_EQ(h.consoleText(), byte == 27 ? "ESC\n" : "");
    EXPECT_EQ(h.reader.invalidCount, 0);
  }
}

TEST(CharacterSource, HandBackComesFirstUncheckedAndUncounted) {
  // Read from the file, 3 would become a space and 9 would be rejected. Handed back, both return
  // unchanged, since the checks belong to reading from the file.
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

TEST(CharacterSource, RawReadTakesAnyByteAndCountsIt) {
  ReaderOnText h("\t\x03\x1b");
  // A raw read passes over the character handed back and leaves it waiting for the next
  // nextPlotChar.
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
  // One below 2^24 = 16777216: the first read reaches it and the second adds nothing, just as 2^24
  // + 1 rounds back to 2^24 in single precision.
  h.reader.charPosition = 16777215;
  nextPlotChar(h.reader);
  EXPECT_EQ(h.reader.charPosition, 16777216);
  readRawPlotChar(h.reader);
  EXPECT_EQ(h.reader.charPosition, 16777216);
}

TEST(CharacterSource, ReadsPastTheEndFailWith62) {
  ReaderOnText h("");
  EXPECT_TRUE(atPlotEnd(h.reader));
  EXPECT_EQ(errorCodeOf([&] { nextPlotChar(h.reader); }), kInputPastEnd);
  EXPECT_EQ(errorCodeOf([&] { readRawPlotChar(h.reader); }), kInputPastEnd);
  // A failed read must leave the position alone.
  EXPECT_EQ(h.reader.charPosition, 0);
}

TEST(CharacterSource, CtrlZEndsTheDataOfARegularFile) {
  // The literal is split because a hex escape takes in every hex digit that follows, and B and C
  // are hex digits.
  ReaderOnText h(
      "A\x1a"
      "BC");
  EXPECT_FALSE(atPlotEnd(h.reader));
  EXPECT_EQ(nextPlotChar(h.reader), 'A');
  EXPECT_TRUE(atPlotEnd(h.reader));
  // Asked twice on purpose: asking must not consume the Ctrl-Z, or BC would turn into data.
  EXPECT_TRUE(atPlotEnd(h.reader));
  EXPECT_EQ(errorCodeOf([&] { nextPlotChar(h.reader); }), kInputPastEnd);
  EXPECT_EQ(errorCodeOf([&] { readRawPlotChar(h.reader); }), kInputPastEnd);
  EXPECT_EQ(h.consoleText(), "");
}

TEST(CharacterSource, CtrlZFromACharacterDeviceIsData) {
  // The second argument makes the input a character device, where byte 26 is delivered and the end
  // comes only when no bytes are left.
  ReaderOnText h("\x1a", true);
  EXPECT_FALSE(atPlotEnd(h.reader));
  EXPECT_EQ(readRawPlotChar(h.reader), 26);
  EXPECT_TRUE(atPlotEnd(h.reader));
}

}  // namespace
}  // namespace pentrace::testing
