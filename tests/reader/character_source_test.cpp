#include "reader/character_source.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "reader/reader_fixture.h"

namespace pentrace::testing {
namespace {

const char kRejectedTail[] = "[4 on 0]< Zeichen ungueltig | not allowed ASCII code[7 on 0] \n";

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
    PlotHarness h;
    openPlotText(h, std::string(1, static_cast<char>(c.byte)));
    EXPECT_EQ(nextPlotChar(h.run), c.delivered);
    EXPECT_EQ(h.device.styled, c.console);
    EXPECT_EQ(h.run.state.charPosition, 1);
    EXPECT_EQ(h.run.state.invalidCount, c.delivered == kNoChar ? 1 : 0);
  }
}

TEST(CharacterSource, OutsideReportingModeOnlyEscapeIsShown) {
  for (int byte : {3, 9, 228, 27}) {
    SCOPED_TRACE(byte);
    PlotHarness h;
    h.run.state.fitPass = 1;
    openPlotText(h, std::string(1, static_cast<char>(byte)));
    int delivered = nextPlotChar(h.run);
    EXPECT_EQ(delivered, byte == 3 ? ' ' : byte == 27 ? 27 : kNoChar);
    EXPECT_EQ(h.consoleText(), byte == 27 ? "ESC\n" : "");
    EXPECT_EQ(h.run.state.invalidCount, 0);
  }
}

TEST(CharacterSource, HandBackComesFirstUncheckedAndUncounted) {
  for (int handedBack : {3, 9, 27, int{'P'}}) {
    SCOPED_TRACE(handedBack);
    PlotHarness h;
    openPlotText(h, "X");
    h.run.plot.pushbackChar = handedBack;
    EXPECT_EQ(nextPlotChar(h.run), handedBack);
    EXPECT_EQ(h.run.plot.pushbackChar, kNoChar);
    EXPECT_EQ(h.run.state.charPosition, 0);
    EXPECT_EQ(h.consoleText(), "");
    EXPECT_EQ(nextPlotChar(h.run), 'X');
  }
}

TEST(CharacterSource, RawReadTakesAnyByteAndCountsIt) {
  PlotHarness h;
  openPlotText(h, "\t\x03\x1b");
  h.run.plot.pushbackChar = 'Q';
  EXPECT_EQ(readRawPlotChar(h.run), 9);
  EXPECT_EQ(readRawPlotChar(h.run), 3);
  EXPECT_EQ(readRawPlotChar(h.run), 27);
  EXPECT_EQ(h.run.plot.pushbackChar, 'Q');
  EXPECT_EQ(h.run.state.charPosition, 3);
  EXPECT_EQ(h.run.state.invalidCount, 0);
  EXPECT_EQ(h.consoleText(), "");
}

TEST(CharacterSource, PositionStopsGrowingAtTwoToThe24) {
  PlotHarness h;
  openPlotText(h, "AB");
  h.run.state.charPosition = 16777215;
  nextPlotChar(h.run);
  EXPECT_EQ(h.run.state.charPosition, 16777216);
  readRawPlotChar(h.run);
  EXPECT_EQ(h.run.state.charPosition, 16777216);
}

TEST(CharacterSource, ReadsPastTheEndFailWith62) {
  PlotHarness h;
  openPlotText(h, "");
  EXPECT_TRUE(atPlotEnd(h.run));
  EXPECT_EQ(errorCodeOf([&] { nextPlotChar(h.run); }), kInputPastEnd);
  EXPECT_EQ(errorCodeOf([&] { readRawPlotChar(h.run); }), kInputPastEnd);
  EXPECT_EQ(h.run.state.charPosition, 0);
}

TEST(CharacterSource, CtrlZEndsTheDataOfARegularFile) {
  PlotHarness h;
  openPlotText(h,
               "A\x1a"
               "BC");
  EXPECT_FALSE(atPlotEnd(h.run));
  EXPECT_EQ(nextPlotChar(h.run), 'A');
  EXPECT_TRUE(atPlotEnd(h.run));
  EXPECT_TRUE(atPlotEnd(h.run));
  EXPECT_EQ(errorCodeOf([&] { nextPlotChar(h.run); }), kInputPastEnd);
  EXPECT_EQ(errorCodeOf([&] { readRawPlotChar(h.run); }), kInputPastEnd);
  EXPECT_EQ(h.consoleText(), "");
}

