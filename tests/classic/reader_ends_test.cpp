// How the bytes that the reader refuses or that end its data end a conversion: the script
// written up to there, the reports, and whether the run ends.
#include <gtest/gtest.h>

#include <string>

#include "base/errors.h"
#include "support/plot_harness.h"

namespace pentrace::testing {
namespace {

struct RunEndCase {
  const char* name;
  std::string plot;
  // Marks the plot file as a character device. A Ctrl-Z read directly from one ends the whole run,
  // while in a regular file it just ends the data.
  bool device;
  std::string script;
  std::string console;
  bool ended;
  int stopCode;
};

class CharacterSourceRunEnd : public ::testing::TestWithParam<RunEndCase> {};

TEST_P(CharacterSourceRunEnd, EndsAsTheByteSays) {
  const RunEndCase& c = GetParam();
  // The typed line answers the "press enter" prompt and is echoed behind it, so it appears in the
  // console text where the run waits there.
  PlotHarness h(0.025f, "typed\n");
  if (c.device) h.files.characterDevices.insert("BOARD.PLT");
  EXPECT_EQ(h.convertLines(c.plot), c.script);
  EXPECT_EQ(h.consoleText(), c.console);
  EXPECT_EQ(h.ended, c.ended);
  EXPECT_EQ(h.stopCode, c.stopCode);
  // EmptyFile stops with an error code while ended stays false, so the exit status is checked just
  // for runs that end themselves.
  if (c.ended) {
    EXPECT_EQ(h.status, 1);
  }
}

// Byte 1 is one that the reader refuses, and the console reports it as $1.
std::string rejected(int count) { return std::string(static_cast<size_t>(count), '\x01'); }

std::string rejectedLines(int count) {
  std::string lines;
  for (int i = 0; i < count; ++i) lines += "$1 < Zeichen ungueltig | not allowed ASCII code \n";
  return lines;
}

// A hex escape swallows every hex digit behind it, so the character after \x1a must not be a digit
// or A to F. Position 6 in the report is the Ctrl-Z itself, behind the five bytes of PA1,2.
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
  // Thirty refused bytes exceed the limit of twenty, yet a quiet reader neither reports nor counts
  // them, and the pair behind them is still converted.
  h.reader.quiet = true;
  EXPECT_EQ(h.convertLines("PD;" + rejected(30) + "5,5;"),
            ";    WiRE    (   0.125000    0.125000)\n");
  EXPECT_FALSE(h.ended);
  EXPECT_EQ(h.consoleText(), "");
  EXPECT_EQ(h.reader.invalidCount, 0);
}

TEST(CharacterSourceRejected, CountCarriesOverFromAnEarlierPass) {
  PlotHarness h;
  // With twenty already counted, the single \x7f is the twenty-first and ends the run.
  h.reader.invalidCount = 20;
  h.convert("PU\x7f;PD;");
  EXPECT_TRUE(h.ended);
  EXPECT_EQ(
      h.consoleText(),
      "$7F< Zeichen ungueltig | not allowed ASCII code \nProgramm abgerochen | program aborted\n");
}

}  // namespace
}  // namespace pentrace::testing
