// Hostile input, whole runs in memory: every case ends with its own clear message and a
// defined exit status, the plot file is never changed, and nothing hangs or crashes (the
// sanitizer build runs these too).
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "support/run_harness.h"
#include "support/transcripts.h"

namespace pentrace::testing {
namespace {

const std::string kBannerEnd = "[Default] values can defined in PENTRACE.DEF\n\n";

// The console after the banner: what each case is about.
std::string afterBanner(const std::string& transcript) {
  size_t at = transcript.find(kBannerEnd);
  if (at == std::string::npos) return "<no banner>\n" + transcript;
  return transcript.substr(at + kBannerEnd.size());
}

const std::string kFailureEnd = "Fehlerh in HPGL-Datei | error in HPGL file\n";

// After a failure that clears the plot-file name: the listing of the short names of
// long-named files (none here) and the question.
const std::string kListingAndQuestion =
    " \n"
    "/WORK\n"
    " 1234567 Bytes frei\n"
    "files with long names\n" +
    kAskedAtEndOfInput;

std::string rejectedLine(unsigned char byte) {
  const char* digits = "0123456789ABCDEF";
  std::string hex;
  if (byte >= 16) hex += digits[byte / 16];
  hex += digits[byte % 16];
  hex.resize(2, ' ');
  return "$" + hex + "< Zeichen ungueltig | not allowed ASCII code \n";
}

std::string rejectedLines(const std::string& bytes) {
  std::string lines;
  for (char c : bytes) lines += rejectedLine(static_cast<unsigned char>(c));
  return lines;
}

std::string repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

std::string garbage(size_t size, unsigned char low, unsigned char high) {
  std::string bytes;
  uint32_t state = 12345;
  for (size_t i = 0; i < size; ++i) {
    state = state * 1103515245u + 12345u;
    bytes += static_cast<char>(low + (state >> 16) % (high - low + 1));
  }
  return bytes;
}

// Large texts compared without printing megabytes: the first difference and its context.
::testing::AssertionResult sameLargeText(const std::string& actual, const std::string& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  size_t from = at < 40 ? 0 : at - 40;
  return ::testing::AssertionFailure()
         << "sizes " << actual.size() << " and " << expected.size() << ", first difference at "
         << at << "\n  actual:   ..." << ::testing::PrintToString(actual.substr(from, 80))
         << "\n  expected: ..." << ::testing::PrintToString(expected.substr(from, 80));
}

const std::string kHighGarbage = garbage(400, 128, 255);
const std::string kDigits400(400, '9');
const std::string kLongLabel = repeated("LONG LABEL'S TEXT ", 20'000);  // 360 KB

// One hostile case: the files and the answers in, the status, console and script out.
struct BadInput {
  const char* name;
  std::string settings;
  std::string plot;
  std::string typed;
  int status;
  std::string console;  // after the banner
  std::string script;   // "<no file>" when none may be created
  bool plotIsDevice = false;
  std::map<std::string, int> createErrors = {};
  std::map<std::string, int> writeErrors = {};
  bool plotIsDirectory = false;
};

std::vector<BadInput> badInputs() {
  return {
      {"BinaryGarbageStopsAtTheTwentyFirstRejectedByte", kBoardSettings, kHighGarbage, "", 1,
       kBoardQuestions + rejectedLines(kHighGarbage.substr(0, 21)) +
           "Programm abgerochen | program aborted\n",
       kBoardPrologue},
      {"NulBytesAreRejectedAndTheRunFails", kBoardSettings, std::string("IN;\0\0PU10,10;\0", 14),
       "", 1, kBoardQuestions + rejectedLines(std::string(3, '\0')) + kFailureEnd, kBoardPrologue},
      {"NulBytesInTheSettingsFileAreDropped",
       std::string("RESX 10\0"
                   "16\r\nRESY 1016\r\n1LAYER 1\0"
                   "01\r\n\0SCALE 1\r\nTEXTRATIO 8\r\n",
                   60),
       "IN;", "", 0, kBoardQuestions + kFinish, kBoardPrologue + kEpilogue},
      {"FourHundredDigitsOverflow", kBoardSettings, "PU;PD" + kDigits400 + ",5;", "", 1,
       kBoardQuestions + "\nOverflow BOARD.PLT\n\n", kBoardPrologue + ";    WiRE "},
      {"FourHundredDigitsInALabelSizeOverflow", kBoardSettings, "SR" + kDigits400 + ",1;", "", 1,
       kBoardQuestions + "\nOverflow BOARD.PLT\n\n", kBoardPrologue},
      {"CommasOnlyEachWaitForEnterAndTheRunGoesOn", kBoardSettings, ",,,,,", "\n\n\n\n\n\n", 0,
       kBoardQuestions + repeated("error: position 'Komma' character\npress ENTER\n", 5) + kFinish,
       kBoardPrologue + kEpilogue},
      {"AlternatingRelativeAndAbsoluteWithoutPairs", kBoardSettings,
       repeated("PRPA", 500) + "PR;PA;PR,PA,", "\n\n\n\n", 0,
       kBoardQuestions + "error: position 'Komma' character\npress ENTER\n" +
           "error: position 'Komma' character\npress ENTER\n" + kFinish,
       kBoardPrologue + repeated("; WIrE ", 502) + kEpilogue},
      {"HugeFirstLayerOverflowsBeforeAnyQuestion", "RESX 1016\r\nRESY 1016\r\n1LAYER 99999999\r\n",
       "IN;", "", 1, "\nOverflow PENTRACE.DEF\n", "<no file>"},
      {"FirstLayerOfFourHundredDigitsOverflows",
       "RESX 1016\r\nRESY 1016\r\n1LAYER " + kDigits400 + "\r\n", "IN;", "", 1,
       "\nOverflow PENTRACE.DEF\n", "<no file>"},
      {"NegativeHugeFirstLayerOverflows", "RESX 1016\r\n1LAYER -32769\r\nRESY 1016\r\n", "IN;", "",
       1, "\nOverflow PENTRACE.DEF\n", "<no file>"},
      {"CtrlZFromAPipeEndsTheRun", kBoardSettings, "IN;PU;\x1aPD1,1;", "", 1,
       kBoardQuestions + "'EOF/end of file in data.\nProgram end, press enter\n", kBoardPrologue,
       true},
      // A label is written as it is read; one the run ends inside, even one long enough to be
      // partly in the file already, is taken back: the script is as if it never began.
      {"CtrlZInsideALongLabelEndsTheRun", kBoardSettings, "IN;PU;LB" + kLongLabel + "\x1a;", "", 1,
       kBoardQuestions + "'EOF/end of file in data.\nProgram end, press enter\n", kBoardPrologue,
       true},
      {"TwentyFirstRejectedByteInsideALongLabel", kBoardSettings,
       "IN;PU;LB" + kLongLabel + std::string(21, '\x7f') + "MORE;", "", 1,
       kBoardQuestions + rejectedLines(std::string(21, '\x7f')) +
           "Programm abgerochen | program aborted\n",
       kBoardPrologue},
      {"PipeWithoutCtrlZFinishes", kBoardSettings, "IN;PU;", "", 0, kBoardQuestions + kFinish,
       kBoardPrologue + kEpilogue, true},
      {"PlotFileIsADirectory",
       kBoardSettings,
       "",
       "",
       1,
       "Input file =BOARD.PLT \n\nPath/file access error BOARD.PLT\n" + kListingAndQuestion,
       "<no file>",
       false,
       {},
       {},
       true},
      {"ScriptDirectoryReadOnly",
       kBoardSettings,
       "IN;",
       "",
       1,
       "Input file =BOARD.PLT \n\nDisk write protected BOARD.SCR\n or file already open\n "
       "BOARD.SCR\n" +
           kAskedAtEndOfInput,
       "<no file>",
       false,
       {{"BOARD.SCR", 70}}},
      {"ScriptDirectoryFullAtCreation",
       kBoardSettings,
       "IN;",
       "",
       1,
       "Input file =BOARD.PLT \n\nDisk full BOARD.SCR\n \n" + kAskedAtEndOfInput,
       "<no file>",
       false,
       {{"BOARD.SCR", 61}}},
      {"ScriptDirectoryRefusesAccess",
       kBoardSettings,
       "IN;",
       "",
       1,
       "Input file =BOARD.PLT \n\nPath/file access error BOARD.SCR\n \n" + kAskedAtEndOfInput,
       "<no file>",
       false,
       {{"BOARD.SCR", 75}}},
      // The script is written in large blocks: the disk fills at the finish, while the plot
      // file is the file last named, and nothing claims success. A script that could not be
      // written whole never takes the name.
      {"ScriptDiskFullWhileWriting",
       kBoardSettings,
       "IN;",
       "",
       1,
       // the script is flushed before the operator is told to load it
       kBoardQuestions + "\nDisk full BOARD.SCR\n \n" + kAskedAtEndOfInput,
       "<no file>",
       false,
       {},
       {{"BOARD.SCR", 61}}},
  };
}

void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

class BadInputTest : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputTest, EndsWithItsMessageAndLeavesThePlotFileAlone) {
  const BadInput& c = GetParam();
  RunHarness h(c.settings);
  if (c.plotIsDirectory) {
    h.files.directories.insert("BOARD.PLT");
  } else {
    h.files.files["BOARD.PLT"] = c.plot;
  }
  if (c.plotIsDevice) h.files.characterDevices.insert("BOARD.PLT");
  h.files.createErrors = c.createErrors;
  h.files.writeErrors = c.writeErrors;

