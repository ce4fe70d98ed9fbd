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

// Whether drawPlainRun may take the pairs from here: straight moves on an open wire, whose
// points the script places as they are and fills in place.
bool drawsPlainRun(const Hpgl2Pass& p, bool straight) {
  const EagleScript& script = p.script;
  return straight && p.state.wireOpen && script.pointsInPlace && !script.measuring &&
         !script.shifted;
}

// The plain pairs of a pen-down run, each read, mapped, written and measured in one step: what
// nextPair, sheetTarget and moveTo do for them, the same arithmetic in the same order. It
// stops before the first pair that is not plain or whose point addWirePoint must take (beyond
// EAGLE's area, about as close as the last point, not finite), and where the line buffer
// fills; that pair goes the general way.
void drawPlainRun(Hpgl2Pass& p) {
  const std::string_view bytes = p.reader.plainBytes();
  if (bytes.empty()) return;
  Hpgl2State& s = p.state;
  EagleScript& script = p.script;
  const AffineMap m = s.frame.toSheet;
  const bool relative = s.relative;
  PlotPoint pen = s.pen;
  ScriptPoint last = script.lastPoint;
  float minX = p.plot.minX;
  float maxX = p.plot.maxX;
  float minY = p.plot.minY;
  float maxY = p.plot.maxY;
  // The lines go into the block in batches: each flush of the block comes between them.
  constexpr size_t kBatch = 64;
  constexpr size_t kLine = kNextWirePointLine.size();
  char lines[kBatch * kLine];
  size_t held = 0;
  std::string& text = script.writer.buffer();
  const char* const begin = bytes.data();
  const char* const end = begin + bytes.size();
  // (a pair read the general way leaves its separators behind it; shortPair takes them)
  const char* const first = hpgl2_plain::skipSeparators(begin, end);
  if (first == nullptr) return;
  const char* at = first;
  for (double x, y;;) {
    const char* after = end - at >= static_cast<ptrdiff_t>(hpgl2_plain::kShortPairReach)
                            ? hpgl2_plain::shortPair(at, x, y)
                            : nullptr;
    if (after == nullptr && (after = hpgl2_plain::pair(at, end, x, y)) == nullptr) break;
    const PlotPoint to = relative
                             ? PlotPoint{pen.x + (m.a * x + m.b * y), pen.y + (m.d * x + m.e * y)}
                             : mapPoint(m, {x, y});
    if (!(std::isfinite(to.x) && std::isfinite(to.y))) [[unlikely]]
      break;
    if (to.x != pen.x || to.y != pen.y) {
      const ScriptPoint point = factoredPoint(script, to.x, to.y);
      if (!writeWirePointLine(lines + held * kLine, point, last)) [[unlikely]]
        break;
      last = point;
      const float wx = static_cast<float>(to.x);
      const float wy = static_cast<float>(to.y);
      if (wx > maxX) maxX = wx;
      if (wy > maxY) maxY = wy;
      if (wx < minX) minX = wx;
      if (wy < minY) minY = wy;
      if (++held == kBatch) {
        text.append(lines, held * kLine);
        script.writer.flushIfFull();
        held = 0;
      }
    }
    pen = to;
    at = after;
  }
  if (at == first) return;
  text.append(lines, held * kLine);
  script.writer.flushIfFull();
  p.reader.takePlain(static_cast<size_t>(at - begin));
  s.pen = pen;
  s.carriageReturn = pen;
  script.lastPoint = last;
  p.plot.minX = minX;
  p.plot.maxX = maxX;
  p.plot.minY = minY;
  p.plot.maxY = maxY;
}

// The coordinate pairs of the instruction, each a move with the pen as it is.
void movePairs(Hpgl2Pass& p) {
  Hpgl2State& s = p.state;
  const bool straight = drawsStraight(p);
  for (double x, y;;) {
    if (drawsPlainRun(p, straight)) drawPlainRun(p);
    if (!p.reader.nextPair(x, y)) break;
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
