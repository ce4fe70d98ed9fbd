// The preview in a run: PREVIEW 1 in PENTRACE.DEF draws the finished script beside it and
// names the picture on one console line; without the key nothing changes. And the preview
// of a script named on the command line.
#include <gtest/gtest.h>

#include <string>

#include "control/preview_step.h"
#include "support/run_harness.h"
#include "support/transcripts.h"

namespace pentrace::testing {
namespace {

const std::string kPlot = "IN;SP1;PU100,100;PD200,100,200,200;PU;";

TEST(PreviewHook, PreviewKeyDrawsThePictureBesideTheScriptAndNamesIt) {
  RunHarness without;
  without.files.files["BOARD.PLT"] = kPlot;
  ASSERT_EQ(without.run("BOARD.PLT"), 0);

  RunHarness with(kBoardSettings + "PREVIEW 1\r\n");
  with.files.files["BOARD.PLT"] = kPlot;
  EXPECT_EQ(with.run("BOARD.PLT"), 0);
  EXPECT_EQ(with.script(), without.script());
  EXPECT_EQ(with.transcript, without.transcript + "Vorschau / preview : BOARD.SVG\n");
  std::string svg = with.script("BOARD.SVG");
  EXPECT_NE(svg.find("<path d=\"M2.5 -2.5L5 -2.5 5 -5\"/>"), std::string::npos) << svg;
  EXPECT_EQ(with.files.created, (std::vector<std::string>{"BOARD.SCR", "BOARD.SVG"}));
}

TEST(PreviewHook, WithoutTheKeyOrWithPreviewZeroNoPicture) {
  for (const std::string& settings : {kBoardSettings, kBoardSettings + "PREVIEW 0\r\n"}) {
    RunHarness h(settings);
    h.files.files["BOARD.PLT"] = kPlot;
    EXPECT_EQ(h.run("BOARD.PLT"), 0);
    EXPECT_FALSE(h.hasFile("BOARD.SVG"));
    EXPECT_EQ(h.transcript.find("preview"), std::string::npos);
  }
}

TEST(PreviewHook, RunThatFailsLeavesNoPicture) {
  RunHarness h(kBoardSettings + "PREVIEW 1\r\n");
  h.files.files["BOARD.PLT"] = "IN;PD1,1;" + std::string(25, '\x01');
  EXPECT_EQ(h.run("BOARD.PLT"), 1);
  EXPECT_FALSE(h.hasFile("BOARD.SVG"));
}

// The script is finished and stays a success; the operator learns the picture is missing.
TEST(PreviewHook, PictureThatCannotBeWrittenIsReportedAndTheRunStillSucceeds) {
  RunHarness h(kBoardSettings + "PREVIEW 1\r\n");
  h.files.files["BOARD.PLT"] = kPlot;
  h.files.createErrors["BOARD.SVG"] = 70;
  EXPECT_EQ(h.run("BOARD.PLT"), 0);
  EXPECT_TRUE(h.transcript.ends_with(
      "BOARD.SCR\nVorschau nicht geschrieben / preview not written: Disk write protected "
      "BOARD.SCR -> BOARD.SVG\n"))
      << h.transcript;
}

TEST(PreviewHook, PictureNeverReplacesThePlotFile) {
  RunHarness h(kBoardSettings + "PREVIEW 1\r\n");
  h.files.files["BOARD.SVG"] = kPlot;
  EXPECT_EQ(h.run("BOARD.SVG"), 0);
  EXPECT_EQ(h.script("BOARD.SVG"), kPlot);
  EXPECT_TRUE(h.transcript.ends_with(
      "Vorschau nicht geschrieben / preview not written: File already exists BOARD.SCR -> "
      "BOARD.SVG\n"))
      << h.transcript;
}

TEST(PreviewHook, WarningsOfThePreviewFollowItsLine) {
  RunHarness h(kBoardSettings + "PREVIEW 1\r\n");
  // A coordinate too wide for its field carries the overflow mark into the script.
  h.files.files["BOARD.PLT"] = "IN;SP1;PU0,0;PD100,100,900000000,100;";
  EXPECT_EQ(h.run("BOARD.PLT"), 0);
  EXPECT_NE(h.script().find("%"), std::string::npos) << h.script();
  EXPECT_TRUE(h.transcript.ends_with(
      "Vorschau / preview : BOARD.SVG\nWarnung / warning: 1 unreadable value(s), the rest of "
      "the command skipped, the first in line 16\n"))
      << h.transcript;
}

TEST(PreviewCommand, DrawsAGivenScriptWithoutConverting) {
  MemoryFileSystem files;
  files.files["DIR/PLOT.SCR"] = "GRID MM;\nWIRE (0 0) (1 1);\nFOO;\n";
  FakeConsoleDevice device;
  Console console(device);
  EXPECT_EQ(previewCommand(console, files, "DIR/PLOT.SCR"), 0);
  EXPECT_EQ(device.transcript,
            "Vorschau / preview : DIR/PLOT.SVG\n"
            "Warnung / warning: 1 command(s) not drawn, the first FOO in line 3\n");
  EXPECT_NE(files.files["DIR/PLOT.SVG"].find("<path d=\"M0 0L1 -1\"/>"), std::string::npos);
  EXPECT_EQ(files.created, (std::vector<std::string>{"DIR/PLOT.SVG"}));
}

TEST(PreviewCommand, MissingScriptOrPictureOverTheScriptFails) {
  MemoryFileSystem files;
  FakeConsoleDevice device;
  Console console(device);
  EXPECT_EQ(previewCommand(console, files, "NONE.SCR"), 1);
  EXPECT_EQ(device.transcript,
            "Vorschau nicht geschrieben / preview not written: File not found NONE.SCR -> "
            "NONE.SVG\n");
  files.files["SAME.SVG"] = "WIRE (0 0) (1 1);";
  EXPECT_EQ(previewCommand(console, files, "SAME.SVG"), 1);
  EXPECT_EQ(files.files["SAME.SVG"], "WIRE (0 0) (1 1);");
}

}  // namespace
}  // namespace pentrace::testing
