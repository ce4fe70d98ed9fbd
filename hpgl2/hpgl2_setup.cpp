// IN, DF, IP, IR, SC, RO, PS, IW: the frame; SP, PW, PT, WU, LT: pens and lines; PG.
#include <algorithm>
#include <cmath>

#include "hpgl2/hpgl2_drawing.h"
#include "hpgl2/hpgl2_handlers.h"
#include "script/number_forms.h"

namespace pentrace {
namespace {

// The wire width of the pen in use written when it differs from what the script uses now.
void useWidthOfPen(Hpgl2Pass& p) {
  Hpgl2State& s = p.state;
  const double width = s.widths[static_cast<size_t>(s.penNumber)];
  if (width < 0 || width == s.writtenWidth) return;
  endOpenWire(p);
  writeWireWidth(p.script, width);
  s.writtenWidth = width;
}

// EAGLE's wire styles for the line types of HP-GL/2: dots and short dashes, long dashes, and
// the patterns that mix dashes with dots.
EagleWireStyle styleOfLineType(double type) {
  const double kind = std::fabs(type);
  if (kind >= 1 && kind < 3) return EagleWireStyle::ShortDash;
  if (kind >= 3 && kind < 4) return EagleWireStyle::LongDash;
  if (kind >= 4 && kind < 9) return EagleWireStyle::DashDot;
  return EagleWireStyle::Continuous;
}

void useStyle(Hpgl2Pass& p, EagleWireStyle style) {
  Hpgl2State& s = p.state;
  s.style = style;
  if (style == s.writtenStyle) return;
  endOpenWire(p);
  writeWireStyle(p.script, style);
  s.writtenStyle = style;
}

void setWidth(Hpgl2Pass& p, double width, double pen, bool forOnePen) {
  Hpgl2State& s = p.state;
  if (!std::isfinite(width)) return;
  if (s.relativeWidth) {
    const PlotFrame& f = s.frame;
    width = width / 100 * std::hypot(f.p2.x - f.p1.x, f.p2.y - f.p1.y);
  } else {
    width *= kUnitsPerMillimetre;
  }
  width = std::fabs(width);
  if (forOnePen) {
    if (!(pen >= 0 && pen < kPens)) return;
    s.widths[static_cast<size_t>(pen)] = width;
  } else {
    s.widths.fill(width);
  }
  useWidthOfPen(p);
}

}  // namespace

void resetPlotterState(Hpgl2State& s) {
  s.relative = false;
  s.polygon.collecting = false;
  s.label = LabelSettings{};
  s.relativeWidth = false;
  s.style = EagleWireStyle::Continuous;
  s.fill = FillSettings{};
  // Widths the plot set go back to the plotter's default; the script's own width stays.
  for (double& width : s.widths) {
    if (width >= 0) width = kDefaultPenWidth;
  }
  s.tickPositive = kDefaultTickLength;
  s.tickNegative = kDefaultTickLength;
  setScaling(s.frame, nullptr, 0);
  setWindow(s.frame, nullptr, 0);
}

void selectPen(Hpgl2Pass& p, int pen) {
  Hpgl2State& s = p.state;
  endOpenWire(p);
  if (pen < 0 || pen >= kPens) return;
  s.selectedPen = pen;
  PenColour& colour = s.colours[static_cast<size_t>(pen)];
  // Pen 0 is no pen on a plotter and white on a printer; once PC gives it a colour it draws.
  if (pen == 0 && !colour.given) {
    s.penSelected = false;
    return;
  }
  s.penSelected = true;
  if (colour.white && !colour.reported) {
    colour.reported = true;
    ++s.counts.whitePens;
  }
  if (s.penChosen && pen == s.penNumber) return;
  // Pen n draws on its own layer or the layer n - 1 above pen 1's, pen 0 on the one below
  // pen 1's (pen 1's where there is none).
  int layer = penLayer(p.script, pen);
  if (pen == 0 && layer < 1) layer = p.script.layerNumber;
  if (layer > INT16_MAX || layer < INT16_MIN) return;
  // EAGLE has layers 1 to 255: a pen beyond them draws on the nearest.
  if (layer < 1 || layer > kHighestLayer) {
    layer = std::clamp(layer, 1, kHighestLayer);
    ++s.counts.pensBeyondLayers;
  }
  s.penChosen = true;
  s.penNumber = pen;
  writeLayerChange(p.script, layer);
  // The status line the default conversion shows for a new pen, in its words: the next
  // output writes over it.
  p.console.text(kLayerWord);
  p.console.text(integerList(layer));
  p.console.text(kLayerNameWord);
  p.console.text(digitText(layer));
  p.console.cursorToColumn1();
  useWidthOfPen(p);
}

void resetPenColours(Hpgl2Pass& p) {
  Hpgl2State& s = p.state;
  s.colours.fill(PenColour{});
  if (s.selectedPen == 0) selectPen(p, 0);
}

void hpgl2IN(Hpgl2Pass& p) {
  Hpgl2State& s = p.state;
  endOpenWire(p);
  resetFrame(s.frame);
  resetPlotterState(s);
  resetPenColours(p);
  p.reader.resetTerminator();
  s.penDown = false;
  s.pen = {0, 0};
  s.carriageReturn = s.pen;
  useStyle(p, EagleWireStyle::Continuous);
  useWidthOfPen(p);
}

void hpgl2DF(Hpgl2Pass& p) {
  endOpenWire(p);
  resetPlotterState(p.state);
  p.reader.resetTerminator();
  useStyle(p, EagleWireStyle::Continuous);
  useWidthOfPen(p);
}

void hpgl2IP(Hpgl2Pass& p) {
  double v[4];
  const int count = readNumbers(p, v, 4);
  setScalingPoints(p.state.frame, v, count);
}

void hpgl2IR(Hpgl2Pass& p) {
  double v[4];
  const int count = readNumbers(p, v, 4);
  setRelativeScalingPoints(p.state.frame, v, count);
}

void hpgl2SC(Hpgl2Pass& p) {
  double v[7];
  const int count = readNumbers(p, v, 7);
  if (!setScaling(p.state.frame, v, count)) ++p.state.counts.refusedScalings;
}

void hpgl2RO(Hpgl2Pass& p) {
  double degrees = 0;
  p.reader.nextNumber(degrees);
  setRotation(p.state.frame, degrees);
}

void hpgl2PS(Hpgl2Pass& p) {
  double v[2];
  const int count = readNumbers(p, v, 2);
  PlotFrame& frame = p.state.frame;
  if (count == 0) {
    setSheet(frame, kDefaultSheet);
  } else {
    setSheet(frame, {std::fabs(v[0]), count == 2 ? std::fabs(v[1]) : frame.sheet.y});
  }
}

void hpgl2IW(Hpgl2Pass& p) {
  double v[4];
  const int count = readNumbers(p, v, 4);
  endOpenWire(p);
  setWindow(p.state.frame, v, count);
}

void hpgl2SP(Hpgl2Pass& p) {
  double pen = 0;
  p.reader.nextNumber(pen);
  selectPen(p, std::isfinite(pen) && std::fabs(pen) < kPens ? static_cast<int>(pen) : -1);
}

void hpgl2PW(Hpgl2Pass& p) {
  double v[2];
  const int count = readNumbers(p, v, 2);
  if (count == 0) {
    v[0] = 0.35;
    if (p.state.relativeWidth) v[0] = 0.1;
  }
  setWidth(p, v[0], count == 2 ? v[1] : 0, count == 2);
}

void hpgl2PT(Hpgl2Pass& p) {
  double width = 0.3;
  p.reader.nextNumber(width);
  const bool relative = p.state.relativeWidth;
  p.state.relativeWidth = false;
  setWidth(p, width, 0, false);
  p.state.relativeWidth = relative;
}

void hpgl2WU(Hpgl2Pass& p) {
  double unit = 0;
  p.reader.nextNumber(unit);
  p.state.relativeWidth = unit == 1;
}

void hpgl2LT(Hpgl2Pass& p) {
  double type = 0;
  if (!p.reader.nextNumber(type)) {
    useStyle(p, EagleWireStyle::Continuous);
    return;
  }
  useStyle(p, styleOfLineType(type));
}

void hpgl2PG(Hpgl2Pass& p) { endOpenWire(p); }

void hpgl2PC(Hpgl2Pass& p) {
  Hpgl2State& s = p.state;
  double v[4];
  const int count = readNumbers(p, v, 4);
  if (count == 0) {
    resetPenColours(p);
    return;
  }
  if (!(v[0] >= 0 && v[0] < kPens)) return;
  const int pen = static_cast<int>(v[0]);
  PenColour& colour = s.colours[static_cast<size_t>(pen)];
  colour = PenColour{};
  if (count == 4) {
    // White in the default colour range (CR): each component at its top.
    colour.given = true;
    colour.white = v[1] >= 255 && v[2] >= 255 && v[3] >= 255;
  }
  // The pen in use takes its new colour at once: pen 0 starts or stops drawing.
  if (pen == s.selectedPen) selectPen(p, pen);
}

}  // namespace pentrace
