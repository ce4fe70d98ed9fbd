// The console: the layout rule, typed answers and their echo, and the colours on a terminal.
#include "base/console.h"

#include <gtest/gtest.h>

#include "base/posix_console.h"
#include "support/fakes.h"

namespace pentrace::testing {
namespace {

TEST(ConsoleLayout, TextThatDoesNotFitTheRestOfTheLineStartsOnTheNext) {
  FakeConsoleDevice device;
  Console console(device);
  console.text(std::string(75, 'a'));
  console.text("bbbbbb");  // 6 > 5 columns left
  console.text("cc");
  console.lineEnd();
  EXPECT_EQ(device.transcript, std::string(75, 'a') + "\nbbbbbbcc\n");
}

TEST(ConsoleLayout, TextThatFitsExactlyStaysAndPicturesNeverMove) {
  FakeConsoleDevice device;
  Console console(device);
  console.text(std::string(75, 'a'));
  console.picture("[%1000] =");  // a picture is never moved
  console.lineEnd();
  console.text(std::string(75, 'a'));
  console.text("bbbbb");  // exactly the 5 columns left
  console.text("c");      // the line is full
  console.lineEnd();
  EXPECT_EQ(device.transcript,
            std::string(75, 'a') + "[%1000] =\n" + std::string(75, 'a') + "bbbbb\nc\n");
}

TEST(ConsoleLayout, AtTheStartOfALineEvenALongTextIsNotMoved) {
  FakeConsoleDevice device;
  Console console(device);
  console.text(std::string(90, 'x'));
  console.text("yyyyyyyyyyyy");  // the screen wrapped after 80: 10 columns used
  console.lineEnd();
  EXPECT_EQ(device.transcript, std::string(90, 'x') + "yyyyyyyyyyyy\n");
}

TEST(ConsoleLayout, TheBoxBarTakesOneColumn) {
  FakeConsoleDevice device;
  Console console(device);
  console.text("Layer fuer Pen #1               │  Layer for Pen #1         ");
  EXPECT_EQ(console.column(), 60);
  console.cursorToColumn1();
  EXPECT_EQ(console.column(), 0);
}

struct TextAnswerCase {
  const char* typed;
  bool fits;
  const char* answer;
};

class TextAnswers : public ::testing::TestWithParam<TextAnswerCase> {};

TEST_P(TextAnswers, FollowTheTrimQuoteAndCommaRules) {
  const TextAnswerCase& c = GetParam();
  std::string answer;
  EXPECT_EQ(parseTextAnswer(c.typed, answer), c.fits) << c.typed;
  if (c.fits) {
    EXPECT_EQ(answer, c.answer);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, TextAnswers,
    ::testing::Values(TextAnswerCase{"BOARD.PLT", true, "BOARD.PLT"},
                      TextAnswerCase{"   ", true, ""}, TextAnswerCase{"", true, ""},
                      TextAnswerCase{" \t board.plt  ", true, "board.plt"},
                      TextAnswerCase{"a b ", true, "a b"},        // inner blanks stay
                      TextAnswerCase{"x\t", true, "x\t"},         // only blanks end-trimmed
                      TextAnswerCase{"\"A, B\"", true, "A, B"},   // quoted comma
                      TextAnswerCase{"\" A \"   ", true, " A "},  // blanks after the quote
                      TextAnswerCase{"\"A\"B", false, ""},        // more after the quote
                      TextAnswerCase{"\"open", true, "open"},     // no closing quote
                      TextAnswerCase{"1,5", false, ""},           // unquoted comma
                      TextAnswerCase{"A,", false, ""}));

TEST(ConsoleAnswers, BrokenAnswerIsAskedAgainWithoutThePrompt) {
  FakeConsoleDevice device("A,B\n\"A,B\"\n");
  Console console(device);
  console.text("name =");
  EXPECT_EQ(console.readTextAnswer(), "A,B");
  EXPECT_EQ(device.transcript, "name =A,B\nKorrigieren Sie die Eingabe\n\"A,B\"\n");
}

TEST(ConsoleAnswers, CrLfLinesGiveTheSameAnswers) {
  FakeConsoleDevice device("e\r\n250\r\n");
  Console console(device);
  EXPECT_EQ(console.readTextAnswer(), "e");
  EXPECT_EQ(console.readTextAnswer(), "250");
  EXPECT_EQ(device.transcript, "e\n250\n");
}

TEST(ConsoleAnswers, EndOfInputReadsAsEnterFromThenOn) {
  FakeConsoleDevice device("last");  // a last line without its line end still counts
  Console console(device);
  EXPECT_EQ(console.readTextAnswer(), "last");
  EXPECT_FALSE(console.inputEnded());
  console.text("press ENTER");
  EXPECT_EQ(console.readTextAnswer(), "");
  EXPECT_TRUE(console.inputEnded());
  EXPECT_EQ(console.readTextAnswer(), "");
  EXPECT_EQ(device.transcript, "last\npress ENTER\n\n");
  EXPECT_EQ(console.column(), 0);
}

struct SgrCase {
  int foreground;
  int background;
  const char* sequence;
};

class TerminalColours : public ::testing::TestWithParam<SgrCase> {};

TEST_P(TerminalColours, MapThePaletteToAnsi) {
  const SgrCase& c = GetParam();
  EXPECT_EQ(sgrSequence(c.foreground, c.background), c.sequence);
}

INSTANTIATE_TEST_SUITE_P(
    Palette, TerminalColours,
    ::testing::Values(SgrCase{7, 0, "\x1b[0;37;40m"},     // light grey on black
                      SgrCase{15, 12, "\x1b[0;97;41m"},   // white on red (12 shows as 4)
                      SgrCase{31, 1, "\x1b[0;5;97;44m"},  // blinking white on blue
                      SgrCase{0, 11, "\x1b[0;30;46m"},    // black on cyan
                      SgrCase{14, 0, "\x1b[0;93;40m"},    // yellow
                      SgrCase{4, 15, "\x1b[0;31;47m"},    // red on light grey
                      SgrCase{6, 0, "\x1b[0;33;40m"},     // brown
                      SgrCase{9, 0, "\x1b[0;94;40m"}));   // light blue

}  // namespace
}  // namespace pentrace::testing

#include "base/code_page.h"
#include "support/plot_harness.h"

namespace pentrace::testing {
namespace {

TEST(CodePage, HighBytesOfThePlotShowAsTheirCharacters) {
  EXPECT_EQ(cp437ToUtf8("A\xB3\xE4\x80\xFF z"), "A│Σ\u00C7\u00A0 z");
}

TEST(CodePage, AHandedBackHighByteIsShownAsUtf8) {
  // The number reader hands back the byte after 6 unchecked; it reaches the dispatcher.
  PlotHarness h;
  h.convert("5,6\xE4;");
  EXPECT_EQ(h.consoleText(), "\n>Σ<kein HPGL Kommando | not a HPGL command on pos. 4 \n");
}

}  // namespace
}  // namespace pentrace::testing
