/*
 * Runs checkScript over short scripts held in memory and compares everything it reports, line
 * numbers included, with the expected text. findingsOf does the reading and joins the findings
 * into one string, so a missing finding, an extra one or a changed order fails alike. A table goes
 * through the rules at the default version 9. Two further tests cover what a table row cannot: the
 * same script at two versions, and a polygon whose size depends on a limit of the checker.
 */
#include "preview/script_check.h"

#include <gtest/gtest.h>

#include <string>

#include "reader/plot_source.h"

namespace pentrace {
namespace {

// The findings of a script, one "line: finding" a line.
std::string findingsOf(const std::string& script, float eagleVersion = 9) {
  TextInput input(script);
  std::string found;
  const uint64_t count =
      checkScript(input, eagleVersion, [&](uint64_t line, const std::string& finding) {
        found += std::to_string(line) + ": " + finding + "\n";
      });
  // The returned count has to match the calls made. Each call adds one line break here, so
  // counting the breaks counts the calls, as long as no finding contains a break itself.
  EXPECT_EQ(count, static_cast<uint64_t>(std::count(found.begin(), found.end(), '\n')));
  return found;
}

// One row of the table. The scripts sit close to a limit on both sides. In the inch grid, for
// example, x = 264 is 6705.6 mm and passes the reach of 6710 mm, while 265 is 6731 mm and is
// reported. When a limit changes, both the script and the expected text of its row need a look.
struct CheckCase {
  // Names the row in the trace of a failed check; nothing is compared with it.
  const char* rule;
  std::string script;
  std::string findings;  // empty: nothing to find
};

// Each rule with a script that breaks it and, beside it, the nearest one that keeps it.
const CheckCase kCheckCases[] = {
    {"the program's own script",
     "GRID MM 1 ON;\r\nCHANGE SIZE  8.75  ;\r\nLAYER 101 HP101 ;\r\n"
     "WIRE (   1.000000    2.000000)\r\n (   3.000000    4.000000);\r\nSET OPTIMIZING ON;\r\n",
     ""},
    {"overflow mark", "GRID MM;\nWIRE (0 0)\n (%10000.000000 1);\n",
     "3: a number EAGLE cannot read (the overflow mark %, or no number): it stops there\n"},
    {"overflow mark in a value", "CHANGE SIZE %1000.5;\n",
     "1: a number EAGLE cannot read (the overflow mark %, or no number): it stops there\n"},
    {"beyond EAGLE's reach", "GRID MM;\nWIRE (6710 -6710) (6710.5 0);\n",
     "2: a point beyond EAGLE's reach of 6710 mm: (6710.5 0)\n"},
    {"reach in the grid's unit", "GRID INCH;\nCHANGE WIDTH 0.01;\nCIRCLE (264 0) (265 0);\n",
     "3: a point beyond EAGLE's reach of 6710 mm: (6731 0)\n"},
    {"text size", "GRID MM;\nCHANGE SIZE 50.8;\nCHANGE SIZE 60;\n",
     "3: text size 60 mm: EAGLE's largest is 50.8 mm (2 inches)\n"},
    {"text ratio", "CHANGE RATIO 31;\nCHANGE RATIO 32;\n",
     "2: text ratio 32: EAGLE takes 0 to 31 %\n"},
    {"width", "GRID MM;\nCHANGE WIDTH 200;\nCHANGE WIDTH 200.5;\nCHANGE WIDTH -1;\n",
     "3: width 200.5 mm: EAGLE takes 0 to 200 mm\n4: width -1 mm: EAGLE takes 0 to 200 mm\n"},
    {"circle of width 0",
     "GRID MM;\nCHANGE WIDTH 0;\nWIRE (0 0) (1 1);\nCIRCLE (0 0) (1 0);\n"
     "CHANGE WIDTH 0.001;\nCIRCLE (0 0) (1 0);\n",
     "4: a circle of width 0, which EAGLE fills\n"},
    {"layers EAGLE has not got", "LAYER 255;\nLAYER 256;\nCHANGE LAYER 0;\nLAYER 263 HP263;\n",
     "2: layer 256: EAGLE has layers 1 to 255\n3: layer 0: EAGLE has layers 1 to 255\n"
     "4: layer 263: EAGLE has layers 1 to 255\n"},
    {"EAGLE's own layers renamed", "LAYER 16;\nLAYER 16 HP16;\nLAYER 60 HP60;\nLAYER 100 HP100;\n",
     "2: a name for layer 16, EAGLE's Bottom: it renames it\n"
     "3: a name for layer 60, one of EAGLE's own below 100\n"},
    {"wire points EAGLE takes as one",
     "GRID MM;\nWIRE (0 0) (1 0)\n (1.00004 0) (2 0);\n"
     "WIRE (0 0) (1 0) (1.0001 0);\n",
     "3: a point EAGLE takes as the one before: the wire ends there\n"},
    {"same point in EAGLE 6's units only", "GRID MM;\nWIRE (0 0) (1.000001 0) (1.000002 0);\n",
     "2: a point EAGLE takes as the one before: the wire ends there\n"},
    {"polygon corners EAGLE takes as one",
     "GRID MM;\nPOLYGON (0 0) (1 0) (1 0.00001) (1 1) (0 0);\nPOLYGON (0 0) (1 0) (1 1) (0 0);\n",
     // What follows the close starts another polygon, of two corners.
     "2: two corners EAGLE takes as one in a row: the polygon closes there\n"
     "2: a polygon that encloses nothing\n2: a polygon that encloses nothing\n"},
    {"polygon that encloses nothing",
     "GRID MM;\nPOLYGON (0 0) (1 0) (2 0) (0 0);\n"
     "POLYGON (0 0) (1 0);\n",
     "2: a polygon that encloses nothing\n3: a polygon that encloses nothing\n"},
    {"polygon whose edges cross",
     "GRID MM;\nPOLYGON (0 0) (1 1) (1 0) (0 1) (0 0);\n"
     "POLYGON (0 0) (1 0) (1 1) (0 1) (0 0);\n",
     "2: a polygon whose edges cross\n"},
    {"shapes of no size",
     "GRID MM;\nARC CW (1 1) (1 1) (2 2);\nCIRCLE (5 5) (5 5);\n"
     "RECT (0 0) (0 3);\nARC CCW (0 0) (2 0) (2 0);\nRECT (0 0) (1 1);\n"
     "ARC CCW (0 0) (2 0) (0.00001 0);\n",
     "2: an arc of no diameter to EAGLE\n3: a circle of no radius to EAGLE\n"
     "4: a rectangle of no width or height to EAGLE\n"
     "7: an arc of 0 or 360 degrees to EAGLE, which it refuses\n"},
    {"unknown command", "GRID MM;\nFROBNICATE 3;\nSET WIRE_STYLE 2;\nDISPLAY ALL;\n",
     "2: no command of EAGLE: FROBNICATE\n"},
    {"a value outside any command", "GRID MM;\n(1 1);\n", "2: a value outside any command\n"},
    {"marks in texts for EAGLE 6",
     "GRID MM;\nTEXT 'a\\\\b and c\\!d, e! f!' (0 0);\nTEXT 'R/!W' (0 0);\nTEXT 'x\\y' (0 0);\n",
     "3: a text with an exclamation mark, which starts an overline in EAGLE 6 and later (\\! "
     "writes one)\n"
     "4: a text with a backslash, which EAGLE 6 and later take as an escape (\\\\ writes one)\n"},
};

TEST(ScriptCheck, FindsWhatEagleRefusesOrMisreads) {
  // Rows share nothing: grid, width and layer start afresh with each script, which is why rows
  // that depend on a unit set GRID themselves.
  for (const CheckCase& c : kCheckCases) {
    SCOPED_TRACE(c.rule);
    // Compares the whole text, so the lines of a script that keep the rule are tested too: a
    // finding for one of them would make the text longer.
    EXPECT_EQ(findingsOf(c.script), c.findings);
  }
}

// EAGLE 4 and 5 show a text's backslashes and exclamation marks as they are.
TEST(ScriptCheck, TextMarksOnlyForEagleSixAndLater) {
  // After C++ has read the escapes, the text is R/!W \x, with one mark of each kind.
  const std::string script = "TEXT 'R/!W \\x' (0 0);\n";
  EXPECT_EQ(findingsOf(script, 5), "");
  // Versions 5 and 6 are the two sides of the boundary. Here it is enough that something is found;
  // the exact wording is checked in the table at version 9.
  EXPECT_NE(findingsOf(script, 6), "");
}

// A polygon of more corners than are checked for crossings is still read through.
TEST(ScriptCheck, LargePolygonsStayBounded) {
  std::string script = "GRID MM;\nPOLYGON";
  // Counting from 0 up to and including the limit plus 10 gives 11 corners more than the limit.
  // The y alternates between 0 and 1, so no two neighbours coincide and the polygon is not closed
  // early.
  for (size_t i = 0; i <= kMostCornersCrossChecked + 10; ++i) {
    script += " (" + std::to_string(i) + " " + std::to_string(i % 2) + ")";
  }
  script += " (0 0);\nPOLYGON (0 0) (1 1) (1 1) (0 1);\n";
  EXPECT_EQ(findingsOf(script),
            "3: two corners EAGLE takes as one in a row: the polygon closes there\n"
            "3: a polygon that encloses nothing\n3: a polygon that encloses nothing\n");
}

}  // namespace
}  // namespace pentrace
