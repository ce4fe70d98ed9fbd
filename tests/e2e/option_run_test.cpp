// The real program with options: the same script as the dialogue with the same answers,
// several plots in one call, standard input and output, -o, --init, usage errors, -q.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "control/settings_template.h"
#include "support/host_files.h"
#include "support/program_test.h"
#include "support/real_program.h"

namespace pentrace::testing {
namespace {

namespace fs = std::filesystem;

// Pens, labels, circles, both kinds of arc, relative moves, ticks and two unknown instructions.
const std::string kDemoPlot =
    "IN;SP1;PU100,100;PD200,100;PU;\r\n"
    "SP2;PU500,500;CI50;\r\n"
    "PU1000,1000;AA1100,1000,90;PU;\r\n"
    "PA2000,2000;AA2000,2100,180;PU;\r\n"
    "PU400,400;AA500,500,45,5;PU;\r\n"
    "LBDON'T PANIC;DT*;LBHELLO*;\r\n"
    "SP3;PR;PU10,10;PD100,0,0,100;PU;PA;\r\n"
    "PT0.35;SR1,2;TL5,5;PU3000,3000;XT;YT;\r\n"
    "AS40000;LT,;RO90;WG;.;PU0,0;\r\n";
const std::string kFramePlot = "IN;SP1;PU0,0;PD4000,0,4000,2000,0,2000,0,0;PU;\r\n";

using Outcome = ProgramOutcome;

class OptionRunTest : public ProgramInDirectoryTest {};

// Settings that differ from every built-in one, so that an option and the file meet.
const std::string kOwnSettings =
    "RESX 1016\r\nRESY 508\r\n1LAYER 10\r\nSCALE 0.5\r\nENDFIT E\r\nENDMASS 120\r\n"
    "ASPRATIO 2\r\nTEXTRATIO 12\r\nPENRATIO 0.3\r\nEAGLEFIT 1\r\nSETWIREB 4\r\n";

struct SameAnswersCase {
  const char* name;
  std::vector<std::string> options;
  std::string typed;  // the same answers at the dialogue: layer, S or E, scale or size, aspect
};

TEST_F(OptionRunTest, WritesTheScriptTheDialogueWritesWithTheSameAnswers) {
  const std::vector<SameAnswersCase> cases = {
      {"Defaults", {"--"}, "\n\n\n\n"},
      {"Scale", {"-s", "2"}, "\nS\n2\n\n"},
      {"Fit", {"-f", "250"}, "\nE\n250\n\n"},
      {"Layer", {"--layer=16"}, "16\n\n\n\n"},
      {"Aspect", {"-a", "1.5"}, "\n\n\n1.5\n"},
      {"ScaleAndAspect", {"-s0.25", "-a", "3"}, "\ns\n0.25\n3\n"},
      {"Everything", {"-l", "20", "-f", "80", "-a", "0.5"}, "20\ne\n80\n0.5\n"},
  };
  // Without PENTRACE.DEF the option run takes the built-in settings, which the dialogue reads
  // from the file --init writes (in the HP-GL/2 mode; --classic as HPGL2 0). Settings without
  // the HPGL2 key convert in the classic way.
  struct SettingsCase {
    const char* name;
    std::string file;  // for the option run; empty: none
    std::string option;
    std::string dialogueSettings;
  };
  const std::vector<SettingsCase> settingsCases = {
      {"built-in settings", "", "", std::string(kSettingsTemplate)},
      {"built-in settings, classic", "", "--classic",
       std::string(kSettingsTemplate) + "HPGL2 0\r\n"},
      {"own", kOwnSettings, "", kOwnSettings},
  };
  for (const SettingsCase& settings : settingsCases) {
    for (const std::string& plot : {kDemoPlot, kFramePlot}) {
      for (const SameAnswersCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", " + settings.name +
                     (plot == kDemoPlot ? ", demo plot" : ", frame plot"));
        reset({{"PENTRACE.DEF", settings.dialogueSettings}, {"BOARD.PLT", plot}});
        Outcome dialogue = run({"BOARD.PLT"}, c.typed);
        std::string expected = file("BOARD.SCR");
        ASSERT_FALSE(expected.empty());

        reset({{"BOARD.PLT", plot}});
        if (!settings.file.empty()) writeFile(work() / "PENTRACE.DEF", settings.file);
        std::vector<std::string> args = c.options;
        if (!settings.option.empty()) args.insert(args.begin(), settings.option);
        args.push_back("BOARD.PLT");
        Outcome options = run(args);
        EXPECT_EQ(file("BOARD.SCR"), expected);
        EXPECT_EQ(options.status, dialogue.status);
        EXPECT_EQ(options.out, "");
        EXPECT_FALSE(has("PENTRACE.DEF") && settings.file.empty()) << "no settings file is made";
      }
    }
  }
}

TEST_F(OptionRunTest, ReportsEachPlotOnStandardError) {
  reset({{"DEMO.PLT", kDemoPlot}, {"sub/frame.plt", kFramePlot}});
  Outcome o = run({"--classic", "-s", "2", "DEMO.PLT", "sub/frame.plt"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err,
            "DEMO.PLT: unknown instruction WG left out\n"
            "DEMO.PLT: unknown instruction . left out\n"
            "DEMO.PLT -> DEMO.SCR: 5 wires, 3 arcs, 1 circle, 2 texts, layers 101-103, 150.0 x "
            "150.0 mm\n"
            "sub/frame.plt -> sub/frame.scr: 4 wires, 0 arcs, 0 circles, 0 texts, layer 101, "
            "200.0 x 100.0 mm\n");
  EXPECT_TRUE(has("DEMO.SCR"));
  EXPECT_TRUE(has("sub/frame.scr"));
}

TEST_F(OptionRunTest, GoesOnAfterAMissingPlot) {
  reset({{"A.PLT", kFramePlot}, {"B.PLT", kFramePlot}});
  Outcome o = run({"-q", "A.PLT", "missing.plt", "B.PLT"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "pentrace: missing.plt: File not found\n");
  EXPECT_TRUE(has("A.SCR"));
  EXPECT_TRUE(has("B.SCR"));
  EXPECT_EQ(file("A.SCR"), file("B.SCR"));
}

TEST_F(OptionRunTest, RejectedBytesAndARunEndingInstructionFail) {
  reset({{"TABS.PLT", "PU;\t\t\tPD100,100;"},
         {"ARC.PLT", "IN;SP1;PD100,100;AR;PU;"},
         {"GOOD.PLT", kFramePlot}});
  Outcome o = run({"--classic", "-s", "1", "TABS.PLT", "ARC.PLT", "GOOD.PLT"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err,
            "TABS.PLT: 3 bytes rejected (not allowed in a plot file)\n"
            "ARC.PLT: instruction AR cannot be converted and ends the conversion\n"
            "GOOD.PLT -> GOOD.SCR: 4 wires, 0 arcs, 0 circles, 0 texts, layer 101, 100.0 x 50.0 "
            "mm\n");
  // Quiet keeps the failures and drops the rest.
  Outcome quiet = run({"--classic", "-q", "TABS.PLT", "ARC.PLT", "GOOD.PLT"});
  EXPECT_EQ(quiet.status, 1);
  EXPECT_EQ(quiet.err,
            "TABS.PLT: 3 bytes rejected (not allowed in a plot file)\n"
            "ARC.PLT: instruction AR cannot be converted and ends the conversion\n");
  std::string many = "PU;" + std::string(21, '\t');
  reset({{"MANY.PLT", many}});
  EXPECT_EQ(run({"--classic", "-q", "MANY.PLT"}).err,
            "MANY.PLT: 21 bytes rejected (not allowed in a plot file), conversion stopped\n");
}

// A number too wide for its field (the overflow mark) stops EAGLE's script there, and a layer
// above 255 is none of EAGLE's: the script is written, the run says so and fails; the
// dialogue writes the same script and keeps its status.
TEST_F(OptionRunTest, ScriptsEagleCannotReadFail) {
  const std::string farPlot = "IN;SP1;PU0,0;PD400000,0,400000,40;PU;";
  reset({{"FAR.PLT", farPlot},
         {"PENS.PLT", "IN;SP1;PD100,0;SP9;PD0,0;PU;"},
         {"GOOD.PLT", kFramePlot}});
  Outcome o = run({"--classic", "-q", "FAR.PLT", "GOOD.PLT"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err,
            "FAR.PLT: 2 numbers too wide for the script (the overflow mark %), where EAGLE stops: "
            "please fit (-f MM)\n");
  const std::string farScript = file("FAR.SCR");
  EXPECT_NE(farScript.find("   (%10000.000000    1.000000)\r\n"), std::string::npos);
  EXPECT_EQ(run({"--classic", "-q", "-f", "100", "FAR.PLT"}).status, 0);
  EXPECT_EQ(run({"--classic", "-q", "-l", "250", "PENS.PLT"}).err,
            "PENS.PLT: layers 250-258 named, EAGLE has layers 1-255: please choose a lower layer "
            "(-l N)\n");
  EXPECT_EQ(run({"--classic", "-q", "-l", "247", "PENS.PLT"}).status, 0);

  // The template's settings for the classic conversion, without the picture.
  std::string classicSettings(kSettingsTemplate);
  for (const std::string key : {"\nHPGL2 1\r", "\nPREVIEW 1\r"}) {
    classicSettings.replace(classicSettings.find(key), key.size(),
                            key.substr(0, key.size() - 2) + "0\r");
  }
  reset({{"PENTRACE.DEF", classicSettings}, {"FAR.PLT", farPlot}});
  Outcome dialogue = run({"FAR.PLT"}, "\n\n\n\n");
  EXPECT_EQ(dialogue.status, 0);
  EXPECT_EQ(file("FAR.SCR"), farScript);
}

// --check lists each finding with its line on standard error, converts nothing, and fails
// when it found something or could not read the script.
TEST_F(OptionRunTest, CheckListsFindingsWithTheirLines) {
  reset({{"GOOD.SCR", "GRID MM;\nWIRE (0 0) (1 1);\n"},
         {"BAD.SCR", "GRID MM;\nLAYER 16 HP16;\nTEXT 'x!y' (0 0);\nWIRE (0 0) (%10000.0 0);\n"}});
  Outcome good = run({"--check", "GOOD.SCR"});
  EXPECT_EQ(good.status, 0);
  EXPECT_EQ(good.err, "GOOD.SCR: nothing EAGLE would refuse or misread\n");
  Outcome bad = run({"--check", "-q", "BAD.SCR", "GOOD.SCR"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.out, "");
  EXPECT_EQ(bad.err,
            "BAD.SCR:2: a name for layer 16, EAGLE's Bottom: it renames it\n"
            "BAD.SCR:3: a text with an exclamation mark, which starts an overline in EAGLE 6 and "
            "later (\\! writes one)\n"
            "BAD.SCR:4: a number EAGLE cannot read (the overflow mark %, or no number): it stops "
            "there\n");
  // For EAGLE 5 the text is what it shows.
  EXPECT_EQ(run({"--check", "-e", "5", "BAD.SCR"}).err.find("exclamation"), std::string::npos);
  EXPECT_EQ(run({"--check", "MISSING.SCR"}).status, 1);
  EXPECT_FALSE(has("GOOD.SVG"));
}

// Everything the HP-GL/2 mode reports at the end: instructions not drawn, a refused scaling,
// a fill type drawn solid, stray bytes, an unbalanced polygon, a point beyond EAGLE's area and
// cut PE data.
const std::string kFlawedHpgl2Plot =
    "IN;SP1;FT11;ZZ5;zz;PU0,0;PD4000,0;SC5,5,0,10;@@;PM0;PD4000,4000;PM0;PD0,4000;PM2;FP;"
    "PU0,0;PD500000,0;PU;PE\xc1";
// The status line of pen 1, which the next line writes over.
const std::string kPenLine = "LAYER  101 HP101\r";
const std::string kFlawedHpgl2Report =
    "Nicht gezeichnet | not drawn:\n"
    "  ZZ 2\n"
    "PE-Daten abgebrochen | encoded polylines cut short: 1\n"
    "Polygonmodus unvollstaendig | polygon mode unbalanced: 1\n"
    "SC ohne Wirkung | scalings refused: 1\n"
    "Fuelltypen voll gezeichnet | fill types drawn solid: 1\n"
    "Bytes ausserhalb von Befehlen | bytes outside instructions: 2\n"
    "Punkte ausserhalb der EAGLE-Flaeche | points beyond EAGLE's area: 1\n"
    "  an den Rand gesetzt: bitte einpassen (E) | moved to its edge: please fit (E)\n";

struct Hpgl2ReportCase {
  const char* name;
  std::string plot;
  std::vector<std::string> options;  // before the plot's name
  std::string typed;                 // the same answers at the dialogue
  std::string consoleReport;         // the dialogue's console between its answers and its end
  std::string err;
};

// The option run says on stderr what the dialogue's console says at the end of the mode's
// run, in the console's English words; the script is the dialogue's and the run a success.
TEST_F(OptionRunTest, Hpgl2ModeReportsWhatTheConsoleShows) {
  const std::string flawedLines =
      "BOARD.PLT: not drawn: ZZ 2\n"
      "BOARD.PLT: encoded polylines cut short: 1\n"
      "BOARD.PLT: polygon mode unbalanced: 1\n"
      "BOARD.PLT: scalings refused: 1\n"
      "BOARD.PLT: fill types drawn solid: 1\n"
      "BOARD.PLT: bytes outside instructions: 2\n";
  const std::vector<Hpgl2ReportCase> cases = {
      {"EveryReport",
       kFlawedHpgl2Plot,
       {"--hpgl2"},
       "\n\n\n\n",
       kPenLine + kFlawedHpgl2Report,
       flawedLines +
           "BOARD.PLT: points beyond EAGLE's area: 1, moved to its edge: please fit (-f MM)\n"
           "BOARD.PLT -> BOARD.SCR: 3 wires, 0 arcs, 0 circles, 0 texts, layer 101, 12500.0 x "
           "100.0 mm\n"},
      // The second pass's report, once; fitted, every point is in EAGLE's area.
      {"Fitted",
       kFlawedHpgl2Plot,
       {"--hpgl2", "-f", "100"},
       "\nE\n100\n\n",
       // The pen's status line once a pass.
       kPenLine + kPenLine + kFlawedHpgl2Report.substr(0, kFlawedHpgl2Report.find("Punkte")),
       flawedLines +
           "BOARD.PLT -> BOARD.SCR: 3 wires, 0 arcs, 0 circles, 0 texts, layer 101, 100.0 x 0.8 "
           "mm\n"},
      {"Quiet", kFlawedHpgl2Plot, {"--hpgl2", "-q"}, "\n\n\n\n", kPenLine + kFlawedHpgl2Report, ""},
      {"NothingToReport",
       "IN;SP1;PU0,0;PD400,0;",
       {"--hpgl2"},
       "\n\n\n\n",
       kPenLine,
       "BOARD.PLT -> BOARD.SCR: 1 wire, 0 arcs, 0 circles, 0 texts, layer 101, 10.0 x 0.0 mm\n"},
  };
  for (const Hpgl2ReportCase& c : cases) {
    SCOPED_TRACE(c.name);
    reset(
        {{"PENTRACE.DEF", std::string(kSettingsTemplate) + "HPGL2 1\r\n"}, {"BOARD.PLT", c.plot}});
    Outcome dialogue = run({"BOARD.PLT"}, c.typed);
    ASSERT_EQ(dialogue.status, 0);
    const size_t from = dialogue.out.find("\n\n", dialogue.out.rfind("1:[")) + 2;
    const size_t to = dialogue.out.rfind("\nStarten Sie EAGLE");
    ASSERT_LE(from, to);
    EXPECT_EQ(dialogue.out.substr(from, to - from), c.consoleReport);
    const std::string expected = file("BOARD.SCR");

    reset({{"BOARD.PLT", c.plot}});
    std::vector<std::string> args = c.options;
    args.push_back("BOARD.PLT");
    Outcome options = run(args);
    EXPECT_EQ(options.status, 0);
    EXPECT_EQ(options.out, "");
    EXPECT_EQ(options.err, c.err);
    EXPECT_EQ(file("BOARD.SCR"), expected);
  }
}

// From standard input to standard output, the report names standard input.
TEST_F(OptionRunTest, Hpgl2ModeReportOfStandardInput) {
  reset({});
  Outcome o = run({"--hpgl2", "-"}, "IN;SP1;PU0,0;PD400,0;PM1;XX;");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err,
            "standard input: not drawn: XX 1\n"
            "standard input: polygon mode unbalanced: 1\n"
            "standard input -> standard output: 1 wire, 0 arcs, 0 circles, 0 texts, layer 101, "
            "10.0 x 0.0 mm\n");
  EXPECT_NE(o.out.find("WIRE (    0.000000     0.000000)\r\n (   10.000000     0.000000);"),
            std::string::npos)
      << o.out;
}

TEST_F(OptionRunTest, StandardInputToStandardOutput) {
  reset({{"BOARD.PLT", kDemoPlot}});
  ASSERT_EQ(run({"--classic", "-f", "100", "BOARD.PLT"}).status, 0);
  std::string fitted = file("BOARD.SCR");

  // Fitting reads the plot twice: the pipe is kept in a temporary file, which goes at the end.
  fs::path spool = root_ / "tmp";
  fs::create_directory(spool);
  setenv("TMPDIR", spool.c_str(), 1);
  reset({});
  Outcome o = run({"--classic", "-f", "100", "-"}, kDemoPlot);
  unsetenv("TMPDIR");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, fitted);
  EXPECT_EQ(o.err,
            "standard input: unknown instruction . left out\n"
            "standard input -> standard output: 5 wires, 3 arcs, 1 circle, 2 texts, layers "
            "101-103, 100.0 x 100.0 mm\n");
  EXPECT_TRUE(fs::is_empty(spool));
  EXPECT_TRUE(fs::is_empty(work())) << "nothing is written into the directory";
}

TEST_F(OptionRunTest, OutputOptionPlacesTheScript) {
  reset({{"BOARD.PLT", kFramePlot}});
  ASSERT_EQ(run({"-s", "2", "BOARD.PLT"}).status, 0);
  std::string expected = file("BOARD.SCR");

  reset({{"BOARD.PLT", kFramePlot}});
  fs::create_directory(work() / "out");
  Outcome o = run({"-s", "2", "-o", "out/frame.scr", "BOARD.PLT"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(file("out/frame.scr"), expected);
  EXPECT_FALSE(has("BOARD.SCR"));
  EXPECT_EQ(o.err,
            "BOARD.PLT -> out/frame.scr: 1 wire, 0 arcs, 0 circles, 0 texts, layer 101, 200.0 x "
            "100.0 mm\n");

  Outcome toStdout = run({"-s", "2", "--output=-", "BOARD.PLT"});
  EXPECT_EQ(toStdout.status, 0);
  EXPECT_EQ(toStdout.out, expected);
  EXPECT_FALSE(has("BOARD.SCR"));

  // The script never replaces its own plot.
  Outcome over = run({"-o", "BOARD.PLT", "BOARD.PLT"});
  EXPECT_EQ(over.status, 1);
  EXPECT_EQ(over.err, "pentrace: BOARD.PLT: File already exists\n");
  EXPECT_EQ(file("BOARD.PLT"), kFramePlot);
}

TEST_F(OptionRunTest, InitWritesTheSettingsOnce) {
  reset({});
  Outcome first = run({"--init"});
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.err, "pentrace: wrote PENTRACE.DEF\n");
  EXPECT_EQ(file("PENTRACE.DEF"), std::string(kSettingsTemplate));

  writeFile(work() / "PENTRACE.DEF", "RESX 508\r\n");
  Outcome second = run({"--init"});
  EXPECT_EQ(second.status, 1);
  EXPECT_EQ(second.err, "pentrace: PENTRACE.DEF is there already and stays as it is\n");
  EXPECT_EQ(file("PENTRACE.DEF"), "RESX 508\r\n");

  // In other letters it would be read all the same.
  reset({{"pentrace.def", "RESX 508\r\n"}});
  EXPECT_EQ(run({"--init"}).err, "pentrace: pentrace.def is there already and stays as it is\n");
  EXPECT_FALSE(has("PENTRACE.DEF"));
}

TEST_F(OptionRunTest, UsageErrorsEndWithStatusTwo) {
  reset({{"A.PLT", kFramePlot}, {"B.PLT", kFramePlot}});
  struct UsageCase {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<UsageCase> cases = {
      {{"-x", "A.PLT"}, "unknown option '-x'"},
      {{"--colour", "A.PLT"}, "unknown option '--colour'"},
      {{"-s", "two", "A.PLT"}, "bad value 'two' for -s (a number)"},
      {{"-o", "X.SCR", "A.PLT", "B.PLT"}, "-o takes one plot only"},
      {{"-q"}, "no plot file named"},
  };
  for (const UsageCase& c : cases) {
    Outcome o = run(c.args);
    EXPECT_EQ(o.status, 2) << c.message;
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "pentrace: " + c.message + "\nTry 'pentrace --help' for more information.\n");
    EXPECT_FALSE(has("A.SCR") || has("X.SCR"));
  }
}

TEST_F(OptionRunTest, HelpAndVersionGoToStandardOutput) {
  reset({});
  Outcome help = run({"-h"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_NE(help.out.find("  -f, --fit MM "), std::string::npos);
  EXPECT_EQ(run({"-V"}).out, "pentrace " PENTRACE_VERSION "\n");
}

// A name that begins with a dash is a plot after "--"; "-" alone is standard input.
TEST_F(OptionRunTest, DoubleDashEndsTheOptions) {
  reset({{"-odd.plt", kFramePlot}});
  Outcome o = run({"-q", "--", "-odd.plt"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
  EXPECT_TRUE(has("-odd.scr"));
}

}  // namespace
}  // namespace pentrace::testing
