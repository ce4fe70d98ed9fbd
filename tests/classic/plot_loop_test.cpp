#include "classic/plot_loop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "base/errors.h"
#include "classic/plot_cases.h"
#include "support/corpus_files.h"

namespace pentrace::testing {
namespace {

#define UNKNOWN(text, pos)                                            \
  "\n>[14 on 0]" text                                                 \
  "[7 on 0]<[12 on 0]kein HPGL Kommando | not a HPGL command on pos." \
  " " pos " \n[7 on 0]"

const PlotCase kScanCases[] = {
    // The number reader hands the P back, so the next turn reads the mnemonic PU.
    {"LetterAfterAPairStartsTheNextInstruction", "PD100,200PU;",
     ";    WiRE    (   2.500000    5.000000)\n", ""},
    {"LetterBetweenTheNumbersOfAPairIsLost", "PD;10X20,PU;",
     ";    WiRE    (   0.250000    0.500000)\n", ""},
    // A tab handed back by the number reader is delivered unchecked: an instruction of its own.
    {"TabAfterAPairReachesTheDispatcher", "PA10,20\tPU;", "", UNKNOWN("\t", "8")},
    {"LineBreakInsideAPairEndsIt", "PD;10,\r\n20,30;",
     ";    WiRE    (   0.250000    0.000000)\n   (   0.500000    0.750000)\n", ""},
    {"LineBreaksBetweenInstructions", "PU100,100;\r\nPD200,100;\r\n",
     ";    WiRE (   2.500000    2.500000)\n   (   5.000000    2.500000)\n", ""},
    {"BlankSeparatedPairs", "PD 10 20 30 40;",
     ";    WiRE    (   0.250000    0.500000)\n   (   0.750000    1.000000)\n", ""},
    {"MinusStartsAPair", "PD;-10,-20;", ";    WiRE    (  -0.250000   -0.500000)\n", ""},
    {"PlusIsAnInstructionOfItsOwn", "PD;+5,5;", ";    WiRE    (   0.125000    0.125000)\n",
     UNKNOWN("+", "4")},
    {"RejectedByteIsAnEmptyInstruction",
     "PD;\x7f"
     "5,5;",
     ";    WiRE    (   0.125000    0.125000)\n",
     "[4 on 15]$7F[4 on 0]< Zeichen ungueltig | not allowed ASCII code[7 on 0] \n"},
    {"MnemonicEndedByATerminatorIsTheLetterAlone", "P\x1b;", "", "ESC\n" UNKNOWN("P", "2")},
};

class ScanLoop : public ::testing::TestWithParam<PlotCase> {};

TEST_P(ScanLoop, WritesAndShowsExactly) { expectPlotCase(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, ScanLoop, ::testing::ValuesIn(kScanCases), plotCaseName);

TEST(ScanLoopEnd, ReturnsAtTheEndOfDataOrStopsAtAReadPastIt) {
  struct EndCase {
    const char* plot;
    int stopCode;  // 0: the loop returned
    const char* script;
    float curX;
  };
  const EndCase cases[] = {
      {"", kInputPastEnd, "", 0},
      {"PU", 0, "", 0},
      {"P", kInputPastEnd, "", 0},
      // The second number of the pair is cut off: the pair is not applied.
      {"PD;PA10", kInputPastEnd, ";    WiRE ", 0},
      {"PD;PA10,", kInputPastEnd, ";    WiRE ", 0},
      {"PD;PA10,20", 0, ";    WiRE    (   0.250000    0.500000)\n", 10},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.plot);
    PlotHarness h;
    EXPECT_EQ(h.convertLines(c.plot), c.script);
    EXPECT_EQ(h.stopCode, c.stopCode);
    EXPECT_EQ(h.plot.curX, c.curX);
  }
}

TEST(ScanLoopEnd, HandBackAtTheEndStaysPendingForTheNextPass) {
  PlotHarness h;
  h.convert("PA10,20X");
  EXPECT_EQ(h.stopCode, 0);
  EXPECT_EQ(h.reader.pushbackChar, 'X');
  // The next pass takes it first: X and P make an unknown instruction.
  h.convert("PU;");
  EXPECT_EQ(h.consoleText(),
            "\n>XP<kein HPGL Kommando | not a HPGL command on pos. 1 \n"
            "\n>U<kein HPGL Kommando | not a HPGL command on pos. 3 \n");
}

TEST(ScanLoopInstructionText, HoldsTheMnemonicOrTheFirstCharacterOfTheTurn) {
  const std::pair<const char*, const char*> cases[] = {
      {"PA", "PA"}, {"P;", "P"}, {"PA12,3", "1"}, {"PU;", ";"}, {"WG", "WG"}, {"PD;\x7f", ""},
  };
  for (const auto& [plot, text] : cases) {
    SCOPED_TRACE(plot);
    PlotHarness h;
    h.convert(plot);
    EXPECT_EQ(h.reader.instructionText, text);
  }
}

// Every sample plot goes through the interpreter to an end of its own; each file's way of
// stopping is stated here.
TEST(ScanLoopCorpus, EveryFileConvertsToAnEndOfItsOwn) {
  const std::filesystem::path corpus = sampleCorpus();
  if (corpus.empty()) GTEST_SKIP() << "no sample corpus";

  // "end": the data ended after a whole turn; "cut": a read past the end stopped the last
  // instruction; "ended:" and the last console line of a run that an instruction or too many
  // rejected bytes ended (PCL wrappers bring binary bytes; EP and EA end the run).
  // clang-format off
  const std::map<std::string, std::string> expected = {
      {"acad.hp",                  "end"},
      {"acadpe.plt",               "ended: Programm abgerochen | program aborted"},
      {"arcs.hp",                  "end"},
      {"ascii.hp",                 "end"},
      {"bird.hpgl",                "ended: Edged Polygont, Programm end!"},
      {"colors.hp",                "end"},
      {"dt.plt",                   "end"},
      {"fill.plt",                 "ended: Edged rectangle absolute, Program end!"},
      {"gnuplot-pcl5.plt",         "ended: Programm abgerochen | program aborted"},
      {"gnuplot.hpgl",             "end"},
      {"graph.hpgl",               "ended: Edged rectangle absolute, Program end!"},
      {"hp8595e.hpgl",             "end"},
      {"inkcut.hpgl",              "end"},
      {"inkscape-about.hpgl",      "end"},
      {"inkscape-car.hpgl",        "end"},
      {"inkscape-tess.hpgl",       "end"},
      {"inter.hp",                 "end"},
      {"kicad-coldfire-bcu.plt",   "ended: Edged Polygont, Programm end!"},
      {"kicad-pic-silk.plt",       "ended: Edged Polygont, Programm end!"},
      {"kicad-stickhub-edge.plt",  "end"},
      {"kicad-stickhub-fcu.plt",   "ended: Edged Polygont, Programm end!"},
      {"pic2plot.hpgl",            "ended: Edged rectangle absolute, Program end!"},
      {"rsanalyzer.hpgl",          "end"},
      {"sheet286.hpg",             "end"},
      {"shuttle.hpgl",             "end"},
      {"spectrum.plt",             "ended: Edged Rectangle, Programm end!"},
      {"tektronix.hpgl",           "end"},
      {"uc1152.plt",               "end"},
      {"uhpgl-aa.hpgl",            "end"},
      {"win1.hp",                  "end"},
  };
  // clang-format on

  std::map<std::string, std::string> outcomes;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || name == "README.md") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string plot((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    PlotHarness h;
    h.script.layerNumber = 101;
    h.convert(plot);
    std::string outcome;
    if (h.ended) {
      std::string console = h.consoleText();
      console.pop_back();  // the last line's end
      size_t last = console.find_last_of("\r\n");
      outcome = "ended: " + console.substr(last == std::string::npos ? 0 : last + 1);
    } else if (h.stopCode == 0) {
      outcome = "end";
    } else if (h.stopCode == kInputPastEnd) {
      outcome = "cut";
    } else {
      outcome = "code " + std::to_string(h.stopCode);
    }
    outcomes[name] = outcome;
  }
  EXPECT_EQ(outcomes, expected);
}

}  // namespace
}  // namespace pentrace::testing
