/*
 * Plays typed answers to the questions about layer, scale or fit and aspect ratio, and to the
 * readers of whole and decimal numbers, then compares the screen text and the values left in the
 * run. A Session joins a fake console holding the typed text to a run whose settings supply the
 * defaults shown in the prompts. A test changes settings or state first, asks the question, and
 * then looks at the run's script, scale or state. The device keeps two records of the screen:
 * transcript is the plain text, and styled also marks the colour changes.
 */
#include "control/dialogue.h"

#include <gtest/gtest.h>

#include <string>

#include "base/errors.h"
#include "support/fakes.h"

namespace pentrace {
namespace {

using testing::FakeConsoleDevice;
using testing::MemoryFileSystem;

// Members are initialised in the order of their declaration, so the device must stay ahead of the
// console, and the console and files ahead of the run that is built from them.
struct Session {
  explicit Session(std::string typed) : device(std::move(typed)), console(device) {
    // These are the defaults that the prompts offer in brackets. A test that needs others
    // overwrites them before it asks.
    run.settings.firstLayer = 101;
    run.settings.scale = 1;
    run.settings.endFit = "S";
    run.settings.endMass = 100;
    run.settings.aspRatio = 1;
    // The factors that a scale is multiplied with. They differ from each other so that a mix-up of
    // X and Y shows in the result.
    run.state.xBaseFactor = 0.025f;
    run.state.yBaseFactor = 0.0125f;
    // The factors of the file-name step, recognisable when a question leaves them alone.
    run.script.xFactor = 7;
    run.script.yFactor = 9;
  }
  FakeConsoleDevice device;
  Console console;
  MemoryFileSystem files;
  pentrace::Run run{console, files};
};

// The prompts are compared with the screen character by character, so the blanks at their ends
// count.
constexpr const char* kLayerPrompt = "Layer fuer Pen #1               │  Layer for Pen #1         ";
// Two lines in one constant: a hint, and the question itself, which has no line end because the
// default follows on the same line.
constexpr const char* kChoiceLines =
    "Nur Buchstabe S oder E eingeben │  type only character S or E\n"
    "Skalierung/Endmass              │  Scale/fit to End         ";
constexpr const char* kScalePrompt = "Skalierungsfaktor               │  scale factor         ";
constexpr const char* kFitPrompt = "Endmass mm                      │  Fit to mm   ";
constexpr const char* kAspectPrompt = "Bild-Seitenverhaeltnis X:Y      │  Aspect-Ratio X:Y   1:";

TEST(Prompts, HaveTheirWidths) {
  auto columns = [](std::string_view text) {
    int n = 0;
    // Counts characters, not bytes: UTF-8 continuation bytes have the top bits 10 and are skipped,
    // so the three bytes of │ make one column.
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
  };
  EXPECT_EQ(columns(kLayerPrompt), 60);
  // Measures the question alone, from behind the line break, as the hint line has a width of its
  // own.
  EXPECT_EQ(
      columns(std::string_view(kChoiceLines).substr(std::string_view(kChoiceLines).find('\n') + 1)),
      60);
  EXPECT_EQ(columns(kScalePrompt), 56);
  EXPECT_EQ(columns(kFitPrompt), 47);
  EXPECT_EQ(columns(kAspectPrompt), 56);
}

TEST(LayerQuestion, ColoursOfPromptDefaultAndAnswer) {
  Session s("16\n");
  askLayer(s.run);
  // A mark such as [7 on 0] precedes the text shown in those colours. The default stands out in 31
  // on 1, and the colours are back at 7 on 0 before the answer is echoed.
  EXPECT_EQ(s.device.styled,
            std::string("[7 on 0]") + kLayerPrompt + "[31 on 1][101] =[7 on 0]16\n");
  EXPECT_EQ(s.run.script.layerNumber, 16);
}

struct LayerCase {
  int16_t firstLayer;
  std::string typed;
  std::string shown;  // after the prompt
  int16_t layer;
};

TEST(LayerQuestion, AnswersAndFallbacks) {
  // Answers from 1 to 255 are taken. An empty answer, 0 or another whole number outside that range
  // falls back to the default without a second question, but text that is no number, or one too
  // large for 16 bits such as 70000, is asked for again. Blanks inside a number are dropped, so "1
  // 6" is 16, and halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The default is
  // shown at least three columns wide.
  const LayerCase cases[] = {
      {101, "\n", "[101] =\n", 101},
      {101, "", "[101] =\n", 101},  // input has ended: the default
      {101, "   \n", "[101] =   \n", 101},
      {101, "255\n", "[101] =255\n", 255},
      {101, "1\n", "[101] =1\n", 1},
      {101, "0\n", "[101] =0\n", 101},
      {101, "256\n", "[101] =256\n", 101},
      {101, "-1\n", "[101] =-1\n", 101},
      {101, " 1 6 \n", "[101] = 1 6 \n", 16},
      {101, "2.5\n", "[101] =2.5\n", 2},
      {101, "3.5\n", "[101] =3.5\n", 4},
      {101, "&H10\n", "[101] =&H10\n", 16},
      {101, "70000\n5\n", "[101] =70000\nKorrigieren Sie die Eingabe\n5\n", 5},
      {101, "1,5\n\n", "[101] =1,5\nKorrigieren Sie die Eingabe\n\n", 101},
      {101, "16x\n16 x\n17\n",
       "[101] =16x\nKorrigieren Sie die Eingabe\n16 x\nKorrigieren Sie die Eingabe\n17\n", 17},
      {0, "\n", "[  0] =\n", 0},  // the default itself is not tested against the range
      {300, "0\n", "[300] =0\n", 300},
      {-5, "\n", "[ -5] =\n", -5},
  };
  for (const auto& c : cases) {
    Session s(c.typed);
    s.run.settings.firstLayer = c.firstLayer;
    askLayer(s.run);
    EXPECT_EQ(s.device.transcript, kLayerPrompt + c.shown) << "typed «" << c.typed << "»";
    EXPECT_EQ(s.run.script.layerNumber, c.layer) << "typed «" << c.typed << "»";
  }
}

TEST(NumericAnswers, IntegerRange) {
  struct Case {
    std::string typed;
    int16_t value;
    int corrections;
  };
  // Rounding comes before the range check: 32767.5 goes to the even 32768, which is too large and
  // is asked again, while -32768.5 goes to the even -32768 and still fits. A lone minus counts as
  // 0 and needs no correction.
  const Case cases[] = {
      {"32767\n", 32767, 0}, {"-32768\n", -32768, 0}, {"32768\n1\n", 1, 1},
      {"-32769\n1\n", 1, 1}, {"32767.5\n1\n", 1, 1},  {"-32768.5\n", -32768, 0},
      {"1E400\n1\n", 1, 1},  {"-\n", 0, 0},           {"\t12\t\n", 12, 0},
  };
  for (const auto& c : cases) {
    Session s(c.typed);
    EXPECT_EQ(readIntegerAnswer(s.run), c.value) << "typed «" << c.typed << "»";
    size_t corrections = 0;
    // Counts the correction messages: each search starts one character behind the previous hit,
    // and p ends at npos when there are no more.
    for (size_t p = 0; (p = s.device.transcript.find("Korrigieren", p)) != std::string::npos; ++p)
      ++corrections;
    EXPECT_EQ(corrections, static_cast<size_t>(c.corrections)) << "typed «" << c.typed << "»";
  }
}

TEST(NumericAnswers, NumberIsOneWholeNumber) {
  struct Case {
    std::string typed;
    float value;
    std::string shown;
  };
  // Enter and the end of input both read as 0, and the screen shows a line end for either. 1E39 is
  // a valid number but exceeds the largest single, about 3.4E38, so it is asked for again like
  // text that is no number.
  const Case cases[] = {
      {"1.5\n", 1.5f, "1.5\n"},
      {" 1 . 5 \n", 1.5f, " 1 . 5 \n"},
      {"\n", 0.0f, "\n"},
      {"", 0.0f, "\n"},
      {"2.5E1\n", 25.0f, "2.5E1\n"},
      {"0.1\n", 0.1f, "0.1\n"},
      {"1,5\n1.5\n", 1.5f, "1,5\nKorrigieren Sie die Eingabe\n1.5\n"},
      {"abc\n3\n", 3.0f, "abc\nKorrigieren Sie die Eingabe\n3\n"},
      {"3mm\n3\n", 3.0f, "3mm\nKorrigieren Sie die Eingabe\n3\n"},
      {"1E39\n4\n", 4.0f, "1E39\nKorrigieren Sie die Eingabe\n4\n"},
      // A second point ends the number: asked again, and the end of input then reads 0.
      {"1.2.3\n", 0.0f, "1.2.3\nKorrigieren Sie die Eingabe\n\n"},
  };
  for (const auto& c : cases) {
    Session s(c.typed);
    EXPECT_EQ(readNumberAnswer(s.run), c.value) << "typed «" << c.typed << "»";
    EXPECT_EQ(s.device.transcript, c.shown) << "typed «" << c.typed << "»";
  }
}

struct ChoiceCase {
  const char* name;
  std::string endFit;
  float endMass;
  float scale;
  // Packs two switches into one number: 0 is a single pass, 0.5 two passes that are not quiet, and
  // 1 two passes that are quiet.
  float fitPass;  // from the settings file
  float aspectRatio;
  std::string typed;
  std::string shown;  // after the two choice lines
  std::string scaleChoice;
  float fitPassAfter;
  float fitSize;
  float xFactor;
  float yFactor;
};

class ScaleOrFitTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ScaleOrFitTest, SetsChoiceSwitchAndFactors) {
  const ChoiceCase& c = GetParam();
  Session s(c.typed);
  s.run.settings.endFit = c.endFit;
  s.run.settings.endMass = c.endMass;
  s.run.settings.scale = c.scale;
  // Unpacks the number: 0.5 sets the first switch but not the second, 1 sets both. The expected
  // value is unpacked in the same way below.
  s.run.state.fitting = {c.fitPass != 0, c.fitPass >= 1};
  // The fit size starts at the default from the settings, so the scaling rows can show that it
  // stays untouched.
  s.run.state.fitSize = c.endMass;
  s.run.scale.aspectRatio = c.aspectRatio;
  askScaleOrFit(s.run);
  EXPECT_EQ(s.device.transcript, kChoiceLines + c.shown);
  EXPECT_EQ(s.run.scale.scaleChoice, c.scaleChoice);
  // Taken after the question because it depends on the choice: S clears both switches, E sets
  // both, and an answer such as X keeps what the settings file gave.
  const Fitting fitting = fittingAfterQuestions(s.run);
  EXPECT_EQ(fitting.twoPasses, c.fitPassAfter != 0);
  EXPECT_EQ(fitting.quiet, c.fitPassAfter >= 1);
  EXPECT_EQ(s.run.state.fitSize, c.fitSize);
  // Rows that fit, or that choose neither way, expect the 7 and 9 set by Session, which shows that
  // no factor was written.
  EXPECT_EQ(s.run.script.xFactor, c.xFactor);
  EXPECT_EQ(s.run.script.yFactor, c.yFactor);
}

// Held as std::string because the rows join it to literals with +, which two plain literals do not
// allow.
const std::string kScale = kScalePrompt;
const std::string kFit = kFitPrompt;

INSTANTIATE_TEST_SUITE_P(
    Answers, ScaleOrFitTest,
    ::testing::Values(
        ChoiceCase{"EnterTakesScaling", "S", 100, 1, 1, 1, "\n\n",
                   "[S]/E =\n" + kScale + "[  1.000] =\n", "S", 0, 100, 0.025f, 0.0125f},
        ChoiceCase{"ScaleTwo", "S", 100, 1, 0, 1.5f, "s\n2\n",
                   "[S]/E =s\n" + kScale + "[  1.000] =2\n", "S", 0, 100, 0.05f, 0.0375f},
        ChoiceCase{"ScaleAnswerZeroTakesTheDefault", "S", 100, 1.5f, 0, 2, "S\n0\n",
                   "[S]/E =S\n" + kScale + "[  1.500] =0\n", "S", 0, 100, 0.0375f, 0.0375f},
        ChoiceCase{"NoScaleAnywhereScalesByOne", "S", 100, 0, 0, 1, "\n\n",
                   "[S]/E =\n" + kScale + "[  0.000] =\n\n" +
                       "Falscher Wert fuer Skalierung: Setze Scale X=1 Y=1 !" + " \n",
                   "S", 0, 100, 0.025f, 0.0125f},
        ChoiceCase{"ZeroTypedWithNoScaleKeepsTheAspectRatio", "S", 100, 0, 1, 2, "S\n0\n",
                   "[S]/E =S\n" + kScale + "[  0.000] =0\n\n" +
                       "Falscher Wert fuer Skalierung: Setze Scale X=1 Y=1 !" + " \n",
                   "S", 0, 100, 0.025f, 0.025f},
        ChoiceCase{"NoEndFitShowsFitButEnterScales", "", 100, 1, 1, 1, "\n\n",
                   "S/[E] =\n" + kScale + "[  1.000] =\n", "", 0, 100, 0.025f, 0.0125f},
        ChoiceCase{"EndFitEAndEnterFits", "E", 100, 1, 1, 1, "\n250\n",
                   "S/[E] =\n" + kFit + "        [100.00] =250\n", "E", 1, 250, 7, 9},
        ChoiceCase{"LowerCaseE", "S", 100, 1, 1, 1, "e\n\n",
                   "[S]/E =e\n" + kFit + "        [100.00] =\n", "E", 1, 100, 7, 9},
        ChoiceCase{"NegativeFitSizeAccepted", "E", 100, 1, 1, 1, "\n-50\n",
                   "S/[E] =\n" + kFit + "        [100.00] =-50\n", "E", 1, -50, 7, 9},
        ChoiceCase{"NoFitSizeAnywhere", "E", 0, 1, 1, 1.5f, "\n0\n",
                   "S/[E] =\n" + kFit + "        [  0.00] =0\n\n" +
                       "Falscher Wert fuer Endmass: Setze Scale X=1 Y=1 !" + " \n",
                   "S", 0, 0, 0.025f, 0.0125f},
        ChoiceCase{
            "FitSizeWithACommaAskedAgain", "E", 100, 1, 1, 1, "\n12,5\n12.5\n",
            "S/[E] =\n" + kFit + "        [100.00] =12,5\nKorrigieren Sie die Eingabe\n12.5\n", "E",
            1, 12.5f, 7, 9},
        ChoiceCase{"WholeWordIsNeitherChoice", "S", 100, 1, 1, 1, "Scale\n", "[S]/E =Scale\n",
                   "SCALE", 1, 100, 7, 9},
        ChoiceCase{"OtherLetterAsksNothing", "E", 100, 1, 0.5f, 1, "x\n", "S/[E] =x\n", "X", 0.5f,
                   100, 7, 9},
        ChoiceCase{"EndOfInputTakesEveryDefault", "E", 80, 1, 1, 1, "",
                   "S/[E] =\n" + kFit + "        [ 80.00] =\n", "E", 1, 80, 7, 9}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

TEST(ScaleOrFit, ColoursOfTheQuestions) {
  Session s("e\n\n");
  askScaleOrFit(s.run);
  // The fit question keeps 10 on 0 through its default and the echoed answer, and 7 on 0 returns
  // only after the line end. The scale question below changes colour for its default instead.
  EXPECT_EQ(s.device.styled, std::string("[7 on 0]") + kChoiceLines +
                                 "[31 on 1][S]/E =[7 on 0]e\n[10 on 0]" + kFitPrompt +
                                 "        [100.00] =\n[7 on 0]");
  Session t("\n\n");
  t.run.settings.endFit = "";
  t.run.settings.endMass = 0;
  askScaleOrFit(t.run);
  EXPECT_EQ(t.device.styled, std::string("[7 on 0]") + kChoiceLines + "[31 on 1]S/[E] =[7 on 0]\n" +
                                 kScalePrompt + "[31 on 1][  1.000] =[7 on 0]\n");
}

TEST(ScaleOrFit, NoFitSizeMessageColours) {
  Session s("e\n\n");
  // With the default at 0 and Enter typed for the size, neither source supplies one, which brings
  // up the message.
  s.run.settings.endMass = 0;
  askScaleOrFit(s.run);
  std::string styled = s.device.styled;
  // Cuts off the choice question, whose colours are checked above. If the mark were missing, find
  // would return npos and substr would throw, so the test would still fail.
  EXPECT_EQ(styled.substr(styled.find("[10 on 0]")),
            std::string("[10 on 0]") + kFitPrompt +
                "        [  0.00] =\n[7 on 0]\n[12 on 0]Falscher Wert fuer Endmass: Setze Scale "
                "X=1 Y=1 ![7 on 0] \n");
}

TEST(ScaleOrFit, NoScaleMessageColours) {
  Session s("\n\n");
  // Enter at both questions takes S and then this 0 as the scale, so the message about the scale
  // appears.
  s.run.settings.scale = 0;
  askScaleOrFit(s.run);
  std::string styled = s.device.styled;
  EXPECT_EQ(styled.substr(styled.find(kScalePrompt)),
            std::string(kScalePrompt) +
                "[31 on 1][  0.000] =[7 on 0]\n\n[12 on 0]Falscher Wert fuer Skalierung: Setze "
                "Scale X=1 Y=1 ![7 on 0] \n");
}

struct AspectCase {
  float aspRatio;
  std::string typed;
  std::string shown;
  float aspectRatio;
};

TEST(AspectRatio, AnswersAndFallbacks) {
  // A typed 0 or Enter takes the default, and if that is 0 as well, a message appears and the
  // ratio becomes 1. Negative ratios are accepted as typed. The default has a field of seven
  // columns with three decimals, and a number too wide for it, such as 1234.568, is shown in full
  // behind a % sign.
  const AspectCase cases[] = {
      {1, "\n", "[  1.000] =\n", 1},
      {0.5f, "\n", "[  0.500] =\n", 0.5f},
      {1, "2\n", "[  1.000] =2\n", 2},
      {1, "-1\n", "[  1.000] =-1\n", -1},
      {1.25f, "0\n", "[  1.250] =0\n", 1.25f},
      {0, "0\n", "[  0.000] =0\nFalscher Wert fuer  AspRatio in PENTRACE.DEF\n", 1},
      {0, "", "[  0.000] =\nFalscher Wert fuer  AspRatio in PENTRACE.DEF\n", 1},
      {1, "1:2\n0.5\n", "[  1.000] =1:2\nKorrigieren Sie die Eingabe\n0.5\n", 0.5f},
      {1234.5678f, "\n", "[%1234.568] =\n", 1234.5678f},
  };
  for (const auto& c : cases) {
    Session s(c.typed);
    s.run.settings.aspRatio = c.aspRatio;
    askAspectRatio(s.run);
    EXPECT_EQ(s.device.transcript, kAspectPrompt + c.shown) << "typed «" << c.typed << "»";
    EXPECT_EQ(s.run.scale.aspectRatio, c.aspectRatio) << "typed «" << c.typed << "»";
    // The answer reaches the factors only later.
    EXPECT_EQ(s.run.script.yFactor, 9);
  }
}

TEST(AspectRatio, ColoursOfPromptAndDefault) {
  Session s("\n");
  askAspectRatio(s.run);
  // The answer is just Enter, so nothing but the line end follows the switch back to 7 on 0.
  EXPECT_EQ(s.device.styled,
            std::string("[7 on 0]") + kAspectPrompt + "[31 on 1][  1.000] =[7 on 0]\n");
}

}  // namespace
}  // namespace pentrace
