// Whole runs in memory: how a run starts, finishes, fails and ends, and what it leaves behind.
#include <gtest/gtest.h>

#include "support/plot_harness.h"
#include "support/run_harness.h"
#include "support/transcripts.h"

namespace pentrace::testing {
namespace {

TEST(RunSequence, BoardWalkthroughWritesTheWholeScript) {
  RunHarness h;
  h.files.files["BOARD.PLT"] = "IN;SP1;PU100,100;PD200,100,200,200;PU;";
  EXPECT_EQ(h.run("BOARD.PLT", "\n\n\n\n"), 0);
  EXPECT_EQ(h.script(), kBoardPrologue +
                            " ;\r\n"
                            "LAYER  101 HP101 ;\r\n"
                            "change Layer  101 ;\r\n"
                            ";    WiRE (   2.500000    2.500000)\r\n"
                            "   (   5.000000    2.500000)\r\n"
                            "   (   5.000000    5.000000)\r\n" +
                            kEpilogue);
  EXPECT_EQ(h.transcript, kBanner + kBoardQuestions + "LAYER  101 HP101\r" + kFinish);
}

// Opening a file may wait (a FIFO waits for its writer): the console is flushed before each
// open, so the operator sees what the program is waiting on.
TEST(RunSequence, ConsoleIsFlushedBeforeEachOpen) {
  RunHarness h;
  h.files.files["BOARD.PLT"] = "IN;";
  EXPECT_EQ(h.run("BOARD.PLT", "\n\n\n\n"), 0);
  const size_t named = kBanner.size() + std::string("Input file =BOARD.PLT \n").size();
  // PENTRACE.DEF, the plot file, the script
  EXPECT_EQ(h.device.flushedAt, (std::vector<size_t>{kBanner.size(), named, named}));
}

// HPGL2 0 is the default conversion, byte for byte (the mode itself: tests/classic/
// hpgl2_mode_test.cpp). PREVIEW adds the picture and its console line only
// (tests/preview/preview_hook_test.cpp).
TEST(RunSequence, DrawingModeSwitchesLeaveTheConversionAsItIs) {
  const std::string plot = "IN;SP2;PU100,100;PD200,100;PR10,10;CI50;AA0,0,90;LBR1\x03;PU;";
  RunHarness plain;
  plain.files.files["BOARD.PLT"] = plot;
  RunHarness switched(kBoardSettings + "HPGL2 0\r\n");
  switched.files.files["BOARD.PLT"] = plot;
  RunHarness previewed(kBoardSettings + "HPGL2 0\r\nPREVIEW 1\r\n");
  previewed.files.files["BOARD.PLT"] = plot;
  EXPECT_EQ(plain.run("BOARD.PLT", "\n\n\n\n"), 0);
  EXPECT_EQ(switched.run("BOARD.PLT", "\n\n\n\n"), 0);
  EXPECT_EQ(previewed.run("BOARD.PLT", "\n\n\n\n"), 0);
  EXPECT_EQ(switched.script(), plain.script());
  EXPECT_EQ(switched.transcript, plain.transcript);
  EXPECT_EQ(switched.files.created, plain.files.created);
  EXPECT_EQ(previewed.script(), plain.script());
  EXPECT_EQ(previewed.transcript, plain.transcript + "Vorschau / preview : BOARD.SVG\n");
}

TEST(RunSequence, BannerColours) {
  RunHarness h("");
  h.run("BOARD.PLT");
  EXPECT_EQ(h.device.clears, 1);
  std::string expectedStart =
      "[7 on 0][clear][15 on 12]HPGL to EAGLE-Script converter[14 on 0] Version 1.4.1 "
      "[7 on 0] for [15 on 12]EAGLE 3.5/4.1[7 on 0]\n\n[0 on 7]" +
      pad79("       pentrace: HPGL plot files become EAGLE command scripts") + "\n";
  EXPECT_EQ(h.styled.substr(0, expectedStart.size()), expectedStart);
  EXPECT_NE(h.styled.find("der [31 on 1][Default][7 on 0]-Wert uebernommen.\n"), std::string::npos);
  EXPECT_NE(h.styled.find("[15 on 2]Lesen Sie bitte PENTRACE.DEF / please read PENTRACE.DEF\n"
                          "[31 on 1][Default][15 on 0]-Werte koennen"),
            std::string::npos);
}

TEST(RunSequence, EmptyPlotFileGivesPrologueEpilogueAndLastLine) {
  RunHarness h;
  h.files.files["BOARD.PLT"] = "";
  EXPECT_EQ(h.run("BOARD.PLT"), 0);
  EXPECT_EQ(h.script(), kBoardPrologue + kEpilogue);
  EXPECT_EQ(h.transcript, kBanner + kBoardQuestions + kFinish);
}

TEST(RunSequence, CtrlZFirstInARegularFileIsAnEmptyPlot) {
  RunHarness h;
  h.files.files["BOARD.PLT"] = "\x1aPU;PD100,100;";
  EXPECT_EQ(h.run("BOARD.PLT"), 0);
  EXPECT_EQ(h.script(), kBoardPrologue + kEpilogue);
}

// Start-up failures while the settings file is named: message line, then the end.
struct SettingsFailure {
  const char* name;
  const char* settings;  // nullptr: no settings file at all
  const char* message;
};

class SettingsFailures : public ::testing::TestWithParam<SettingsFailure> {};

TEST_P(SettingsFailures, EndTheProgramBeforeAnyQuestion) {
  const SettingsFailure& c = GetParam();
  RunHarness h(c.settings ? c.settings : "");
  if (c.settings && !*c.settings) h.files.files["PENTRACE.DEF"] = "";
  h.files.files["BOARD.PLT"] = "PD100,100;";
  EXPECT_EQ(h.run("BOARD.PLT"), 1);
  EXPECT_EQ(h.transcript, kBanner + "\n" + c.message + " PENTRACE.DEF\n");
  EXPECT_FALSE(h.hasFile("BOARD.SCR"));
}

INSTANTIATE_TEST_SUITE_P(
    Start, SettingsFailures,
    ::testing::Values(SettingsFailure{"missing", nullptr, "File not found"},
                      // the end of an empty file finishes the run, whose first write fails
                      SettingsFailure{"empty", "", "Bad file number"},
                      SettingsFailure{"onlyCtrlZ", "\x1a", "Bad file number"},
                      SettingsFailure{"noResX", "RESY 1016\r\n", "Division by zero"},
                      SettingsFailure{"zeroResY", "RESX 1016\r\nRESY 0\r\n", "Division by zero"},
                      SettingsFailure{"layerTooLarge", "RESX 1\r\nRESY 1\r\n1LAYER 40000\r\n",
                                      "Overflow"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RunSequence, SettingsFailureMessageColours) {
  RunHarness h("");
  h.run("BOARD.PLT");
  std::string tail = "\n[12 on 0]File not found [4 on 7]PENTRACE.DEF[7 on 0]\n";
  ASSERT_GE(h.styled.size(), tail.size());
  EXPECT_EQ(h.styled.substr(h.styled.size() - tail.size()), tail);
}

TEST(RunSequence, RejectedCharactersGiveTheFailureEndWithoutClosingLines) {
  RunHarness h;
  h.files.files["BOARD.PLT"] = "PD100,100;\t";
  EXPECT_EQ(h.run("BOARD.PLT"), 1);
  EXPECT_EQ(h.script(), kBoardPrologue + ";    WiRE    (   2.500000    2.500000)\r\n");
  std::string tail = "Fehlerh in HPGL-Datei | error in HPGL file\n";
  EXPECT_EQ(h.transcript.substr(h.transcript.size() - tail.size()), tail);
}

TEST(RunSequence, ScaleTwoHalvesTheMillimetresPerUnit) {
  RunHarness h;
  h.files.files["BOARD.PLT"] = "PD100,100;";
  EXPECT_EQ(h.run("BOARD.PLT", "\n\n2\n\n"), 0);
  EXPECT_NE(h.script().find(";    WiRE    (   5.000000    5.000000)\r\n"), std::string::npos);
  EXPECT_NE(h.script().find("CHANGE WIDTH   0.02500 ;\r\n"), std::string::npos);
}

const std::string kFitSettings = kBoardSettings + "EAGLEFIT 1\r\nENDMASS 50\r\nASPRATIO 1\r\n";
// Layer 101 as in the board prologue, with the fitted width: 200 units wide fitted to 50 mm
// is 0.25 mm per unit.
const std::string kFitPrologue = kBoardPrologue.substr(0, kBoardPrologue.find("CHANGE WIDTH")) +
                                 "CHANGE WIDTH   0.12500 ;\r\n"
                                 "SET FILL_LAYER  101 1;\r\n"
                                 "SET UNDO_LOG OFF;\r\n";

TEST(RunSequence, FitRunWritesOnlyTheSecondPass) {
  RunHarness h(kFitSettings);
  h.files.files["BOARD.PLT"] = "100,0PD300,100;PU;";
  h.files.files["BOARD.SCR"] = "the earlier script";
  EXPECT_EQ(h.run("BOARD.PLT", "\ne\n\n\n"), 0);
  EXPECT_EQ(h.script(), kFitPrologue +
                            ";    WiRE (  25.000000    0.000000)\r\n"
                            "   (  75.000000   25.000000)\r\n" +
                            kEpilogue);
  // Each pass writes a file of its own; only the second replaces the earlier script.
  EXPECT_EQ(h.files.created, (std::vector<std::string>{"BOARD.SCR", "BOARD.SCR"}));
  EXPECT_EQ(h.files.putInPlace, std::vector<std::string>{"BOARD.SCR"});
}

// A script that could not be written whole (a full disk, a failing device) never replaces
// the earlier one, in a scaling run and in either pass of a fit run.
TEST(RunSequence, FailedScriptWriteKeepsTheEarlierScript) {
  for (const std::string& settings : {kBoardSettings, kFitSettings}) {
    RunHarness h(settings);
    h.files.files["BOARD.PLT"] = "100,0PD300,100;PU;";
    h.files.files["BOARD.SCR"] = "the earlier script";
    h.files.writeErrors["BOARD.SCR"] = 61;
    EXPECT_EQ(h.run("BOARD.PLT", "\ne\n\n\n"), 1);
    EXPECT_NE(h.transcript.find("\nDisk full BOARD.SCR\n"), std::string::npos) << h.transcript;
    EXPECT_EQ(h.script(), "the earlier script");
    EXPECT_TRUE(h.files.putInPlace.empty());
  }
}

TEST(RunSequence, SecondPassStartsWithThePenOfTheFirstPassEnd) {
  // Nothing is reset between the passes: the pen is still down from the first pass, so the
  // first move of the second pass is drawn.
  RunHarness h(kFitSettings);
  h.files.files["BOARD.PLT"] = "100,0PD300,100;";
  EXPECT_EQ(h.run("BOARD.PLT", "\ne\n\n\n"), 0);
  EXPECT_EQ(h.script(), kFitPrologue +
                            "   (  25.000000    0.000000)\r\n"
                            ";    WiRE (  25.000000    0.000000)\r\n"
                            "   (  75.000000   25.000000)\r\n" +
                            kEpilogue);
}

TEST(RunSequence, FitRunOfNoWidthIsADivisionByZero) {
  RunHarness h(kBoardSettings + "EAGLEFIT 1\r\nENDMASS 50\r\n");
  h.files.files["BOARD.PLT"] = "IN;";
  EXPECT_EQ(h.run("BOARD.PLT", "\ne\n\n\n"), 1);
  std::string tail = "\nDivision by zero BOARD.PLT\n\n";
  EXPECT_EQ(h.transcript.substr(h.transcript.size() - tail.size()), tail);
  // The first pass's script stays as it was closed.
  EXPECT_EQ(h.script(), kBoardPrologue);
}

TEST(RunSequence, EndOfInputAtTheFileNameQuestionEndsTheProgram) {
  RunHarness h;
  EXPECT_EQ(h.run(""), 1);
  std::string tail = "│ HPGL file =\nEingabe beendet | end of input\n";
  EXPECT_EQ(h.transcript.substr(h.transcript.size() - tail.size()), tail);
}

}  // namespace
}  // namespace pentrace::testing

namespace pentrace::testing {
namespace {

TEST(RunSequence, BaseFactorUsesTheSingle25Point4) {
  // 25.4 as a single divided by 300 is 0.08466666192; the decimal 25.4 would give 0.08466666937,
  // and 3000 units would come out as 254.000015 instead of 253.999985.
  RunHarness h("RESX 300\r\nRESY 300\r\nSCALE 1\r\n");
  h.files.files["BOARD.PLT"] = "PD3000,1000;";
  EXPECT_EQ(h.run("BOARD.PLT"), 0);
  EXPECT_NE(h.script().find("CHANGE WIDTH   0.04233 ;\r\n"), std::string::npos);
  EXPECT_NE(h.script().find(";    WiRE    ( 253.999985   84.666664)\r\n"), std::string::npos)
      << h.script();
}

}  // namespace
}  // namespace pentrace::testing

namespace pentrace::testing {
namespace {

size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The fit switch decides whether a second pass follows and whether reports are shown.
struct FitSwitchCase {
  const char* name;
  const char* eagleFit;  // the settings line, "" for none
  const char* plot;
  bool fitted;         // the script carries the fitted factor (50 mm for 200 units)
  int unknownReports;  // how often "WG" is reported
};

class FitSwitch : public ::testing::TestWithParam<FitSwitchCase> {};

TEST_P(FitSwitch, DecidesTheSecondPassAndTheReports) {
  const FitSwitchCase& c = GetParam();
  RunHarness h(kBoardSettings + c.eagleFit + "ENDMASS 50\r\nASPRATIO 1\r\n");
  h.files.files["BOARD.PLT"] = c.plot;
  EXPECT_EQ(h.run("BOARD.PLT", "\ne\n\n\n"), 0);
  const std::string fitted = "   (  75.000000   25.000000)\r\n";
  const std::string unfitted = "   (   7.500000    2.500000)\r\n";
  EXPECT_NE(h.script().find(c.fitted ? fitted : unfitted), std::string::npos) << h.script();
  EXPECT_EQ(count(h.transcript, ">WG<"), c.unknownReports);
  EXPECT_EQ(count(h.script(), "SET UNDO_LOG OFF;"), 1);  // one prologue, whatever the passes
}

INSTANTIATE_TEST_SUITE_P(
    Settings, FitSwitch,
    ::testing::Values(
        FitSwitchCase{"missing", "", "100,0PD300,100;PU;WG;", false, 1},
        FitSwitchCase{"zero", "EAGLEFIT 0\r\n", "100,0PD300,100;PU;WG;", false, 1},
        // 0.5 takes a second pass but is below 1: reports in both passes
        FitSwitchCase{"half", "EAGLEFIT 0.5\r\n", "100,0PD300,100;PU;WG;", true, 2},
        FitSwitchCase{"one", "EAGLEFIT 1\r\n", "100,0PD300,100;PU;WG;", true, 0},
        // while fitting, a scaling instruction turns the second pass on
        // (from then on the switch is 1: no reports)
        FitSwitchCase{"scalingInstruction", "", "100,0SC0,1,0,1;PD300,100;PU;WG;", true, 0},
        // the read past the end in the first pass finishes the run at once, unfitted
        FitSwitchCase{"cutOff", "EAGLEFIT 1\r\n", "100,0PD300,100;PU;WG;SP", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Fitting that a plot's SC asked for stays on for the plot named next, also where its pass
// failed: the next plot, without SC, is fitted in two quiet passes.
TEST(RunSequence, FittingAskedForByAFailedPassStaysOnForTheNextPlot) {
  RunHarness h(kBoardSettings + "ENDMASS 50\r\nASPRATIO 1\r\n");
  // SC first, then enough lines that the script's first block is written in the first pass.
  std::string plot = "SC0,1,0,1;";
  for (int i = 0; i < 40000; ++i) plot += "PU100,0;PD300,100;";
  h.files.files["BOARD.PLT"] = plot;
  h.files.writeErrors["BOARD.SCR"] = 61;
  h.files.files["NEXT.PLT"] = "100,0PD300,100;PU;WG;";
  EXPECT_EQ(h.run("BOARD.PLT", "\ne\n\n\nNEXT.PLT\n\ne\n\n\n"), 0);
  EXPECT_NE(h.transcript.find("\nDisk full BOARD.SCR\n"), std::string::npos) << h.transcript;
  // Fitted to 50 mm over the extents so far: those of the failed pass (from 0) and its own.
  EXPECT_NE(h.script("NEXT.SCR")
                .find(";    WiRE (  16.666668    0.000000)\r\n"
                      "   (  50.000000   16.666668)\r\n"),
            std::string::npos)
      << h.script("NEXT.SCR");
  EXPECT_EQ(count(h.transcript, ">WG<"), 0);
}

TEST(RunSequence, LastInstructionWaitingForItsParameterFinishesNormally) {
  RunHarness h;
  h.files.files["BOARD.PLT"] = "PD100,100;SP";
  EXPECT_EQ(h.run("BOARD.PLT"), 0);
  EXPECT_EQ(h.script(), kBoardPrologue + ";    WiRE    (   2.500000    2.500000)\r\n" + kEpilogue);
  EXPECT_EQ(h.transcript, kBanner + kBoardQuestions + kFinish);
}

// Files that cannot serve: each shows its message once and the question comes, which at the
// end of input ends the run; nothing loops and the plot file stays as it was.
struct UnusableFile {
  const char* name;
  const char* commandLine;
  const char* message;
  void (*arrange)(MemoryFileSystem&);
};

class UnusableFiles : public ::testing::TestWithParam<UnusableFile> {};

TEST_P(UnusableFiles, GiveTheirMessageAndTheQuestion) {
  const UnusableFile& c = GetParam();
  RunHarness h;
  const std::string plot = "PD100,100;";
  h.files.files["BOARD.PLT"] = plot;
  h.files.files["PLOT.SCR"] = plot;
  c.arrange(h.files);
  EXPECT_EQ(h.run(c.commandLine), 1);
  EXPECT_EQ(count(h.transcript, c.message), 1u) << h.transcript;
  EXPECT_EQ(count(h.transcript, "Path\\Name HPGL-Datei  │ HPGL file ="), 1u);
  std::string tail = "Eingabe beendet | end of input\n";
  EXPECT_EQ(h.transcript.substr(h.transcript.size() - tail.size()), tail);
  EXPECT_EQ(h.files.files["BOARD.PLT"], plot);
  EXPECT_EQ(h.files.files["PLOT.SCR"], plot);
}

INSTANTIATE_TEST_SUITE_P(
    Trap, UnusableFiles,
    ::testing::Values(
        UnusableFile{"scriptDirectoryReadOnly", "BOARD.PLT",
                     "\nDisk write protected BOARD.SCR\n or file already open\n BOARD.SCR\n",
                     [](MemoryFileSystem& f) { f.createErrors["BOARD.SCR"] = 70; }},
        UnusableFile{"scriptAccessRefused", "BOARD.PLT", "\nPath/file access error BOARD.SCR\n \n",
                     [](MemoryFileSystem& f) { f.createErrors["BOARD.SCR"] = 75; }},
        UnusableFile{"plotNotReadable", "BOARD.PLT", "\nPath/file access error BOARD.PLT\n \n",
                     [](MemoryFileSystem& f) { f.openErrors["BOARD.PLT"] = 75; }},
        UnusableFile{"plotIsADirectory", "PLOTS", "\nPath/file access error PLOTS\n \n",
                     [](MemoryFileSystem& f) { f.directories.insert("PLOTS"); }},
        UnusableFile{"scriptWouldBeThePlot", "PLOT.SCR", "\nFile already exists PLOT.SCR\n \n",
                     [](MemoryFileSystem&) {}},
        UnusableFile{"diskFullWhileWriting", "BOARD.PLT", "\nDisk full BOARD.SCR\n \n",
                     [](MemoryFileSystem& f) { f.writeErrors["BOARD.SCR"] = 61; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pentrace::testing
