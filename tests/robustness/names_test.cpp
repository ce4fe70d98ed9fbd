// Names with bytes a terminal takes as commands, and names in UTF-8, on the real program:
// the console and standard error show escapes, and the script's name keeps whole characters.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/host_files.h"
#include "support/real_program.h"
#include "support/run_harness.h"

namespace pentrace::testing {
namespace {

namespace fs = std::filesystem;

// Converts a one-wire plot under awkward file names and checks both what is printed and which
// files appear on disk. Each test gets its own scratch directory with the board settings in it,
// then starts the program by name, with answers on standard input or with -o. Printed names and
// names on disk are checked apart, because an escape shown on the console must not change the
// file's real bytes.
const std::string kPlot = "IN;SP1;PU0,0;PD400,0;";

class NamesTest : public ::testing::Test {
 protected:
  void SetUp() override { writeFile(dir() / "PENTRACE.DEF", kBoardSettings); }
  const fs::path& dir() const { return dir_.path; }
  ScratchDirectory dir_;
};

TEST_F(NamesTest, EscapeSequencesInANameReachNoTerminal) {
  const std::string name = "t\x1b]0;owned\x07\x1b[2J.plt";
  writeFile(dir() / name, kPlot);
  ProgramOutcome o = runProgramIn(dir(), {name}, "\n\n\n\n");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out.find('\x1b'), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("Input file =T\\x1B]0;OWNED\\x07\\x1B[2J.PLT \n"), std::string::npos)
      << o.out;
  // The script's name is cut to five characters, escapes shown.
  EXPECT_NE(o.out.find("\nT\\x1B]0;PLT.SCR"), std::string::npos) << o.out;
  // T, the escape byte, ], 0 and ; are the five characters kept; the file holds the raw byte,
  // though the console shows it as four.
  EXPECT_TRUE(fs::exists(dir() / "T\x1b]0;PLT.SCR"));

  o = runProgramIn(dir(), {"-o", "out\x1b[2J.SCR", name});
  EXPECT_EQ(o.status, 0);
  // Comparing the whole of standard error also proves that no raw escape byte slipped in from
  // either name.
  EXPECT_EQ(o.err,
            "t\\x1B]0;owned\\x07\\x1B[2J.plt -> out\\x1B[2J.SCR: 1 wire, 0 arcs, 0 circles, 0 "
            "texts, layer 101, 10.0 x 0.0 mm\n");
  EXPECT_TRUE(fs::exists(dir() / "out\x1b[2J.SCR"));
}

TEST_F(NamesTest, FiveCharacterCutKeepsUtf8CharactersWhole) {
  // Five characters but six bytes, so a cut by bytes would split the last one; the second name has
  // six characters and does get cut.
  writeFile(dir() / "abcd\xc3\xa9.plt", kPlot);
  writeFile(dir() / "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9.plt", kPlot);
  ProgramOutcome o = runProgramIn(dir(), {"abcd\xc3\xa9.plt"}, "\n\n\n\n");
  EXPECT_EQ(o.status, 0);
  EXPECT_NE(o.out.find("Input file =ABCD\xc3\xa9.PLT \n"), std::string::npos) << o.out;
  EXPECT_TRUE(fs::exists(dir() / "ABCD\xc3\xa9.SCR"));
  o = runProgramIn(dir(), {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9.plt"}, "\n\n\n\n");
  EXPECT_EQ(o.status, 0);
  EXPECT_TRUE(fs::exists(dir() / "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9PLT.SCR"));
  // A cut after five bytes would leave the lead byte C3 directly before PLT.
  for (const auto& entry : fs::directory_iterator(dir())) {
    const std::string file = entry.path().filename().string();
    EXPECT_EQ(file.find("\xc3PLT"), std::string::npos) << file;
  }
}

}  // namespace
}  // namespace pentrace::testing
