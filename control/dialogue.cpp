// The questions after the files are open: layer of pen 1, scale or fit, aspect ratio.
#include "control/dialogue.h"

#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "base/ascii.h"
#include "base/errors.h"
#include "control/conversion_modes.h"
#include "control/plan_decision.h"
#include "reader/number_value.h"
#include "script/number_forms.h"

namespace pentrace {

// The value of an answer that is one number and nothing else; false when it is not.
bool wholeNumber(std::string_view typed, double& value) {
  size_t used = 0;
  try {
    value = numberValue(typed, used);
  } catch (const PentraceError& error) {
    // A number beyond every range is an answer to correct, not the end of the run.
    if (error.code != kOverflow) throw;
    return false;
  }
  return used == typed.size();
}

namespace {

// One typed line for a question. An option run answers from its options, once: asked again,
// the question gets the empty line.
void readAnswerLine(Run& run, std::string Answers::*question, std::string& typed) {
  if (run.answers == nullptr || question == nullptr) {
    run.console.readLine(typed);
    return;
  }
  typed = std::exchange(run.answers->*question, std::string());
  run.console.text(typed);
  run.console.lineEnd();
}

// The answer shown as a default and typed right after it.
void showDefault(Console& console, std::string_view picture, double value) {
  console.setColours(31, 1);
  console.picture(pictureText(picture, {value}));
  console.setColours(7, 0);
}

void askScale(Run& run) {
  Console& console = run.console;
  RunState& state = run.state;
  console.text("Skalierungsfaktor               │  scale factor         ");
  showDefault(console, "[###.###] =", run.settings.scale);
  state.scaleAnswer = readNumberAnswer(run, &Answers::scale);
  double s = state.scaleAnswer != 0 ? state.scaleAnswer : run.settings.scale;
  if (s == 0) {
    // A scale of 0 would write every point as 0 and still look like a finished script.
    console.lineEnd();
    console.setColours(12, 0);
    console.text("Falscher Wert fuer Skalierung: Setze Scale X=1 Y=1 !");
    console.setColours(7, 0);
    console.line(" ");
    s = 1;
  }
  run.script.xFactor = singleValue(s * state.xBaseFactor);
  run.script.yFactor = singleValue(s * state.yBaseFactor * run.scale.aspectRatio);
}

void askFitSize(Run& run) {
  Console& console = run.console;
  RunState& state = run.state;
  state.fitSize = run.settings.endMass;
  console.setForeground(10);
  console.text("Endmass mm                      │  Fit to mm   ");
  console.picture(pictureText("        [###.##] =", {state.fitSize}));
  state.fitSize = readNumberAnswer(run, &Answers::fitSize);
  console.setForeground(7);
  if (state.fitSize == 0 && run.settings.endMass != 0) state.fitSize = run.settings.endMass;
  if (state.fitSize == 0) {
    console.lineEnd();
    console.setColours(12, 0);
    console.text("Falscher Wert fuer Endmass: Setze Scale X=1 Y=1 !");
    console.setColours(7, 0);
    console.line(" ");
    run.scale.scaleChoice.assign(1, 'S');  // (operator= of a literal trips a false -Wrestrict)
    run.script.xFactor = state.xBaseFactor;
    run.script.yFactor = state.yBaseFactor;
  }
}

}  // namespace

bool integerAnswer(std::string_view typed, int16_t& value) {
  double number = 0;
  if (!wholeNumber(typed, number)) return false;
  double rounded = roundHalfEven(number);
  if (rounded < -32768 || rounded > 32767) return false;
  value = static_cast<int16_t>(rounded);
  return true;
}

bool numberAnswer(std::string_view typed, float& value) {
  double number = 0;
  if (!wholeNumber(typed, number)) return false;
  float single = static_cast<float>(number);
  if (std::isinf(single)) return false;
  value = single;
  return true;
}

int16_t readIntegerAnswer(Run& run, std::string Answers::*question) {
  std::string typed;
  for (;;) {
    readAnswerLine(run, question, typed);
    int16_t value = 0;
    if (integerAnswer(typed, value)) return value;
    run.console.askAgain();
  }
}

float readNumberAnswer(Run& run, std::string Answers::*question) {
  std::string typed;
  for (;;) {
    readAnswerLine(run, question, typed);
    float value = 0;
    if (numberAnswer(typed, value)) return value;
    run.console.askAgain();
  }
}

void askLayer(Run& run) {
  Console& console = run.console;
  EagleScript& script = run.script;
  script.layerNumber = run.settings.firstLayer;
  console.setColours(7, 0);
  console.text("Layer fuer Pen #1               │  Layer for Pen #1         ");
  showDefault(console, "[###] =", script.layerNumber);
  script.layerNumber = readIntegerAnswer(run, &Answers::layer);
  if (script.layerNumber < 1 || script.layerNumber > 255)
    script.layerNumber = run.settings.firstLayer;
}

void askScaleOrFit(Run& run) {
  Console& console = run.console;
  ScaleChoice& scale = run.scale;
  console.setColours(7, 0);
  console.line("Nur Buchstabe S oder E eingeben │  type only character S or E");
  console.text("Skalierung/Endmass              │  Scale/fit to End         ");
  console.setColours(31, 1);
  console.text(run.settings.endFit == "S" ? "[S]/E =" : "S/[E] =");
  console.setColours(7, 0);
  std::string choice;
  if (run.answers != nullptr) {
    choice = std::exchange(run.answers->choice, std::string());
    console.text(choice);
    console.lineEnd();
  } else {
    choice = console.readTextAnswer();
  }
  scale.scaleChoice = asciiUpper(choice);
  if (scale.scaleChoice.empty() && !run.settings.endFit.empty()) {
    scale.scaleChoice = run.settings.endFit;
  }
  if (scale.scaleChoice.empty() || scale.scaleChoice == "S") {
    askScale(run);
  } else if (scale.scaleChoice == "E") {
    askFitSize(run);
  }
  // Any other answer asks nothing more: the factors of the file-name step stay.
}

Fitting fittingAfterQuestions(const Run& run) {
  return fittingAfterAnswer(run.state.fitting, run.scale.scaleChoice,
                            conversionMode(modeOf(run.settings)).fitMeasures);
}

void askAspectRatio(Run& run) {
  Console& console = run.console;
  ScaleChoice& scale = run.scale;
  console.setColours(7, 0);
  console.text("Bild-Seitenverhaeltnis X:Y      │  Aspect-Ratio X:Y   1:");
  showDefault(console, "[###.###] =", run.settings.aspRatio);
  scale.aspectRatio = readNumberAnswer(run, &Answers::aspect);
  if (scale.aspectRatio == 0) scale.aspectRatio = run.settings.aspRatio;
  if (scale.aspectRatio == 0) {
    console.line("Falscher Wert fuer  AspRatio in PENTRACE.DEF");
    scale.aspectRatio = 1;
  }
}

}  // namespace pentrace