TEST(CharacterSource, CtrlZFromACharacterDeviceIsData) {
  PlotHarness h;
  openPlotText(h, "\x1a", true);
  EXPECT_FALSE(atPlotEnd(h.run));
  EXPECT_EQ(readRawPlotChar(h.run), 26);
  EXPECT_TRUE(atPlotEnd(h.run));
}

struct RunEndCase {
  const char* name;
  std::string plot;
  bool device;
  std::string script;
  std::string console;
  bool ended;
  int stopCode;
};

class CharacterSourceRunEnd : public ::testing::TestWithParam<RunEndCase> {};

TEST_P(CharacterSourceRunEnd, EndsAsTheByteSays) {
  const RunEndCase& c = GetParam();
  PlotHarness h(0.025f, "typed\n");
  if (c.device) h.files.characterDevices.insert("BOARD.PLT");
  EXPECT_EQ(h.convertLines(c.plot), c.script);
  EXPECT_EQ(h.consoleText(), c.console);
  EXPECT_EQ(h.ended, c.ended);
  EXPECT_EQ(h.stopCode, c.stopCode);
  if (c.ended) {
    EXPECT_EQ(h.status, 1);
  }
}

std::string rejected(int count) { return std::string(static_cast<size_t>(count), '\x01'); }

std::string rejectedLines(int count) {
  std::string lines;
  for (int i = 0; i < count; ++i) lines += "$1 < Zeichen ungueltig | not allowed ASCII code \n";
  return lines;
}

const RunEndCase kRunEndCases[] = {
    {"CtrlZInARegularFileIsTheEndOfData", "PD;\x1aPU;", false, ";    WiRE ", "", false, 0},
    {"CtrlZInARegularFileAfterANumber", "PD;5,5\x1a;PU", false,
     ";    WiRE    (   0.125000    0.125000)\n", "", false, 0},
    {"CtrlZFromADeviceEndsTheRun", "PD;\x1aPU;", true, ";    WiRE ",
     "'EOF/end of file in data.\nProgram end, press entertyped\n", true, 0},
    // The number reader hands the Ctrl-Z back, and a hand-back is delivered unchecked.
    {"CtrlZFromADeviceAfterANumberIsAnInstruction", "PA1,2\x1aPU;", true, "",
     "\n>\x1a<kein HPGL Kommando | not a HPGL command on pos. 6 \n", false, 0},
    {"TwentyRejectedBytesLeaveThePassRunning", "PD;" + rejected(20) + "5,5;", false,
     ";    WiRE    (   0.125000    0.125000)\n", rejectedLines(20), false, 0},
    {"TheTwentyFirstStopsTheRun", "PD;" + rejected(21) + "5,5;", false, ";    WiRE ",
     rejectedLines(21) + "Programm abgerochen | program aborted\n", true, 0},
    {"EmptyFile", "", false, "", "", false, kInputPastEnd},
};

INSTANTIATE_TEST_SUITE_P(Cases, CharacterSourceRunEnd, ::testing::ValuesIn(kRunEndCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CharacterSourceRejected, NotCountedOutsideReportingMode) {
  PlotHarness h;
  h.run.state.fitPass = 1;
  EXPECT_EQ(h.convertLines("PD;" + rejected(30) + "5,5;"),
            ";    WiRE    (   0.125000    0.125000)\n");
  EXPECT_FALSE(h.ended);
  EXPECT_EQ(h.consoleText(), "");
  EXPECT_EQ(h.run.state.invalidCount, 0);
}

TEST(CharacterSourceRejected, CountCarriesOverFromAnEarlierPass) {
  PlotHarness h;
  h.run.state.invalidCount = 20;
  h.convert("PU\x7f;PD;");
  EXPECT_TRUE(h.ended);
  EXPECT_EQ(
      h.consoleText(),
      "$7F< Zeichen ungueltig | not allowed ASCII code \nProgramm abgerochen | program aborted\n");
}

}  // namespace
}  // namespace pentrace::testing
