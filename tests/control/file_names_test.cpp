/*
 * Checks how a plot file name gets from the command line or a typed answer into the run's state,
 * and how script names are made from it. Most tests build a Session, let one function work on its
 * run, and compare the names left in run.state, for the questions also the styled text the fake
 * device recorded. takeCommandLine stores the name, askPlotFileName echoes a stored one or asks
 * for it, and deriveScriptFileName reads it to set the script's name. scriptNameOfPlot works on
 * the text alone and needs no run.
 */
#include "control/file_names.h"

#include <gtest/gtest.h>

#include <string>

#include "base/errors.h"
#include "support/fakes.h"

namespace pentrace {
namespace {

using testing::FakeConsoleDevice;
using testing::MemoryFileSystem;

// Members are initialised in the order of their declaration: device must stand before console, and
// console and files before run, or a constructor would be handed an object not yet built.
struct Session {
  // With nothing typed, a question meets the end of input at once and throws ProgramEnd, so a test
  // that expects no question fails if one is asked.
  explicit Session(std::string typed = "") : device(std::move(typed)), console(device) {}
  FakeConsoleDevice device;
  Console console;
  MemoryFileSystem files;
  pentrace::Run run{console, files};
};

struct CommandLineCase {
  std::string commandLine;
  std::string plotFileName;
};

// Only blanks in front are dropped; the one after "my board.plt " stays. Capitals are made of the
// letters a to z alone, so the byte \xe4 passes unchanged.
TEST(CommandLine, StripsLeadingBlanksAndTurnsLettersIntoCapitals) {
  const CommandLineCase cases[] = {
      {"  board.plt", "BOARD.PLT"},
      {"my board.plt ", "MY BOARD.PLT "},
      {"", ""},
      {"   ", ""},
      {"plots/Board-1_\xe4.plt", "PLOTS/BOARD-1_\xe4.PLT"},
  };
  for (const auto& c : cases) {
    Session s;
    takeCommandLine(s.run, c.commandLine);
    EXPECT_EQ(s.run.state.plotFileName, c.plotFileName) << "command line «" << c.commandLine << "»";
  }
}

TEST(PlotFileName, GivenNameIsEchoed) {
  Session s;
  s.run.state.plotFileName = "BOARD.PLT";
  askPlotFileName(s.run);
  EXPECT_EQ(s.device.styled, "[7 on 0]Input file =[0 on 11]BOARD.PLT[7 on 0] \n");
  EXPECT_EQ(s.run.state.plotFileName, "BOARD.PLT");
}

// A terminal would take the bytes of an escape sequence in a name as a command.
TEST(PlotFileName, ControlBytesAreShownAsEscapes) {
  Session s;
  // \x1b and \x07 are control bytes, \xc2\x9b is the UTF-8 form of the control character U+009B,
  // and \xff belongs to no character: each byte of these is written as an escape. \xc3\xa9 is a
  // printable letter and goes out as it is.
  s.run.state.plotFileName = "A\x1b]0;X\x07\xc2\x9b\xff\xc3\xa9.PLT";
  askPlotFileName(s.run);
  EXPECT_EQ(s.device.styled,
            "[7 on 0]Input file =[0 on 11]A\\x1B]0;X\\x07\\xC2\\x9B\\xFF\xc3\xa9.PLT[7 on 0] \n");
}

constexpr const char* kQuestion =
    "[7 on 0]Dateinamen muessen im DOS-Format (8.3) angegeben werden.\n"
    "input file name in DOS format (8.3).\n"
    "[14 on 0]You can use this Version in Windows sub directory 'SendTo'[7 on 0] \n"
    "example vor a long name in windows = c:\\progra~1\\longna~1.plt\n"
    "\n"
    "[0 on 7]Path\\Name HPGL-Datei  │ HPGL file =[7 on 0]";

// The blanks round the answer go, but its letters stay small, unlike a name that came through
// takeCommandLine.
TEST(PlotFileName, TypedNameIsTakenUnchanged) {
  Session s(" plots/board.plt \n");
  askPlotFileName(s.run);
  EXPECT_EQ(s.device.styled, std::string(kQuestion) + " plots/board.plt \n");
  EXPECT_EQ(s.run.state.plotFileName, "plots/board.plt");
}

// A comma outside quotation marks gets the answer refused, and the next line is read without the
// question being repeated. Inside quotation marks the comma belongs to the name, and the marks
// themselves are dropped.
TEST(PlotFileName, NameWithACommaIsAskedAgain) {
  Session s("a,b.plt\n\"a,b.plt\"\n");
  askPlotFileName(s.run);
  EXPECT_EQ(s.device.styled,
            std::string(kQuestion) + "a,b.plt\nKorrigieren Sie die Eingabe\n\"a,b.plt\"\n");
  EXPECT_EQ(s.run.state.plotFileName, "a,b.plt");
}

TEST(PlotFileName, EmptyAnswerGivesEmptyName) {
  Session s("\n");
  askPlotFileName(s.run);
  EXPECT_EQ(s.run.state.plotFileName, "");
}

TEST(PlotFileName, EndOfInputEndsTheProgram) {
  Session s("");
  try {
    askPlotFileName(s.run);
    // Reached only if the call returns. The catch block would then be skipped and its check of the
    // status never run.
    ADD_FAILURE() << "the program did not end";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 1);
  }
  EXPECT_EQ(s.device.styled, std::string(kQuestion) + "\nEingabe beendet | end of input\n");
}

struct ScriptNameCase {
  std::string plotFileName;
  std::string scriptFileName;
  std::string dir, base, ext;
};

// A base of up to five characters stays; a longer one is cut to five and the extension's letters
// are appended: LAYOUT1.HGL gives LAYOU + HGL, MYBOARD without an extension just MYBOA. A drive's
// colon ends no directory, so "C:" counts as two of the five in C:MYBPLT.
TEST(ScriptName, DerivedBesideThePlotFile) {
  const ScriptNameCase cases[] = {
      {"BOARD.PLT", "BOARD.SCR", "", "BOARD", "PLT"},
      {"AB.HPG", "AB.SCR", "", "AB", "HPG"},
      {"MYBOARD.PLT", "MYBOAPLT.SCR", "", "MYBOAPLT", "PLT"},
      {"MYBOARD", "MYBOA.SCR", "", "MYBOA", ""},
      {"C:\\PLOTS\\LAYOUT1.HGL", "C:\\PLOTS\\LAYOUHGL.SCR", "C:\\PLOTS\\", "LAYOUHGL", "HGL"},
      {"C:MYBOARD.PLT", "C:MYBPLT.SCR", "", "C:MYBPLT", "PLT"},
      {"X.Y.Z", "X.Y.SCR", "", "X.Y", "Z"},
      {"BOARD.", "BOARD.SCR", "", "BOARD", ""},
      {".PLT", ".SCR", "", "", "PLT"},
      // Either separator ends the directory part.
      {"plots/board.plt", "plots/board.SCR", "plots/", "board", "plt"},
      {"plots/layout1.hgl", "plots/layouhgl.SCR", "plots/", "layouhgl", "hgl"},
      {"a\\b/c\\BOARD.PLT", "a\\b/c\\BOARD.SCR", "a\\b/c\\", "BOARD", "PLT"},
      {"a/b\\BOARD.PLT", "a/b\\BOARD.SCR", "a/b\\", "BOARD", "PLT"},
      // A full stop only in the directory part is no extension.
      {"../PLOT", "../PLOT.SCR", "../", "PLOT", ""},
      {"..\\PLOT", "..\\PLOT.SCR", "..\\", "PLOT", ""},
      {"v1.0/MYBOARD", "v1.0/MYBOA.SCR", "v1.0/", "MYBOA", ""},
      {"plots/", "plots/.SCR", "plots/", "", ""},
      // Five characters, each UTF-8 character whole; a byte of no character counts as one.
      {"ABCD\xc3\xa9.PLT", "ABCD\xc3\xa9.SCR", "", "ABCD\xc3\xa9", "PLT"},
      {"ABCD\xc3\xa9X.PLT", "ABCD\xc3\xa9PLT.SCR", "", "ABCD\xc3\xa9PLT", "PLT"},
      {"\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac.PLT",
       "\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\xe2\x82\xacPLT.SCR", "",
       "\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\xe2\x82\xacPLT", "PLT"},
      {"ABCD\xe4X.PLT", "ABCD\xe4PLT.SCR", "", "ABCD\xe4PLT", "PLT"},
  };
  for (const auto& c : cases) {
    Session s;
    s.run.state.plotFileName = c.plotFileName;
    ScriptNameParts parts = deriveScriptFileName(s.run);
    EXPECT_EQ(s.run.state.scriptFileName, c.scriptFileName)
        << "plot file «" << c.plotFileName << "»";
    // The bars keep the three parts apart, so a letter that moved from one part to its neighbour
    // shows as a difference.
    EXPECT_EQ(parts.dir + "|" + parts.base + "|" + parts.ext, c.dir + "|" + c.base + "|" + c.ext)
        << "plot file «" << c.plotFileName << "»";
    EXPECT_EQ(s.run.state.plotFileName, c.plotFileName);
  }
}

// An option run's script: the plot's own name, its extension replaced in its letter case.
TEST(ScriptName, OfAnOptionRunIsThePlotsWholeName) {
  // The directory is dropped. An extension with a capital in it, as in Board.Plt, gives .SCR;
  // without an extension the name's own letters decide, so LAYOUT gives .SCR and layout .scr. A
  // full stop at the very start begins no extension: .plt becomes .plt.scr.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"board-F_Cu.plt", "board-F_Cu.scr"},
      {"BOARD.PLT", "BOARD.SCR"},
      {"Board.Plt", "Board.SCR"},
      {"board.F_Cu.hpgl", "board.F_Cu.scr"},
      {"plot.123", "plot.scr"},
      {"plots/v1.0/board.plt", "board.scr"},
      {"../Board.PLT", "Board.SCR"},
      {"layout", "layout.scr"},
      {"LAYOUT", "LAYOUT.SCR"},
      {"board.", "board.scr"},
      {".plt", ".plt.scr"},
      {"v1.0/layout", "layout.scr"},
  };
  for (const auto& [plot, script] : cases) EXPECT_EQ(scriptNameOfPlot(plot), script) << plot;
}

}  // namespace
}  // namespace pentrace
