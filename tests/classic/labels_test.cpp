#include <gtest/gtest.h>

#include <string>

#include "classic/plot_cases.h"
#include "classic/readers.h"
#include "script/script_writer.h"

namespace pentrace::testing {
namespace {

const PlotCase kLabelCases[] = {
    {"LabelAtTheCurrentPoint", "PA2000,4000;LBHELLO;", "TExT 'HELLO' (  50.000000  100.000000)\n",
     ""},
    {"EmptyLabel", "LB;", "TExT '' (   0.000000    0.000000)\n", ""},
    {"CommaEndsALabel", "LBA,B;", "TExT 'A' (   0.000000    0.000000)\n",
     "\n>[14 on 0]B[7 on 0]<[12 on 0]kein HPGL Kommando | not a HPGL command on pos. 6 \n"
     "[7 on 0]"},
    // The ETX from the file arrives as a blank, so the label runs on to the comma, and the 2
    // after it starts a pair.
    {"EtxInTheFileDoesNotEndALabel", "LBHELLO\x03PU1,2,0;PD;",
     "TExT 'HELLO PU1' (   0.000000    0.000000)\n;    WiRE (   0.050000    0.000000)\n",
     "ETX/default Terminator\n"},
    {"LabelRunsToTheEndOfData", "LBEND", "TExT 'END' (   0.000000    0.000000)\n", ""},
    // Doubled, an apostrophe stays inside the quoted text of the command.
    {"ApostropheIsDoubled", "LBDON'T;", "TExT 'DON''T' (   0.000000    0.000000)\n", ""},
    {"ApostrophesOnly", "LB''';", "TExT '''''''' (   0.000000    0.000000)\n", ""},
    // The label terminator also ends a mnemonic after its first letter.
    {"TerminatorEndsAMnemonicToo", "DT#;LBA,B#PU;LBC#",
     "TExT 'A' (   0.000000    0.000000)\nTExT 'C' (   0.000000    0.000000)\n",
     "Define Terminator\n"
     "\n>[14 on 0]B[7 on 0]<[12 on 0]kein HPGL Kommando | not a HPGL command on pos. 10 \n"
     "[7 on 0]"},
    {"TerminatorEndsLaterLabels", "DT#;LBAB#PU;LBC D#",
     "TExT 'AB' (   0.000000    0.000000)\nTExT 'C D' (   0.000000    0.000000)\n",
     "Define Terminator\n"},
    {"TwoCharacterTerminatorNeverMatches", "DT**;LBA**B;",
     "TExT 'A**B' (   0.000000    0.000000)\n", "Define Terminator\n"},
    // An empty terminator matches only the empty text of a rejected byte.
    {"EmptyTerminatorEndsAtARejectedByte",
     "DT;LBA\x7f"
     "B;",
     "TExT 'A' (   0.000000    0.000000)\n",
     "Define Terminator\n"
     "[4 on 15]$7F[4 on 0]< Zeichen ungueltig | not allowed ASCII code[7 on 0] \n"
     "\n>[14 on 0]B[7 on 0]<[12 on 0]kein HPGL Kommando | not a HPGL command on pos. 9 \n"
     "[7 on 0]"},
    {"RejectedByteInsideALabelAddsNothing",
     "LBA\x7f"
     "B;",
     "TExT 'AB' (   0.000000    0.000000)\n",
     "[4 on 15]$7F[4 on 0]< Zeichen ungueltig | not allowed ASCII code[7 on 0] \n"},
    {"RelativeSizeFromTheHeight", "SR1,2;", "Chang  Size     0.437500\n", ""},
    // A missing height is read from what follows: the P gives 0 and is handed back.
    {"RelativeSizeWithOneNumber", "SR2;PD;", "Chang  Size     0.000000\n;    WiRE ", ""},
};

class Labels : public ::testing::TestWithParam<PlotCase> {};

TEST_P(Labels, WritesAndShowsExactly) { expectPlotCase(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, Labels, ::testing::ValuesIn(kLabelCases), plotCaseName);

// For EAGLE 6 and later a label's backslashes and exclamation marks are escaped.
TEST(LabelMarks, EscapedForEagleSix) {
  PlotHarness h;
  h.script.eagleVersion = 9;
  EXPECT_EQ(h.convertLines("LB[\\]NOT!;"), "TExT '[\\\\]NOT\\!' (   0.000000    0.000000)\n");
}

TEST(LabelSize, HeightTimesTheTextSizeAndTheFactor) {
  PlotHarness h(1.0f);
  EXPECT_EQ(h.convertLines("SR0,2;"), "Chang  Size    17.500000\n");
}

TEST(LabelPoint, TheNextRelativeMoveStartsAtTheLabel) {
  PlotHarness h;
  EXPECT_EQ(h.convertLines("PA40,40;LBX;PR;PD;4,0;"),
            "TExT 'X' (   1.000000    1.000000)\n; WIrE ;    WiRE  (   1.100000    1.000000)\n");
  EXPECT_EQ(h.plot.prevX, 44);
}

// A label is written as it is read, in pieces; whatever its length and wherever its
// apostrophes fall against the pieces and the script's blocks, the line is the one that the
// whole label gives.
TEST(LongLabels, GiveTheLineOfTheWholeLabel) {
  for (size_t length : {kTextPiece - 1, kTextPiece, kTextPiece + 1, 2 * kTextPiece,
                        ScriptWriter::kBlockSize + 3, 5 * ScriptWriter::kBlockSize}) {
    SCOPED_TRACE(length);
    std::string label;
    for (size_t i = 0; label.size() < length; ++i) label += i % 7 == 0 ? '\'' : 'a' + i % 26;
    std::string doubled;
    for (char c : label) doubled += c == '\'' ? "''" : std::string(1, c);
    PlotHarness h;
    std::string script = h.convertLines("PA40,40;LB" + label + ";PU;");
    EXPECT_TRUE(script == "TExT '" + doubled + "' (   1.000000    1.000000)\n")
        << script.size() << " bytes: " << script.substr(0, 40) << " ... "
        << script.substr(script.size() > 40 ? script.size() - 40 : 0);
  }
}

TEST(LabelTerminator, KeepsWhateverDtRead) {
  for (const auto& [plot, terminator] : {std::pair{"DT#;", "#"}, {"DT;", ""}, {"DTab;", "ab"}}) {
    SCOPED_TRACE(plot);
    PlotHarness h;
    h.convert(plot);
    EXPECT_EQ(h.reader.labelTerminator, terminator);
  }
}

// A terminator text of any length never matches: its first piece stands for all of it, and
// the old terminator still ends it.
TEST(LabelTerminator, LongTextIsKeptInPartAndNeverMatches) {
  PlotHarness h;
  EXPECT_EQ(h.convertLines("DT" + std::string(3 * kTextPiece, '*') + ";LBA*B;"),
            "TExT 'A*B' (   0.000000    0.000000)\n");
  EXPECT_EQ(h.reader.labelTerminator, std::string(kTextPiece, '*'));
}

}  // namespace
}  // namespace pentrace::testing
