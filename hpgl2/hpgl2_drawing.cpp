/*
 * Turns pen moves and figures into wires, arcs and circles of the script, or into points of the
 * polygon buffer while one is collected. Straight moves go through movePen to drawSegment, which
 * cuts them at the window and joins consecutive ones into one wire, with state.wireOpen telling
 * whether it is still open. Arcs start in plot coordinates and are written natively where the
 * frame is conformal, otherwise as chords charged to a running total. Figures end the open wire
 * before they write their own commands, and what is drawn also widens the extents in p.plot.
 */
#include "hpgl2/hpgl2_drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "hpgl2/hpgl2_clipping.h"

namespace pentrace {
namespace {

bool samePoint(PlotPoint a, PlotPoint b) { return a.x == b.x && a.y == b.y; }

void widenToBox(Hpgl2Pass& p, const PlotBox& box) {
  if (box.empty) return;
  widenTo(p, {box.minX, box.minY});
  widenTo(p, {box.maxX, box.maxY});
}

// The arc on the sheet of an arc in plot coordinates, for a frame that keeps circles round.
ArcShape arcOnSheet(const Hpgl2Pass& p, const ArcShape& plotArc) {
  const AffineMap& map = p.state.frame.toSheet;
  ArcShape arc;
  arc.centre = mapPoint(map, plotArc.centre);
  const PlotPoint start = mapPoint(map, pointOnArc(plotArc, 0));
  // Radius and start angle are measured from the mapped start point, so the map's scale and
  // rotation need not be taken apart. Only the direction of the sweep has to be turned by hand
  // when the map mirrors.
  arc.radius = std::hypot(start.x - arc.centre.x, start.y - arc.centre.y);
  arc.start = std::atan2(start.y - arc.centre.y, start.x - arc.centre.x);
  arc.sweep = mirrors(map) ? -plotArc.sweep : plotArc.sweep;
  return arc;
}

// On a frame that stretches one axis more, the arc becomes part of an ellipse: its chords are
// counted for the radius its longer axis has.
int chordsFor(Hpgl2Pass& p, const ArcShape& plotArc) {
  const int wanted = chordCount(plotArc.radius * largestScale(p.state.frame.toSheet), plotArc.sweep,
                                curveTolerance(p.state));
  // The fewest chords are one per started eighth of a turn: a quarter turn gets 2, a full turn 8.
  // A value outside 1 to 8, or not a number, falls back to 8 before the cast.
  const double eighths = std::ceil(std::fabs(plotArc.sweep) / (std::numbers::pi / 4));
  return chordsWithinBound(p, wanted, eighths >= 1 && eighths <= 8 ? static_cast<int>(eighths) : 8);
}

// The arc as wire points from the pen, ending at end exactly.
void drawFlattened(Hpgl2Pass& p, const ArcShape& plotArc, PlotPoint end, bool down) {
  const int chords = chordsFor(p, plotArc);
  for (int i = 1; i < chords; ++i) {
    movePen(p, onSheet(p, pointOnArc(plotArc, static_cast<double>(i) / chords)), down);
  }
  movePen(p, end, down);
}

// Whether a figure of that box reaches outside the window: only its parts inside are drawn.
bool reachesOutsideWindow(const Hpgl2Pass& p, const PlotBox& box) {
  return p.state.frame.windowed && !boxWithin(box, p.state.frame.window);
}

// The parts of an arc on the sheet inside the window, each an EAGLE arc; the first starts at
// start and the last ends at end where the arc's own ends lie inside.
void writeArcSpans(Hpgl2Pass& p, const ArcShape& arc, PlotPoint start, PlotPoint end) {
  ArcSpan spans[kMaxArcSpans];
  const size_t count = clipArc(p.state.frame.window, arc, spans);
  for (size_t i = 0; i < count; ++i) {
    const ArcSpan& piece = spans[i];
    // The arc's own ends take the caller's points, not computed ones, so that rounding leaves no
    // gap to what is drawn next.
    const PlotPoint from = piece.from == 0 ? start : pointOnArc(arc, piece.from);
    const PlotPoint to = piece.to == 1 ? end : pointOnArc(arc, piece.to);
    if (piece.to - piece.from >= 1) {
      writeCircle(p.script, sheetPoint(arc.centre), sheetPoint(from));
    } else {
      // The arc is given by a diameter and its end: with the centre at (10, 0) and from at (15,
      // 0), opposite is (5, 0).
      const SheetPoint opposite{2 * arc.centre.x - from.x, 2 * arc.centre.y - from.y};
      writeArc(p.script, arc.sweep > 0, sheetPoint(from), opposite, sheetPoint(to));
    }
    // Only the visible piece may widen the extents. For a half turn from angle 0, the piece 0.25
    // to 0.75 starts at pi/4 and sweeps pi/2.
    const ArcShape part{arc.centre, arc.radius, arc.start + piece.from * arc.sweep,
                        (piece.to - piece.from) * arc.sweep};
    PlotBox box;
    widenBoxByArc(box, part);
    widenToBox(p, box);
  }
}

}  // namespace

SheetPoint sheetPoint(PlotPoint point) { return {point.x, point.y}; }

double curveTolerance(const Hpgl2State& s) {
  const double width = s.widths[static_cast<size_t>(s.penNumber)];
  return std::fmax(kChordTolerance, kToleranceOfPenWidth * width);
}

// Grants the chords and adds them to the total. With 1000 bytes read the bound is 67536; if 67530
// are drawn and 20 wanted with fewest 8, 6 are left, 8 are granted and the curve is counted as
// coarse. The total may thus pass the bound, which is why the room is signed and left is tested
// before subtracting.
int chordsWithinBound(Hpgl2Pass& p, int wanted, int fewest) {
  Hpgl2State& s = p.state;
  const uint64_t bound = kChordAllowance + kChordsPerPlotByte * p.reader.consumed();
  int chords = wanted;
  const int64_t room = static_cast<int64_t>(bound) -
                       static_cast<int64_t>(s.chordsDrawn + static_cast<uint64_t>(wanted));
  // The least room met so far is kept for roomFor, which judges from it whether higher totals
  // would have drawn the same.
  s.room.chords = std::min(s.room.chords, room);
  if (room < 0) {
    s.room.met = true;
    const uint64_t left = bound > s.chordsDrawn ? bound - s.chordsDrawn : 0;
    chords = left < static_cast<uint64_t>(wanted) ? static_cast<int>(left) : wanted;
    if (chords < fewest) chords = fewest < wanted ? fewest : wanted;
    if (chords < wanted) ++s.counts.coarseCurves;
  }
  s.chordsDrawn += static_cast<uint64_t>(chords);
  return chords;
}

bool penDraws(Hpgl2State& s) {
  if (!s.penSelected) ++s.counts.drawnWithoutPen;
  return s.penSelected;
}

void drawCubic(Hpgl2Pass& p, const CubicBezier& curve, bool down) {
  // With no pen selected the curve is counted once here and then moved undrawn; sent chord by
  // chord, each would be counted. Polygon mode does not ask for a pen, as nothing is drawn yet.
  if (!down || (!p.state.polygon.collecting && !penDraws(p.state))) {
    movePen(p, curve.end, false);
    return;
  }
  const int wanted = cubicChordCount(curve, curveTolerance(p.state));
  const int chords = chordsWithinBound(p, wanted, 4);
  for (int i = 1; i < chords; ++i) {
    movePen(p, pointOnCubic(curve, static_cast<double>(i) / chords), true);
  }
  movePen(p, curve.end, true);
}

void widenTo(Hpgl2Pass& p, PlotPoint point) {
  PlotState& plot = p.plot;
  const float x = static_cast<float>(point.x);
  const float y = static_cast<float>(point.y);
  // The four tests are separate because one point may move both a lower and an upper bound.
  if (x > plot.maxX) plot.maxX = x;
  if (y > plot.maxY) plot.maxY = y;
  if (x < plot.minX) plot.minX = x;
  if (y < plot.minY) plot.minY = y;
}

void endOpenWire(Hpgl2Pass& p) {
  if (!p.state.wireOpen) return;
  endWire(p.script);
  p.state.wireOpen = false;
}

PlotPoint onSheet(const Hpgl2Pass& p, PlotPoint plotPoint) {
  return mapPoint(p.state.frame.toSheet, plotPoint);
}

// A step is added to a sheet point afterwards, so it is mapped as a vector; mapped as a point, it
// would bring the frame's offset in a second time.
PlotPoint stepOnSheet(const Hpgl2Pass& p, PlotPoint step) {
  return mapVector(p.state.frame.toSheet, step);
}

// For a line from (0, 0) to (10, 0) and a window from x = 2 to 6, t0 is 0.2 and t1 is 0.6: an open
// wire is ended, (2, 0) to (6, 0) becomes a wire of its own, and false is returned. The caller
// must keep the result, or the next segment would continue a wire that has ended.
bool drawSegment(Hpgl2Pass& p, PlotPoint from, PlotPoint to, bool open) {
  PlotPoint a = from;
  PlotPoint b = to;
  bool leaves = false;
  const PlotFrame& frame = p.state.frame;
  if (frame.windowed) {
    double t0;
    double t1;
    if (!clipSegment(frame.window, from, to, t0, t1)) {
      if (open) endWire(p.script);
      return false;
    }
    if (t0 > 0) {
      // The line enters the window: what was drawn before it ends at the window's edge.
      if (open) endWire(p.script);
      open = false;
      a = {from.x + (to.x - from.x) * t0, from.y + (to.y - from.y) * t0};
    }
    if (t1 < 1) {
      leaves = true;
      b = {from.x + (to.x - from.x) * t1, from.y + (to.y - from.y) * t1};
    }
    if (samePoint(a, b)) {
      // It only touches the window.
      if (open && leaves) endWire(p.script);
      return open && !leaves;
    }
  }
  // The start is written and measured only for a new wire; an open one already ends there.
  if (!open) {
    openWire(p.script, sheetPoint(a));
    widenTo(p, a);
  }
  addWirePoint(p.script, sheetPoint(b));
  p.script.writer.flushIfFull();
  widenTo(p, b);
  if (leaves) {
    endWire(p.script);
    return false;
  }
  return true;
}

void movePen(Hpgl2Pass& p, PlotPoint to, bool down) {
  Hpgl2State& s = p.state;
  if (!std::isfinite(to.x) || !std::isfinite(to.y)) return;  // a frame gone degenerate
  if (s.polygon.collecting) {
    addPolygonPoint(s.polygon, to, down);
    s.pen = to;
    return;
  }
  // The test for a move of no length comes before penDraws, so such a move is not counted as
  // missing a pen. It also leaves an open wire open.
  if (down && !samePoint(to, s.pen) && penDraws(s)) {
    s.wireOpen = drawSegment(p, s.pen, to, s.wireOpen);
  } else if (!down) {
    endOpenWire(p);
  }
  s.pen = to;
}

// Gives one point more than there are chords, both ends included, so out needs kMaxChords + 1
// places to hold any curve; with less room the rest is cut off.
size_t flattenArc(Hpgl2Pass& p, const ArcShape& plotArc, PlotPoint* out, size_t room) {
  const int chords = chordsFor(p, plotArc);
  size_t count = 0;
  for (int i = 0; i <= chords && count < room; ++i) {
    out[count++] = onSheet(p, pointOnArc(plotArc, static_cast<double>(i) / chords));
  }
  return count;
}

void drawArcAbout(Hpgl2Pass& p, PlotPoint centre, double sweepDegrees, bool down) {
  Hpgl2State& s = p.state;
  if (!std::isfinite(sweepDegrees) || !std::isfinite(centre.x) || !std::isfinite(centre.y)) {
    return;
  }
  // The pen is kept in sheet coordinates, while the centre and the sweep are in plot coordinates,
  // so the pen is mapped back first.
  const PlotPoint start = mapPoint(s.frame.fromSheet, s.pen);
  ArcShape plotArc = arcAbout(start, centre, std::fmax(-3600, std::fmin(3600, sweepDegrees)));
  if (plotArc.radius == 0 || plotArc.sweep == 0) return;
  const bool fullTurn = std::fabs(sweepDegrees) >= 360;
  // More than a turn is drawn as one: 450 degrees gives a single circle in the sign's direction
  // and leaves the pen at its start.
  if (fullTurn) plotArc.sweep = std::copysign(2 * std::numbers::pi, plotArc.sweep);
  // The end of a full turn is its start, exactly.
  const PlotPoint end = fullTurn ? s.pen : onSheet(p, arcEnd(plotArc));
  if (!down || (!s.polygon.collecting && !penDraws(s))) {
    movePen(p, end, false);
    return;
  }
  if (s.polygon.collecting || !isConformal(s.frame.toSheet)) {
    drawFlattened(p, plotArc, end, down);
    return;
  }
  endOpenWire(p);
  const ArcShape arc = arcOnSheet(p, plotArc);
  PlotBox box;
  widenBoxByArc(box, arc);
  if (reachesOutsideWindow(p, box)) {
    writeArcSpans(p, arc, s.pen, end);
    // The pen is set directly, since movePen would draw a line to the end as well.
    s.pen = end;
    return;
  }
  if (fullTurn) {
    writeCircle(p.script, sheetPoint(arc.centre), sheetPoint(s.pen));
  } else {
    const SheetPoint opposite{2 * arc.centre.x - s.pen.x, 2 * arc.centre.y - s.pen.y};
    writeArc(p.script, arc.sweep > 0, sheetPoint(s.pen), opposite, sheetPoint(end));
  }
  widenToBox(p, box);
  s.pen = end;
}

void drawArcThrough(Hpgl2Pass& p, PlotPoint middle, PlotPoint end, bool down) {
  const PlotPoint start = mapPoint(p.state.frame.fromSheet, p.state.pen);
  ArcShape arc;
  if (!arcThrough(start, middle, end, arc)) {
    movePen(p, onSheet(p, end), down);
    return;
  }
  drawArcAbout(p, arc.centre, arc.sweep * 180 / std::numbers::pi, down);
  // The end given, exactly, rather than where the sweep led.
  p.state.pen = onSheet(p, end);
}

void drawCircle(Hpgl2Pass& p, double radius) {
  Hpgl2State& s = p.state;
  if (!std::isfinite(radius)) return;
  const PlotPoint centre = mapPoint(s.frame.fromSheet, s.pen);
  // The circle starts at radius along the plot's X axis; a negative radius starts on the other
  // side, and the native branch takes its absolute value.
  const ArcShape plotArc = arcAbout({centre.x + radius, centre.y}, centre, 360);
  if (s.polygon.collecting) {
    std::vector<PlotPoint>& points = s.figure;
    // The shared buffer is sized for the largest curve before flattening, and only the first count
    // points are valid afterwards.
    points.resize(kMaxChords + 1);
    const size_t count = flattenArc(p, plotArc, points.data(), points.size());
    addClosedFigure(s.polygon, points.data(), count);
    return;
  }
  if (radius == 0 || !penDraws(s)) return;
  endOpenWire(p);
  if (isConformal(s.frame.toSheet)) {
    const double r = std::fabs(radius) * lengthScale(s.frame.toSheet);
    PlotBox box;
    widenBox(box, {s.pen.x - r, s.pen.y - r});
    widenBox(box, {s.pen.x + r, s.pen.y + r});
    if (reachesOutsideWindow(p, box)) {
      const PlotPoint start{s.pen.x + r, s.pen.y};
      writeArcSpans(p, {s.pen, r, 0, 2 * std::numbers::pi}, start, start);
      return;
    }
    writeCircle(p.script, sheetPoint(s.pen), {s.pen.x + r, s.pen.y});
    widenTo(p, {s.pen.x - r, s.pen.y - r});
    widenTo(p, {s.pen.x + r, s.pen.y + r});
    return;
  }
  std::vector<PlotPoint>& points = s.figure;
  points.resize(kMaxChords + 1);
  const size_t count = flattenArc(p, plotArc, points.data(), points.size());
  writeOutlineWires(p, points.data(), count);
}

void writeOutlineWires(Hpgl2Pass& p, const PlotPoint* points, size_t count) {
  if (count < 2 || !penDraws(p.state)) return;
  endOpenWire(p);
  // The outline has its own open flag: it need not start or end at the pen, so state.wireOpen must
  // stay false for the next pen move.
  bool open = false;
  for (size_t i = 1; i < count; ++i) {
    if (samePoint(points[i], points[i - 1])) continue;
    open = drawSegment(p, points[i - 1], points[i], open);
  }
  if (open) endWire(p.script);
}

void writeFilledOutline(Hpgl2Pass& p, const PlotPoint* points, size_t count) {
  Hpgl2State& s = p.state;
  if (!penDraws(s) || count == 0) return;
  // The first corner that differs from the first: with no third, the outline is a line.
  size_t second = 0;
  bool third = false;
  for (size_t i = 1; i < count && !third; ++i) {
    if (samePoint(points[i], points[0])) continue;
    // Index 0 is the first corner itself, so second == 0 can mean none found. The points A, B, A,
    // B never set third and give a line; A, B, B, C do set it.
    if (second == 0) {
      second = i;
    } else if (!samePoint(points[i], points[second])) {
      third = true;
    }
  }
  if (second == 0) return;
  if (!third) {
    // EAGLE wants three corners at least: a line is drawn as one.
    const PlotPoint line[] = {points[0], points[second]};
    writeOutlineWires(p, line, 2);
    return;
  }
  clearRings(s.fillRings);
  startRing(s.fillRings);
  s.fillRings.points.assign(points, points + count);
  // The corners are credited before drawFill, because its bound grows by 16 points for each one
  // taken: a four-cornered outline adds room for 64.
  s.fillPointsTaken += count;
  drawFill(p, FillRule::EvenOdd);
}

}  // namespace pentrace
