// SC, PT, LT, TL, XT and YT: scaling, pen thickness, line type and ticks.
#include "classic/eagle_forms.h"
#include "classic/handlers.h"
#include "classic/readers.h"
#include "reader/number_value.h"
#include "script/number_forms.h"

namespace pentrace {

void handleSC(Interpreter& in) {
  PlotState& plot = in.plot;
  const ScaleChoice& scale = in.scale;
  const float firstX = readNumber(in.reader);
  readNumber(in.reader);  // the second X is not used
  const float firstY = readNumber(in.reader);
  readNumber(in.reader);  // nor the second Y
  if (firstX < 0) plot.minX = 0 - firstX;
  if (firstY < 0) plot.minY = 0 - firstY;
  if (scale.scaleChoice == "E") {
    // The plot asks to be fitted: this pass measures, quietly, and a second one draws.
    in.reader.quiet = true;
    in.report.fitAsked = true;
  }
  if (scale.scaleChoice == "S" || scale.scaleChoice.empty()) {
    takeYFactorFromX(in.script, scale.aspectRatio);
  }
  writeScaledPenWidth(in.script);
}

void handlePT(Interpreter& in) {
  // Held and written as a double, as read and without a factor: 0.35 stays .35.
  const double width = numberValue(readNumberText(in.reader));
  const std::string shown = doubleList(width);
  in.console.text("PT= ");
  in.console.text(shown);
  in.console.lineEnd();
  writeWidthAsRead(in.script, shown);
}

void handleLT(Interpreter& in) {
  // A terminator right after LT (a comma too) is consumed by the reader: no line type follows.
  if (readMnemonicText(in.reader, 1).empty()) return;
  skipMnemonicText(in.reader);  // the rest of the line type: every line is drawn the same
  readNumber(in.reader);        // the pattern length
}

void handleTL(Interpreter& in) {
  PlotState& plot = in.plot;
  plot.tickPlus = static_cast<float>(static_cast<double>(readNumber(in.reader)) * 2);
  plot.tickMinus = static_cast<float>(static_cast<double>(readNumber(in.reader)) * 2);
}

void handleXT(Interpreter& in) {
  const PlotState& plot = in.plot;
  const double px = plot.curX;
  const double py = plot.curY;
  const double minus = plot.tickMinus;
  writeTick(in.script, px, py - minus, px, py + minus);
}

void handleYT(Interpreter& in) {
  const PlotState& plot = in.plot;
  const double px = plot.curX;
  const double py = plot.curY;
  const double plus = plot.tickPlus;
  writeTick(in.script, px - plus, py, px + plus, py);
}

}  // namespace pentrace
