// PA, PR, PU, PD and PE: the pen's moves, absolute or relative, in plot coordinates.
#include <cmath>

#include "hpgl2/hpgl2_drawing.h"
#include "hpgl2/hpgl2_handlers.h"
#include "hpgl2/polyline_encoded.h"

namespace pentrace {
namespace {

// The coordinate pairs of the instruction, each a move with the pen as it is.
void movePairs(Hpgl2Pass& p) {
  Hpgl2State& s = p.state;
  const AffineMap& toSheet = s.frame.toSheet;
  // Pen-down moves that draw, with no polygon and no window, on the fast paths: what movePen
  // and drawSegment do once the wire is open, without their tests.
  const bool drawingRun = p.reader.fastPaths() && s.penDown && !s.polygon.collecting &&
                          s.penSelected && !s.frame.windowed;
  for (double x, y; p.reader.nextPair(x, y);) {
    PlotPoint to;
    if (s.relative) {
      const PlotPoint step = mapVector(toSheet, {x, y});
      to = {s.pen.x + step.x, s.pen.y + step.y};
    } else {
      to = mapPoint(toSheet, {x, y});
    }
    if (drawingRun && s.wireOpen && std::isfinite(to.x) && std::isfinite(to.y)) [[likely]] {
      if (to.x != s.pen.x || to.y != s.pen.y) {
        addWirePoint(p.script, sheetPoint(to));
        p.script.writer.flushIfFull();
        widenTo(p, to);
      }
      s.pen = to;
    } else {
      movePen(p, to, s.penDown);
    }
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
    const PlotPoint to = step.absolute ? onSheet(p, {step.x, step.y})
                                       : PlotPoint{s.pen.x + stepOnSheet(p, {step.x, step.y}).x,
                                                   s.pen.y + stepOnSheet(p, {step.x, step.y}).y};
    s.penDown = !step.penUp;
    movePen(p, to, s.penDown);
    moved = true;
  }
  if (moved) s.carriageReturn = s.pen;
  if (decoder.truncated()) ++s.counts.truncatedEncodings;
}

}  // namespace pentrace
