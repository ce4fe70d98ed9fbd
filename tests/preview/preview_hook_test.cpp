// The preview in a run: PREVIEW 1 in PENTRACE.DEF draws the finished script beside it and
// names the picture on one console line; without the key nothing changes. In an option run
// --preview does the same, and draws a script named in place of a plot.
#include <gtest/gtest.h>

#include <string>

#include "base/errors.h"
#include "control/option_run.h"
#include "control/options.h"
#include "control/preview_step.h"
#include "preview/preview.h"
#include "support/run_harness.h"
#include "support/transcripts.h"

namespace pentrace::testing {
namespace {

// In millimetres of 40 plot units each, the pen goes down at (2.5, 2.5) and draws to (5, 2.5) and
// (5, 5). SVG counts y downwards, so the expected path in the tests below has the same numbers
// with y negated: M2.5 -2.5L5 -2.5 5 -5.
const std::string kPlot = "IN;SP1;PU100,100;PD200,100,200,200;PU;";

TEST(PreviewHook, PreviewKeyDrawsThePictureBesideTheScriptAndNamesIt) {
  // The run without the key comes first and serves as the measure: the second run may differ from
  // it by one console line and one file, nothing else.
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
  // The order counts: the picture is drawn from the finished script, so the script has to be
  // created before it.
  EXPECT_EQ(with.files.created, (std::vector<std::string>{"BOARD.SCR", "BOARD.SVG"}));
}

TEST(PreviewHook, WithoutTheKeyOrWithPreviewZeroNoPicture) {
  // A missing key and a key of 0 have to behave alike, so both settings go through the same
  // checks.
  for (const std::string& settings : {kBoardSettings, kBoardSettings + "PREVIEW 0\r\n"}) {
    RunHarness h(settings);
    h.files.files["BOARD.PLT"] = kPlot;
    EXPECT_EQ(h.run("BOARD.PLT"), 0);
    EXPECT_FALSE(h.hasFile("BOARD.SVG"));
    EXPECT_EQ(h.transcript.find("preview"), std::string::npos);
  }
}

// A script in a FIFO or a device is never read back: one line, no picture, still a success.
TEST(PreviewHook, ScriptThatIsNoRegularFileGetsOneLineAndNoPicture) {
  RunHarness h(kBoardSettings + "PREVIEW 1\r\n");
  h.files.files["BOARD.PLT"] = kPlot;
  // Only the script's name is marked as a device. The plot stays a regular file, so the conversion
  // runs to its end and just the step that would read the script back is left out.
  h.files.characterDevices.insert("BOARD.SCR");
  EXPECT_EQ(h.run("BOARD.PLT"), 0);
  EXPECT_TRUE(h.transcript.ends_with(
      "BOARD.SCR\nKeine Vorschau / no picture drawn: BOARD.SCR ist keine Datei / is not a regular "
      "file\n"))
      << h.transcript;
  EXPECT_FALSE(h.hasFile("BOARD.SVG"));
}

TEST(PreviewHook, RunThatFailsLeavesNoPicture) {
  RunHarness h(kBoardSettings + "PREVIEW 1\r\n");
  // The plot starts well, then 25 bytes of value 1 make the run end with status 1. The key is set,
  // so a picture here would mean that drawing had not waited for the run's success.
  h.files.files["BOARD.PLT"] = "IN;PD1,1;" + std::string(25, '\x01');
  EXPECT_EQ(h.run("BOARD.PLT"), 1);
  EXPECT_FALSE(h.hasFile("BOARD.SVG"));
}

// The script is finished and stays a success; the operator learns the picture is missing.
TEST(PreviewHook, PictureThatCannotBeWrittenIsReportedAndTheRunStillSucceeds) {
  RunHarness h(kBoardSettings + "PREVIEW 1\r\n");
  h.files.files["BOARD.PLT"] = kPlot;
  // The error is tied to the picture's name alone, so creating BOARD.SCR still works. Code 70 is
  // the one shown as "Disk write protected" in the text expected below.
  h.files.createErrors["BOARD.SVG"] = 70;
  EXPECT_EQ(h.run("BOARD.PLT"), 0);
  EXPECT_TRUE(h.transcript.ends_with(
      "BOARD.SCR\nVorschau nicht geschrieben / preview not written: Disk write protected "
      "BOARD.SCR -> BOARD.SVG\n"))
      << h.transcript;
}

TEST(PreviewHook, PictureNeverReplacesThePlotFile) {
  RunHarness h(kBoardSettings + "PREVIEW 1\r\n");
  // The plot itself bears the name that the picture would get: BOARD.SVG becomes BOARD.SCR, whose
  // picture is again BOARD.SVG. The run must refuse that name, keep the plot's bytes and still end
  // with 0, because the script is complete.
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
  // This secures the premise: without the mark in the script, the warning checked next would have
  // some other cause.
  EXPECT_NE(h.script().find("%"), std::string::npos) << h.script();
  EXPECT_TRUE(h.transcript.ends_with(
      "Vorschau / preview : BOARD.SVG\nWarnung / warning: 1 unreadable value(s), the rest of "
      "the command skipped, the first in line 16\n"))
      << h.transcript;
}

// An option run in memory: its messages, the exit status.
struct OptionRun {
  // Stays at -1 when the options do not parse, so a usage error cannot pass for an exit status of
  // 0 or 1.
  int status = -1;
  std::vector<std::string> messages;
};

// Parses the arguments as the command line would and then runs them on the files in memory. A
// parse failure comes back as a single "usage: " message and nothing is run. The files belong to
// the caller, who looks at them afterwards.
OptionRun runWithOptions(MemoryFileSystem& files, const std::vector<std::string_view>& args) {
  Options options;
  std::string error;
  OptionRun result;
  if (!parseOptions(args, options, error)) {
    result.messages.push_back("usage: " + error);
    return result;
  }
  result.status = runOptions(
      options, files, [&result](const std::string& line) { result.messages.push_back(line); });
  return result;
}

TEST(PreviewOptions, PreviewOptionDrawsTheConvertedScriptBesideIt) {
  MemoryFileSystem files;
  files.files["BOARD.PLT"] = kPlot;
  OptionRun run = runWithOptions(files, {"--preview", "BOARD.PLT"});
  EXPECT_EQ(run.status, 0);
  // Has to stop the test on a wrong count, since the next check reads the second message by its
  // index.
  ASSERT_EQ(run.messages.size(), 2u);
  EXPECT_EQ(run.messages[1],
            "BOARD.SCR -> BOARD.SVG: picture of 1 shape(s) on 1 layer(s), 2.51 x 2.51 mm");
  EXPECT_EQ(files.created, (std::vector<std::string>{"BOARD.SCR", "BOARD.SVG"}));
  EXPECT_NE(files.files["BOARD.SVG"].find("<path d=\"M2.5 -2.5L5 -2.5 5 -5\"/>"),
            std::string::npos);
}

// -o sends the script elsewhere: the picture goes beside it there, never over it.
TEST(PreviewOptions, PictureFollowsTheScriptThatDashOPlaced) {
  MemoryFileSystem files;
  files.files["BOARD.PLT"] = kPlot;
  files.files["BOARD.SCR"] = "GRID MM;\nWIRE (0 0) (9 9);\n";  // an old script: not drawn
  OptionRun run = runWithOptions(files, {"--preview", "-o", "OUT.SCR", "BOARD.PLT"});
  EXPECT_EQ(run.status, 0);
  // The ending shows that a converted script went to OUT.SCR, so the picture checked next comes
  // from this run and not from the old BOARD.SCR.
  EXPECT_TRUE(files.files["OUT.SCR"].ends_with("SET OPTIMIZING ON;\r\n"));
  EXPECT_NE(files.files["OUT.SVG"].find("<path d=\"M2.5 -2.5L5 -2.5 5 -5\"/>"), std::string::npos);
  EXPECT_FALSE(files.files.count("BOARD.SVG"));
  EXPECT_EQ(run.messages.back(),
            "OUT.SCR -> OUT.SVG: picture of 1 shape(s) on 1 layer(s), 2.51 x 2.51 mm");
}

TEST(PreviewOptions, SettingsKeyAlsoDrawsInAnOptionRunAndQuietKeepsOnlyErrors) {
  MemoryFileSystem files;
  files.files["PENTRACE.DEF"] = kBoardSettings + "PREVIEW 1\r\n";
  files.files["BOARD.PLT"] = kPlot;
  OptionRun run = runWithOptions(files, {"-q", "BOARD.PLT"});
  EXPECT_EQ(run.status, 0);
  // With -q even the picture's own message is held back, so only the file shows that the key in
  // PENTRACE.DEF took effect.
  EXPECT_TRUE(run.messages.empty());
  EXPECT_TRUE(files.files.count("BOARD.SVG"));
}

TEST(PreviewOptions, ScriptNamedWithPreviewIsDrawnWithoutConverting) {
  MemoryFileSystem files;
  // FOO is a command the preview cannot draw. It is counted and named with its line, but the wire
  // before it is still drawn and the status stays 0.
  files.files["DIR/PLOT.SCR"] = "GRID MM;\nWIRE (0 0) (1 1);\nFOO;\n";
  OptionRun run = runWithOptions(files, {"--preview", "DIR/PLOT.SCR"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.messages,
            (std::vector<std::string>{
                "DIR/PLOT.SCR -> DIR/PLOT.SVG: picture of 1 shape(s) on 1 layer(s), 1.00 x 1.00 mm",
                "DIR/PLOT.SCR: 1 command(s) not drawn, the first FOO in line 3"}));
  EXPECT_NE(files.files["DIR/PLOT.SVG"].find("<path d=\"M0 0L1 -1\"/>"), std::string::npos);
  // The picture is the only file created: had the script been taken for a plot, a converted script
  // would be listed as well.
  EXPECT_EQ(files.created, (std::vector<std::string>{"DIR/PLOT.SVG"}));
}

TEST(PreviewOptions, MissingScriptFails) {
  MemoryFileSystem files;
  OptionRun run = runWithOptions(files, {"--preview", "none.scr"});
  EXPECT_EQ(run.status, 1);
  // The picture's name follows the case of the script's ending: .scr gives .svg, where .SCR gives
  // .SVG.
  EXPECT_EQ(run.messages,
            (std::vector<std::string>{"pentrace: none.scr -> none.svg: File not found"}));
  // The script has to be opened before the picture is created, or a failed run would leave an
  // empty picture behind.
  EXPECT_TRUE(files.created.empty());
}

TEST(PreviewOptions, PictureOverItsOwnScriptIsRefused) {
  MemoryFileSystem files;
  files.files["SAME.SVG"] = "WIRE (0 0) (1 1);";
  try {
    // Called directly, because here both names must be the same, while the option run works out
    // the picture's name from the script's.
    writePreview(files, "SAME.SVG", "SAME.SVG");
    ADD_FAILURE() << "no failure";
  } catch (const PentraceError& error) {
    EXPECT_EQ(error.code, kFileAlreadyExists);
  }
  // The unchanged text shows that the refusal comes before the file is opened for writing, which
  // would have emptied it.
  EXPECT_EQ(files.files["SAME.SVG"], "WIRE (0 0) (1 1);");
}

}  // namespace
}  // namespace pentrace::testing