  EXPECT_EQ(h.run("BOARD.PLT", c.typed), c.status);
  EXPECT_EQ(afterBanner(h.transcript), c.console);
  EXPECT_TRUE(sameLargeText(h.script(), c.script));
  if (!c.plotIsDirectory) {
    EXPECT_TRUE(sameLargeText(h.files.files["BOARD.PLT"], c.plot));
  }
  EXPECT_EQ(h.files.files["PENTRACE.DEF"], c.settings);
}

INSTANTIATE_TEST_SUITE_P(Table, BadInputTest, ::testing::ValuesIn(badInputs()),
                         [](const auto& info) { return std::string(info.param.name); });

// A label that never meets its terminator ends with the data and is written whole; 50 MB of
// it must neither crash nor hang.
TEST(BadInputLarge, LabelOfFiftyMegabytesWithoutTerminator) {
  RunHarness h;
  std::string plot = "IN;SP1;PU10,10;LB";
  plot.append(50'000'000, 'A');
  h.files.files["BOARD.PLT"] = plot;
  EXPECT_EQ(h.run("BOARD.PLT", ""), 0);
  EXPECT_EQ(afterBanner(h.transcript), kBoardQuestions + "LAYER  101 HP101\r" + kFinish);
  EXPECT_TRUE(sameLargeText(h.script(), kBoardPrologue +
                                            " ;\r\nLAYER  101 HP101 ;\r\nchange Layer  101 ;\r\n"
                                            "TExT '" +
                                            plot.substr(17) + "' (   0.250000    0.250000)\r\n" +
                                            kEpilogue));
  EXPECT_TRUE(sameLargeText(h.files.files["BOARD.PLT"], plot));
}

// Numbers of 50 MB, read in bounded memory: leading zeros give the small value, digits beyond
// every double the overflow, zeros after the point beyond every double a zero.
TEST(BadInputLarge, NumbersOfFiftyMegabytes) {
  const std::string many(50'000'000, '0');
  struct {
    std::string plot;
    int status;
    std::string script;
  } cases[] = {
      {"IN;PU;PD" + many + "1,5;", 0,
       kBoardPrologue + ";    WiRE    (   0.025000    0.125000)\r\n" + kEpilogue},
      {"IN;PU;PD1" + many + ",5;", 1, kBoardPrologue + ";    WiRE "},
      {"IN;PU;PD-0." + many + "1,5;", 0,
       kBoardPrologue + ";    WiRE    (   0.000000    0.125000)\r\n" + kEpilogue},
  };
  for (const auto& c : cases) {
    RunHarness h;
    h.files.files["BOARD.PLT"] = c.plot;
    EXPECT_EQ(h.run("BOARD.PLT", ""), c.status);
    EXPECT_TRUE(sameLargeText(h.script(), c.script));
  }
}

// Hundreds of thousands of mode changes between pairs: nothing accumulates per instruction.
TEST(BadInputLarge, DeeplyAlternatingRelativeAndAbsoluteMoves) {
  RunHarness h;
  std::string plot = "IN;PU0,0;PR;";
  for (int i = 0; i < 200'000; ++i) plot += i % 2 ? "PA0,0;" : "PR1,1;";
  h.files.files["BOARD.PLT"] = plot;
  EXPECT_EQ(h.run("BOARD.PLT", ""), 0);
  EXPECT_EQ(afterBanner(h.transcript), kBoardQuestions + kFinish);
  EXPECT_TRUE(sameLargeText(h.script(), kBoardPrologue + repeated("; WIrE ", 100'001) + kEpilogue));
  EXPECT_TRUE(sameLargeText(h.files.files["BOARD.PLT"], plot));
}

// Arbitrary bytes, in every combination of file kinds: whatever they hold, the run ends by
// itself with 0 or 1, and 0 only with a finished script.
TEST(BadInputLarge, ArbitraryBytesEndWithADefinedStatus) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    RunHarness h;
    std::string plot;
    uint32_t state = seed;
    for (int i = 0; i < 3000; ++i) {
      state = state * 1664525u + 1013904223u;
      plot += static_cast<char>(state >> 24);
    }
    h.files.files["BOARD.PLT"] = plot;
    if (seed % 2) h.files.characterDevices.insert("BOARD.PLT");
    int status = h.run("BOARD.PLT", std::string(seed % 7, '\n'));
    SCOPED_TRACE("seed " + std::to_string(seed));
    ASSERT_TRUE(status == 0 || status == 1) << status;
    EXPECT_TRUE(h.files.files["BOARD.PLT"] == plot);
    if (status == 0) {
      std::string script = h.script();
      ASSERT_GE(script.size(), kEpilogue.size());
      EXPECT_EQ(script.substr(script.size() - kEpilogue.size()), kEpilogue);
    }
  }
}

}  // namespace
}  // namespace pentrace::testing
