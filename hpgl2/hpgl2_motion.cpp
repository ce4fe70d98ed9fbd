// PA, PR, PU, PD and PE: the pen's moves, absolute or relative, in plot coordinates.
#include <cmath>

#include "hpgl2/hpgl2_drawing.h"
#include "hpgl2/hpgl2_handlers.h"
#include "hpgl2/polyline_encoded.h"

namespace pentrace {
namespace {

// Pen-down moves that draw, with no polygon and no window, on the fast paths: what movePen
// and drawSegment do for them once the wire is open, without their tests.
bool drawsStraight(const Hpgl2Pass& p) {
  const Hpgl2State& s = p.state;
  return p.reader.fastPaths() && s.penDown && !s.polygon.collecting && s.penSelected &&
         !s.frame.windowed;
}

// A move of the pen to a sheet point, as movePen makes it.
inline void moveTo(Hpgl2Pass& p, PlotPoint to, bool straight) {
  Hpgl2State& s = p.state;
  if (straight && s.wireOpen && std::isfinite(to.x) && std::isfinite(to.y)) [[likely]] {
    if (to.x != s.pen.x || to.y != s.pen.y) {
      addWirePoint(p.script, sheetPoint(to));
      p.script.writer.flushIfFull();
      widenTo(p, to);
    }
    s.pen = to;
    return;
  }
  movePen(p, to, s.penDown);
}

// A point in plot coordinates, absolute or a step from the pen, on the sheet.
inline PlotPoint sheetTarget(const Hpgl2State& s, PlotPoint point, bool relative) {
  if (!relative) return mapPoint(s.frame.toSheet, point);
  const PlotPoint step = mapVector(s.frame.toSheet, point);
  return {s.pen.x + step.x, s.pen.y + step.y};
}

// The coordinate pairs of the instruction, each a move with the pen as it is.
void movePairs(Hpgl2Pass& p) {
  Hpgl2State& s = p.state;
  const bool straight = drawsStraight(p);
  for (double x, y; p.reader.nextPair(x, y);) {
    moveTo(p, sheetTarget(s, {x, y}, s.relative), straight);
    s.carriageReturn = s.pen;
  }
}

}  // namespace

int readNumbers(Hpgl2Pass& p, double* values, int room) {
  int count = 0;
  for (double v; count < room && p.reader.nextNumber(v);) values[count++] = v;
  return count;
}

void hpgl2PA(Hpgl2Pass& p) {
  p.state.relative = false;
  movePairs(p);
}

void hpgl2PR(Hpgl2Pass& p) {
  p.state.relative = true;
  movePairs(p);
}

void hpgl2PU(Hpgl2Pass& p) {
  p.state.penDown = false;
  endOpenWire(p);
  movePairs(p);
}

void hpgl2PD(Hpgl2Pass& p) {
  p.state.penDown = true;
  movePairs(p);
}

void hpgl2PE(Hpgl2Pass& p) {
  Hpgl2State& s = p.state;
  PolylineDecoder decoder(p.reader);
  bool moved = false;
  for (EncodedStep step; decoder.next(step);) {
    if (step.kind == EncodedStep::Kind::Pen) {
      selectPen(p, step.pen);
      continue;
    }
    const PlotPoint to = sheetTarget(s, {step.x, step.y}, !step.absolute);
    s.penDown = !step.penUp;
    moveTo(p, to, drawsStraight(p));
    moved = true;
  }
  if (moved) s.carriageReturn = s.pen;
  if (decoder.truncated()) ++s.counts.truncatedEncodings;
}

}  // namespace pentrace
