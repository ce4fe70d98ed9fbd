// AA, AR, AT, RT, CI: arcs and circles; RA, RR, EA, ER: rectangles; WG, EW: wedges; PM, FP,
// EP: polygon mode and the polygon buffer's fill and edges.
#include <cmath>
#include <numbers>
#include <vector>

#include "hpgl2/hpgl2_drawing.h"
#include "hpgl2/hpgl2_handlers.h"

namespace pentrace {
namespace {

// The current point is kept in sheet plotter units, while the parameters of these instructions are
// in plot coordinates, so the pen goes back through fromSheet before anything is added to it.
PlotPoint penInPlot(const Hpgl2Pass& p) { return mapPoint(p.state.frame.fromSheet, p.state.pen); }

// With fewer than three numbers nothing is drawn and the pen stays. The third number is the sweep
// in degrees; the first two are the centre, as an offset from the pen when relative.
void arcInstruction(Hpgl2Pass& p, bool relative) {
  double v[3];
  if (readNumbers(p, v, 3) < 3) return;
  const PlotPoint pen = penInPlot(p);
  const PlotPoint centre = relative ? PlotPoint{pen.x + v[0], pen.y + v[1]} : PlotPoint{v[0], v[1]};
  drawArcAbout(p, centre, v[2], p.state.penDown);
  // Copied after the arc call, so that it takes the pen position that call leaves behind.
  p.state.carriageReturn = p.state.pen;
}

// When relative, both points are offsets from the pen, the second not from the first: with the pen
// at 100,50, RT10,5,20,0 passes through 110,55 and ends at 120,50.
void threePointArc(Hpgl2Pass& p, bool relative) {
  double v[4];
  if (readNumbers(p, v, 4) < 4) return;
  const PlotPoint pen = penInPlot(p);
  const PlotPoint base = relative ? pen : PlotPoint{0, 0};
  drawArcThrough(p, {base.x + v[0], base.y + v[1]}, {base.x + v[2], base.y + v[3]},
                 p.state.penDown);
  p.state.carriageReturn = p.state.pen;
}

// The four corners of the rectangle from the pen to a plot point, on the sheet, closed.
void rectangleCorners(const Hpgl2Pass& p, PlotPoint from, PlotPoint to, PlotPoint* corners) {
  corners[0] = onSheet(p, from);
  corners[1] = onSheet(p, {to.x, from.y});
  corners[2] = onSheet(p, to);
  corners[3] = onSheet(p, {from.x, to.y});
  corners[4] = corners[0];
}

// Unlike the arcs, this leaves state.pen alone: the next instruction starts from the same corner.
void rectangle(Hpgl2Pass& p, bool relative, bool filled) {
  double v[2];
  if (readNumbers(p, v, 2) < 2) return;
  const PlotPoint from = penInPlot(p);
  const PlotPoint to = relative ? PlotPoint{from.x + v[0], from.y + v[1]} : PlotPoint{v[0], v[1]};
  PlotPoint corners[5];
  rectangleCorners(p, from, to, corners);
  Hpgl2State& s = p.state;
  // Tested before penDraws, so polygon mode records the figure even while no pen draws.
  if (s.polygon.collecting) {
    addClosedFigure(s.polygon, corners, 5);
    return;
  }
  if (!penDraws(s)) return;
  if (filled && !fillIsSolid(s)) {
    writeFilledOutline(p, corners, 5);
    return;
  }
  if (filled && s.frame.windowed) {
    // On the sheet the rectangle is a box: the window cuts it to the box they share.
    const ClipBox& window = s.frame.window;
    PlotBox box;
    widenBox(box, corners[0]);
    widenBox(box, corners[2]);
    if (!boxesMeet(window, box)) return;
    if (!boxWithin(box, window)) {
      // Corners 0 and 2 become the lowest and highest corner, whichever way the rectangle was
      // given. A box of 0 to 100 by 0 to 50 in a window of 20 to 80 by 10 to 200 leaves 20,10 to
      // 80,50.
      corners[0] = {std::fmax(box.minX, window.minX), std::fmax(box.minY, window.minY)};
      corners[2] = {std::fmin(box.maxX, window.maxX), std::fmin(box.maxY, window.maxY)};
      corners[1] = {corners[2].x, corners[0].y};
      corners[3] = {corners[0].x, corners[2].y};
      corners[4] = corners[0];
    }
  }
  // Measured after the cut, on the corners to be written. Without width or height there is no area
  // for a rectangle command, so the figure goes out as an outline.
  const bool flat = corners[0].x == corners[2].x || corners[0].y == corners[2].y;
  if (!filled || flat) {
    if (filled) {
      writeFilledOutline(p, corners, 4);
    } else {
      writeOutlineWires(p, corners, 5);
    }
    return;
  }
  endOpenWire(p);
  writeRectangle(p.script, sheetPoint(corners[0]), sheetPoint(corners[2]));
  // Two opposite corners are enough for the extents, the sides being parallel to the sheet's axes.
  widenTo(p, corners[0]);
  widenTo(p, corners[2]);
}

void wedge(Hpgl2Pass& p, bool filled) {
  double v[3];
  if (readNumbers(p, v, 3) < 3) return;
  const double radius = v[0];
  const double start = v[1] * std::numbers::pi / 180;
  const PlotPoint centre = penInPlot(p);
  // More than a full turn is held to one: 400 becomes 360, -500 becomes -360.
  const double sweep = std::fmax(-360, std::fmin(360, v[2]));
  if (!std::isfinite(radius) || !std::isfinite(start) || !std::isfinite(sweep)) return;
  // A negative radius puts the start on the opposite side of the centre: -10 at 0 degrees starts
  // 10 to the left.
  const PlotPoint arcStart{centre.x + radius * std::cos(start),
                           centre.y + radius * std::sin(start)};
  const ArcShape arc = arcAbout(arcStart, centre, sweep);
  std::vector<PlotPoint>& points = p.state.figure;
  // Room for the arc's kMaxChords + 1 points and the pen position before and after them, which
  // makes the two straight sides.
  points.resize(kMaxChords + 3);
  points[0] = p.state.pen;
  size_t count = 1 + flattenArc(p, arc, points.data() + 1, kMaxChords + 1);
  points[count++] = p.state.pen;
  Hpgl2State& s = p.state;
  if (s.polygon.collecting) {
    addClosedFigure(s.polygon, points.data(), count);
  } else if (filled) {
    writeFilledOutline(p, points.data(), count);
  } else {
    writeOutlineWires(p, points.data(), count);
  }
}

// Closes what polygon mode left open before the buffer is filled or edged.
void finishPolygon(Hpgl2State& s) {
  if (!s.polygon.collecting) return;
  ++s.counts.unbalancedPolygons;
  closeSubpolygon(s.polygon, s.penDown);
  s.polygon.collecting = false;
}

}  // namespace

void hpgl2AA(Hpgl2Pass& p) { arcInstruction(p, false); }
void hpgl2AR(Hpgl2Pass& p) { arcInstruction(p, true); }
void hpgl2AT(Hpgl2Pass& p) { threePointArc(p, false); }
void hpgl2RT(Hpgl2Pass& p) { threePointArc(p, true); }

void hpgl2CI(Hpgl2Pass& p) {
  double radius;
  // A chord angle behind the radius is not read here; nextInstruction skips it.
  if (!p.reader.nextNumber(radius)) return;
  drawCircle(p, radius);
}

void hpgl2RA(Hpgl2Pass& p) { rectangle(p, false, true); }
void hpgl2RR(Hpgl2Pass& p) { rectangle(p, true, true); }
void hpgl2EA(Hpgl2Pass& p) { rectangle(p, false, false); }
void hpgl2ER(Hpgl2Pass& p) { rectangle(p, true, false); }
void hpgl2WG(Hpgl2Pass& p) { wedge(p, true); }
void hpgl2EW(Hpgl2Pass& p) { wedge(p, false); }

// PM alone counts as PM0, which starts a new buffer at the pen, even when one is being collected.
// PM2 closes the subpolygon and ends the mode; other values close it and go on collecting.
void hpgl2PM(Hpgl2Pass& p) {
  Hpgl2State& s = p.state;
  double mode = 0;
  p.reader.nextNumber(mode);
  if (mode == 0) {
    if (s.polygon.collecting) ++s.counts.unbalancedPolygons;
    endOpenWire(p);
    startPolygon(s.polygon, s.pen);
    return;
  }
  if (!s.polygon.collecting) {
    ++s.counts.unbalancedPolygons;
    return;
  }
  closeSubpolygon(s.polygon, s.penDown);
  if (mode == 2) s.polygon.collecting = false;
}

void hpgl2FP(Hpgl2Pass& p) {
  Hpgl2State& s = p.state;
  double method = 0;
  p.reader.nextNumber(method);
  const FillRule rule = method == 1 ? FillRule::NonZero : FillRule::EvenOdd;
  // Comes before fillRepeated, since closing a subpolygon can change the buffer that the last fill
  // is compared with.
  finishPolygon(s);
  if (!penDraws(s) || fillRepeated(s, rule)) return;
  const PolygonBuffer& b = s.polygon;
  Rings& rings = s.fillRings;
  clearRings(rings);
  for (size_t i = 0; i < b.starts.size(); ++i) {
    const size_t distinct = distinctPoints(b, i);
    if (distinct < 2) continue;
    if (distinct == 2) {
      // A subpolygon of two points has no area: the plotter's pen still draws its line.
      std::vector<PlotPoint>& points = s.outline;
      points.clear();
      for (size_t v = subpolygonBegin(b, i); v < subpolygonEnd(b, i); ++v) {
        points.push_back(b.vertices[v].point);
      }
      writeFilledOutline(p, points.data(), points.size());
      continue;
    }
    // Subpolygons with an area are gathered and filled together, so that the rule works across
    // them: under EvenOdd a square inside a square is a hole.
    startRing(rings);
    for (size_t v = subpolygonBegin(b, i); v < subpolygonEnd(b, i); ++v) {
      rings.points.push_back(b.vertices[v].point);
    }
  }
  if (!rings.points.empty()) drawFill(p, rule);
}

void hpgl2EP(Hpgl2Pass& p) {
  Hpgl2State& s = p.state;
  finishPolygon(s);
  const PolygonBuffer& b = s.polygon;
  std::vector<PlotPoint>& run = s.outline;
  for (size_t i = 0; i < b.starts.size(); ++i) {
    run.clear();
    for (size_t v = subpolygonBegin(b, i); v < subpolygonEnd(b, i); ++v) {
      // Edges reached with the pen up are part of the outline but are not drawn.
      if (!b.vertices[v].drawn) {
        // An undrawn vertex ends the run and starts the next: with A, B, C, D, E and only D
        // reached pen up, the wires are A-B-C and D-E. If the first vertex is undrawn, the run
        // passed here is empty.
        writeOutlineWires(p, run.data(), run.size());
        run.clear();
      }
      run.push_back(b.vertices[v].point);
    }
    writeOutlineWires(p, run.data(), run.size());
  }
  releaseLargeRoom(s);
}

}  // namespace pentrace
