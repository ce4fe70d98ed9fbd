/*
 * Runs short plot texts through a fresh PlotHarness and checks what the instructions leave in the
 * script, on the console and in the plot state. The table cases go the whole way, from text
 * through the reader to the dispatcher, and expectPlotCase compares the outcome. Two later tests
 * set the reader's fields by hand and call executeInstruction directly, so that position and text
 * are exactly the ones wanted. The last tests look at the extents, which some instructions widen
 * to the current point and others leave alone.
 */
#include "classic/dispatch.h"

#include <gtest/gtest.h>

#include "classic/plot_cases.h"

namespace pentrace::testing {
namespace {

#define UNKNOWN(text, pos)                                            \
  "\n>[14 on 0]" text                                                 \
  "[7 on 0]<[12 on 0]kein HPGL Kommando | not a HPGL command on pos." \
  " " pos " \n[7 on 0]"

// Coordinates are scaled by 0.025. In "PD;.5,.5;" the first point is taken as an unknown
// character, so the pair left is 5 and .5, written as 0.125 and 0.0125. The AS and FS rows pin
// rounding of halves to the even neighbour: 2.5 shows 2, 3.5 shows 4 and 32767.5 shows 32768.
const PlotCase kDispatchCases[] = {
    // DF reads 0 from the semicolon and 0 from the S, which it hands back: SP1 follows.
    {"DefaultHandsBackTheNextLetter", "IN;DF;SP1;", " ;\nLAYER  101 HP101 ;\nchange Layer  101 ;\n",
     "Reset Default\nLAYER  101 HP101\r"},
    // IP hands back S, then P in its place, and its fourth number's semicolon empties the
    // hand-back: both letters are lost.
    {"InputP1P2LosesBothLetters", "IP;SP1;", "", ""},
    {"LetterBeforeSemicolonIsAnInstructionAlone", "P;", "", UNKNOWN("P", "2")},
    {"LetterAndDigit", "P1;", "", UNKNOWN("P1", "2")},
    {"LowerCaseMnemonicIsTwoUnknownLetters", "pu10,20;", "", UNKNOWN("p", "1") UNKNOWN("u", "2")},
    {"PairStartingWithAPoint", "PD;.5,.5;", ";    WiRE    (   0.125000    0.012500)\n",
     "[12 on 0].[7 on 0] unknown command in BOARD.PLT\n"},
    {"Parentheses", "();", "",
     "[12 on 0]([7 on 0] unknown command in BOARD.PLT\n"
     "[12 on 0])[7 on 0] unknown command in BOARD.PLT\n"},
    {"PlusSignIsUnknown", "+5,5;", "", UNKNOWN("+", "1")},
    {"UnknownMnemonicsAndTheirParameters", "WG;SI1,2;", "", UNKNOWN("WG", "2") UNKNOWN("SI", "5")},
    {"CommaWaitsForEnter", "PD;,PU;", ";    WiRE ",
     "error: position 'Komma' character\npress ENTERok\n", false, "ok\n"},
    {"Escape", "\x1bPU;", "", "ESC\n"},
    {"LineEndsAndBlanksDoNothing", "PD;\r\n  \r\n", ";    WiRE ", ""},
    // Each parameter count is fixed, so the instruction after them is read as written.
    {"DiscardedParameters", "PG1;EC5;VS10;CS1;CP1,2;IP1,2,3,4;IN;PD;", ";    WiRE ", ""},
    {"MissingParameterComesFromTheNextInstruction", "CP1;PD;", ";    WiRE ", ""},
    {"AbsoluteCharacterSize", "AS2;AS2.5;AS3.5;AS-2.5;AS32767.5;AS;", "",
     "AS=  2 \nAS=  2 \nAS=  4 \nAS= -2 \nAS=  32768 \nAS=  0 \n"},
    {"RoundedValueOutside16BitsIsShownWhole", "AS40000;FS-40000.5;", "",
     "AS=  40000 \nFS= -40000 \n"},
    {"FontSize", "FS0.5;FS-0.4;FS1.5;", "", "FS=  0 \nFS=  0 \nFS=  2 \n"},
    {"CharacterAlternate", "CA5;CA-1.5;", "",
     "Character Alternate  5 \nCharacter Alternate -1.5 \n"},
    {"TextInstructions", "DF;DI1,2;DR0,1;SA;SS;", "",
     "Reset Default\nText Direction\nRelativ Text Direction\nselect alternate character set.\n"
     "select standard character\n"},
    {"Rotate", "RO90;", "", "[9 on 0]Rotate plotting area 90  degree.\n[7 on 0]"},
    {"NotReady", "NR;", "", "\n[12 on 0]NR comand?\n[7 on 0]"},
    {"CircleRelativeEndsTheRun", "PD;AR;PU;", ";    WiRE ", "Circle relativ\nProgram end!\n", true},
    {"EdgedRectangleAbsoluteEndsTheRun", "PD;EA10,20;PU;", ";    WiRE ",
     "Edged rectangle absolute, Program end!\n", true},
    {"EdgedPolygonEndsTheRun", "EPanything;PU;", "", "Edged Polygont, Programm end!\n", true},
    {"EdgedRectangleEndsTheRun", "ER1,2;", "", "Edged Rectangle, Programm end!\n", true},
};

class Dispatch : public ::testing::TestWithParam<PlotCase> {};

// Console text is compared with its colour marks. A case marked as ended must also leave status 1,
// and the PU after EA, AR or EP shows that nothing further is carried out.
TEST_P(Dispatch, WritesAndShowsExactly) { expectPlotCase(GetParam()); }

// The case names become test names, so they must be unique within the table and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Dispatch, ::testing::ValuesIn(kDispatchCases), plotCaseName);

// With quiet set, the reports for p, u and WG vanish, while the point still shows its message
// because that goes another way.
TEST(DispatchReportingMode, OffHidesUnknownInstructionsButNotUnknownCharacters) {
  expectPlotCase({"", "pu.WG;", "", "[12 on 0].[7 on 0] unknown command in BOARD.PLT\n"}, true);
}

TEST(DispatchReportingMode, ShowsThePositionAsASingle) {
  PlotHarness h;
  h.files.files["BOARD.PLT"] = "WG";
  std::string found;
  h.reader.source.open(h.files.openForReading("BOARD.PLT", found));
  h.reader.charPosition = 16777216;  // 2^24: the count no longer grows
  // The text is stored in the reader as well as passed on, the state a normal read of WG would
  // leave. Nothing is read here, so the position set above is the one reported.
  h.reader.instructionText = "WG";
  Interpreter in = h.interpreter();
  executeInstruction(in, "WG");
  // A single is shown with seven significant digits, so 16777216 turns into 1.677722E+07.
  // consoleText carries no colour marks, unlike the styled text the table compares.
  EXPECT_EQ(h.consoleText(),
            "\n>WG<kein HPGL Kommando | not a HPGL command on pos. 1.677722E+07 \n");
}

// Texts next to the names of the table, as a caller may hand them over: each takes the row of
// the unrecognised instruction.
TEST(DispatchUnknownText, NearNamesAreUnknownInstructions) {
  struct NearName {
    std::string text;
    std::string shown;  // as the console shows it: code page 437 in UTF-8
  };
  // @ is the byte just before A and [ the one just after Z, so these pairs catch a lookup that
  // checks the letter range one step too wide. The longer texts catch one that compares only the
  // first two characters.
  const NearName cases[] = {
      {"Pu", "Pu"},     {"pU", "pU"},   {"P@", "P@"},   {"O[", "O["}, {"@A", "@A"},
      {"[A", "[A"},     {"Z[", "Z["},   {"PUX", "PUX"}, {"P ", "P "}, {"\xe4", "Σ"},
      {"\x7f", "\x7f"}, {"IN;", "IN;"}, {";;", ";;"},
  };
  for (const NearName& c : cases) {
    SCOPED_TRACE("text «" + c.text + "»");
    PlotHarness h;
    h.reader.instructionText = c.text;
    Interpreter in = h.interpreter();
    executeInstruction(in, c.text);
    // The position is 0 because the text was handed over without reading a character.
    EXPECT_EQ(h.device.styled, "\n>[14 on 0]" + c.shown +
                                   "[7 on 0]<[12 on 0]kein HPGL Kommando | not a HPGL command on "
                                   "pos. 0 \n[7 on 0]");
  }
}

// A trailing semicolon matters: SP takes only the digit, so in "SP1;" the semicolon is an
// instruction of its own and widens the extents, while "SP1" leaves them. "P" ends in a read past
// the data before anything is dispatched.
TEST(DispatchCommonExit, WidensTheExtentsExceptAfterThePenAndSizeRows) {
  struct ExtentsCase {
    const char* plot;
    bool widened;  // to the current point (0, 0); else the start values stay
  };
  const ExtentsCase cases[] = {
      {"IN", true},     {"IN;", true},  {"SP1;", true}, {"SP1", false}, {"SS", false}, {"SA", true},
      {"SR1,2", false}, {"\x1b", true}, {"PU", true},   {"AS2", true},  {"SP", false}, {"P", false},
  };
  for (const ExtentsCase& c : cases) {
    SCOPED_TRACE(c.plot);
    PlotHarness h;
    h.script.layerNumber = 1;
    h.convert(c.plot);
    const PlotState& plot = h.plot;
    // The start values are reversed, minimum 65000 and maximum -65000, so the first point included
    // replaces both.
    EXPECT_EQ(plot.minX, c.widened ? 0 : 65000);
    EXPECT_EQ(plot.minY, c.widened ? 0 : 65000);
    EXPECT_EQ(plot.maxX, c.widened ? 0 : -65000);
    EXPECT_EQ(plot.maxY, c.widened ? 0 : -65000);
  }
}

// With a point away from the origin, this shows that the current point is used and not a fixed (0,
// 0). One point gives equal minimum and maximum on each axis.
TEST(DispatchCommonExit, ExtentsIncludeTheCurrentPointAfterAnInstruction) {
  PlotHarness h;
  h.plot.curX = -5;
  h.plot.curY = 7;
  h.convert("IN");
  EXPECT_EQ(h.plot.minX, -5);
  EXPECT_EQ(h.plot.maxX, -5);
  EXPECT_EQ(h.plot.minY, 7);
  EXPECT_EQ(h.plot.maxY, 7);
}

}  // namespace
}  // namespace pentrace::testing
