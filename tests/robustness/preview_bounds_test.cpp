// The preview on the real program against scripts that would blow it up: a long text at many
// points, thousands of layer names on every core, numbers no picture can place. The picture
// stays within a multiple of the script, the memory within 16 MB, the extent the drawing's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "classic/eagle_forms.h"
#include "support/host_files.h"
#include "support/real_program.h"

namespace pentrace::testing {
namespace {

namespace fs = std::filesystem;

class PreviewBoundsTest : public ::testing::Test {
 protected:
  const fs::path& dir() const { return dir_.path; }
  ScratchDirectory dir_;
};

// A text of 10 KB at 10,000 points: drawn twice, the other copies counted in a warning.
TEST_F(PreviewBoundsTest, LongTextAtManyPointsIsDrawnWithinABound) {
  std::string script = "GRID MM;\nLAYER 1;\nTEXT '" + std::string(10'000, 'X') + "'";
  for (int i = 0; i < 10'000; ++i)
    script += " (" + std::to_string(i % 97) + " " + std::to_string(i % 89) + ")";
  script += ";\nWIRE 0.1 (0 0) (5 5);\n";
  writeFile(dir() / "T.SCR", script);
  ProgramOutcome o = runProgramIn(dir(), {"--preview", "T.SCR"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err,
            "T.SCR -> T.SVG: picture of 3 shape(s) on 1 layer(s), 14580.65 x 5.58 mm\n"
            "T.SCR: 9998 copies of texts at further points not drawn (16 KB of a text's copies "
            "at most), the first in line 3\n");
  EXPECT_LT(fs::file_size(dir() / "T.SVG"), 4 * script.size());
}

// 300,000 layer names over 9999 layers, drawn on every core the test may use.
TEST_F(PreviewBoundsTest, ManyLayerNamesKeepMemoryUnder16MB) {
  if (std::getenv("PENTRACE_SANITIZER_BUILD") != nullptr)
    GTEST_SKIP() << "a sanitizer's own memory says nothing about the program's";
  std::string script;
  for (int i = 0; i < 300'000; ++i) {
    const std::string n = std::to_string(i % 9999 + 1);
    script += "LAYER " + n + " NAME" + std::to_string(i) + ";\nWIRE 0.1 (" +
              std::to_string(i % 500) + " 0) (" + std::to_string(i % 500) + " 1);\n";
  }
  writeFile(dir() / "L.SCR", script);
  std::string().swap(script);  // the test's memory is no part of the program's
  ProgramOutcome o = runProgramIn(dir(), {"--preview", "L.SCR"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_LT(o.peakKilobytes, 16 * 1024);
}

// A text of 3 MB whose TEXT goes on over a million lines of points: every part starts
// inside it.
TEST_F(PreviewBoundsTest, LongTextInProgressKeepsMemoryUnder16MB) {
  if (std::getenv("PENTRACE_SANITIZER_BUILD") != nullptr)
    GTEST_SKIP() << "a sanitizer's own memory says nothing about the program's";
  std::string script = "GRID MM;\nLAYER 1;\nTEXT '" + std::string(3'000'000, 'Q') + "'\n";
  for (int i = 0; i < 1'000'000; ++i) {
    // (appended piece by piece: operator+ on a literal trips a false -Wrestrict)
    script += '(';
    script += std::to_string(i % 100);
    script += ' ';
    script += std::to_string(i % 50);
    script += ")\n";
  }
  script += ";\n";
  writeFile(dir() / "Q.SCR", script);
  std::string().swap(script);
  ProgramOutcome o = runProgramIn(dir(), {"--preview", "Q.SCR"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_LT(o.peakKilobytes, 16 * 1024);
}

// A coordinate far beyond any drawing and a negative size are skipped with a warning; the
// size reported and the viewBox are the drawing's.
TEST_F(PreviewBoundsTest, NumbersThatCannotBePlacedAreSkipped) {
  writeFile(dir() / "N.SCR",
            "GRID MM;\nLAYER 1;\nWIRE 0.1 (0 0) (10 10);\nWIRE 0.1 (1e14 0) (5 5);\n"
            "CHANGE SIZE -1;\nCHANGE WIDTH -2;\nWIRE (0 0) (3 -1e10);\nTEXT hi (1 1);\n");
  ProgramOutcome o = runProgramIn(dir(), {"--preview", "N.SCR"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err,
            "N.SCR -> N.SVG: picture of 2 shape(s) on 1 layer(s), 10.10 x 10.10 mm\n"
            "N.SCR: 4 unreadable value(s), the rest of the command skipped, the first in line "
            "4\n");
  const std::string svg = readFile(dir() / "N.SVG");
  EXPECT_NE(svg.find("viewBox=\"-0.555 -10.555 11.11 12.423 "), std::string::npos)
      << svg.substr(0, 300);
  EXPECT_EQ(svg.find("font-size=\"-"), std::string::npos);
}

}  // namespace
}  // namespace pentrace::testing
