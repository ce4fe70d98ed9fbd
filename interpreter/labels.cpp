// Labels as EAGLE texts, the label terminator and the relative character size.
#include "control/run.h"
#include "interpreter/handlers.h"
#include "reader/readers.h"
#include "script/number_forms.h"

namespace pentrace {
namespace {

constexpr double kTextSize = 8.75;
constexpr Picture kLabelPoint("(####.###### ####.######)");

}  // namespace

void handleLB(Run& run) {
  std::string_view label = readMnemonicText(run, 0);
  PlotState& plot = run.plot;
  ScriptWriter& script = run.script;
  script.requireOpen();
  std::string& out = script.buffer();
  out.append("TExT '");
  // An apostrophe would end the quoted text early and let the rest of the label change the
  // command; doubled, it stands for itself.
  for (char c : label) {
    out.push_back(c);
    if (c == '\'') out.push_back('\'');
  }
  out.append("' ");
  float x = static_cast<float>(static_cast<double>(plot.curX) * run.state.xFactor);
  float y = static_cast<float>(static_cast<double>(plot.curY) * run.state.yFactor);
  appendPicture(out, kLabelPoint, {x, y});
  script.lineEnd();
  plot.prevX = plot.curX;
  plot.prevY = plot.curY;
}

void handleDT(Run& run) {
  run.plot.labelTerminator.assign(readMnemonicText(run, 0));
  run.console.line("Define Terminator");
}

void handleSR(Run& run) {
  readNumber(run);  // the width: EAGLE texts have a height only
  float height = readNumber(run);
  float size = static_cast<float>(static_cast<double>(height) * kTextSize * run.state.yFactor);
  run.script.requireOpen();
  appendPicture(run.script.buffer(), "Chang  Size #####.######", {size});
  run.script.lineEnd();
}

}  // namespace pentrace
