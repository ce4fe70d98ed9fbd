// BZ, BR: cubic Bézier curves from the pen, absolute or relative; XT, YT, TL: tick marks.
#include <cmath>

#include "hpgl2/hpgl2_drawing.h"
#include "hpgl2/hpgl2_handlers.h"

namespace pentrace {
namespace {

// Sets of three points, each set a curve from where the last one ended: in plot coordinates,
// or (relative) as steps from the curve's start. A set left incomplete draws nothing.
void bezierCurves(Hpgl2Pass& p, bool relative) {
  Hpgl2State& s = p.state;
  for (double v[6]; readNumbers(p, v, 6) == 6;) {
    CubicBezier curve;
    curve.start = s.pen;
    PlotPoint* const points[] = {&curve.first, &curve.second, &curve.end};
    for (int i = 0; i < 3; ++i) {
      const PlotPoint given{v[2 * i], v[2 * i + 1]};
      if (relative) {
        const PlotPoint step = stepOnSheet(p, given);
        *points[i] = {s.pen.x + step.x, s.pen.y + step.y};
      } else {
        *points[i] = onSheet(p, given);
      }
    }
    drawCubic(p, curve, s.penDown);
    s.carriageReturn = s.pen;
  }
}

// A tick through the pen along an axis of the current units: its parts above and below the
// pen are TL's percentages of P2 - P1 on that axis. The pen is down for it whatever its state,
// and ends where it was.
void tick(Hpgl2Pass& p, bool vertical) {
  Hpgl2State& s = p.state;
  const PlotFrame& f = s.frame;
  const double span = vertical ? f.p2.y - f.p1.y : f.p2.x - f.p1.x;
  const PlotPoint unit = mapVector(f.unitsToSheet, vertical ? PlotPoint{0, 1} : PlotPoint{1, 0});
  const double up = s.tickPositive / 100 * span;
  const double down = s.tickNegative / 100 * span;
  const PlotPoint pen = s.pen;
  const PlotPoint ends[] = {{pen.x + unit.x * up, pen.y + unit.y * up},
                            {pen.x - unit.x * down, pen.y - unit.y * down}};
  if (!std::isfinite(ends[0].x + ends[0].y + ends[1].x + ends[1].y)) return;
  if (s.polygon.collecting) {
    movePen(p, ends[0], false);
    movePen(p, ends[1], true);
    movePen(p, pen, false);
    return;
  }
  writeOutlineWires(p, ends, 2);
}

}  // namespace

void hpgl2BZ(Hpgl2Pass& p) { bezierCurves(p, false); }
void hpgl2BR(Hpgl2Pass& p) { bezierCurves(p, true); }
void hpgl2XT(Hpgl2Pass& p) { tick(p, true); }
void hpgl2YT(Hpgl2Pass& p) { tick(p, false); }

void hpgl2TL(Hpgl2Pass& p) {
  double v[2];
  const int count = readNumbers(p, v, 2);
  Hpgl2State& s = p.state;
  // TL alone restores both parts; a positive part alone leaves none below.
  s.tickPositive = count == 0 ? kDefaultTickLength : v[0];
  s.tickNegative = count == 0 ? kDefaultTickLength : count == 2 ? v[1] : 0;
  if (!std::isfinite(s.tickPositive)) s.tickPositive = kDefaultTickLength;
  if (!std::isfinite(s.tickNegative)) s.tickNegative = kDefaultTickLength;
}

}  // namespace pentrace
