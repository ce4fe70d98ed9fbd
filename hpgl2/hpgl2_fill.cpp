// FT and AC: how filled areas are drawn; and the drawing of a filled area, solid as simple
// polygons, hatched as wires, every fill within the bound on what fills may write.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/kept_room.h"
#include "hpgl2/hpgl2_drawing.h"
#include "hpgl2/hpgl2_handlers.h"

namespace pentrace {
namespace {

// Fills write at most this many corners and line ends per point the plot gave its filled
// figures, and this many besides: a plot that fills one buffer again and again with new
// settings cannot make the script grow without bound.
constexpr uint64_t kFillPointsPerPoint = 16;
constexpr uint64_t kFillPointsBesides = uint64_t{1} << 20;
// A hatch that would take more lines than this in one direction is drawn solid.
constexpr size_t kMaxHatchLines = 20000;
// Shading from this level on is drawn solid: a hatch would lie closer than 1.33 pen widths.
constexpr double kSolidShading = 75;
constexpr double kShadingDegrees = 45;

enum class FillLook { Solid, Hatch, CrossHatch, Nothing };

struct Look {
  FillLook kind = FillLook::Solid;
  double spacing = 0;  // sheet plotter units
  double degrees = 0;  // in plot coordinates
};

double penWidth(const Hpgl2State& s) {
  const double width = s.widths[static_cast<size_t>(s.penNumber)];
  return width > 0 ? width : kDefaultPenWidth;
}

Look lookOf(const Hpgl2State& s) {
  const FillSettings& f = s.fill;
  if (f.type == 3 || f.type == 4) {
    const size_t i = f.type == 3 ? 0 : 1;
    const PlotFrame& frame = s.frame;
    // The default spacing: 1 % of the diagonal from P1 to P2.
    const double spacing =
        f.spacing[i] > 0 ? f.spacing[i]
                         : 0.01 * std::hypot(frame.p2.x - frame.p1.x, frame.p2.y - frame.p1.y);
    return {f.type == 3 ? FillLook::Hatch : FillLook::CrossHatch, spacing, f.angle[i]};
  }
  if (f.type == 10) {
    if (!(f.shading > 0)) return {FillLook::Nothing};
    if (f.shading >= kSolidShading) return {};
    // Lines of the pen's width as far apart as leaves the share of ink the level asks for.
    return {FillLook::Hatch, penWidth(s) * 100 / f.shading, kShadingDegrees};
  }
  return {};
}

// The angle on the sheet of a direction in plot coordinates.
double sheetAngle(const Hpgl2State& s, double degrees) {
  const double a = degrees * std::numbers::pi / 180;
  const PlotPoint d = mapVector(s.frame.toSheet, {std::cos(a), std::sin(a)});
  return std::atan2(d.y, d.x);
}

bool sameFill(const FillMark& a, const FillMark& b) {
  const FillSettings& f = a.settings;
  const FillSettings& g = b.settings;
  return a.buffer == b.buffer && a.pen == b.pen && a.rule == b.rule && f.type == g.type &&
         f.spacing[0] == g.spacing[0] && f.spacing[1] == g.spacing[1] && f.angle[0] == g.angle[0] &&
         f.angle[1] == g.angle[1] && f.shading == g.shading && f.anchored == g.anchored &&
         f.anchor.x == g.anchor.x && f.anchor.y == g.anchor.y && a.windowed == b.windowed &&
         (!a.windowed || (a.window.minX == b.window.minX && a.window.minY == b.window.minY &&
                          a.window.maxX == b.window.maxX && a.window.maxY == b.window.maxY));
}

// Whether the fill may write that many points more; counted as left out when not.
bool withinBound(Hpgl2State& s, uint64_t points) {
  const uint64_t taken = s.polygon.pointsTaken + s.fillPointsTaken;
  const int64_t room = static_cast<int64_t>(kFillPointsPerPoint * taken + kFillPointsBesides) -
                       static_cast<int64_t>(s.fillPointsWritten + points);
  s.room.fills = std::min(s.room.fills, room);
  if (room < 0) {
    s.room.met = true;
    ++s.counts.fillsLeftOut;
    return false;
  }
  s.fillPointsWritten += points;
  return true;
}

}  // namespace

bool roomFor(const BoundRoom& room, int64_t chordsMore, int64_t writtenMore, int64_t takenMore) {
  const int64_t perPoint = static_cast<int64_t>(kFillPointsPerPoint);
  return !room.met && chordsMore <= room.chords && writtenMore - perPoint * takenMore <= room.fills;
}

namespace {

void writePieces(Hpgl2Pass& p) {
  Hpgl2State& s = p.state;
  const Rings& pieces = s.fillArea.pieces;
  if (pieces.points.empty() || !withinBound(s, pieces.points.size())) return;
  endOpenWire(p);
  std::vector<SheetPoint>& corners = s.corners;
  for (size_t i = 0; i < ringCount(pieces); ++i) {
    corners.clear();
    // Corners that the script's digits would write alike are one; a piece left with fewer
    // than three, or with no area, is too small to be seen.
    ScriptPoint first{0, 0};
    ScriptPoint last{0, 0};
    double area = 0;
    for (size_t v = ringBegin(pieces, i); v < ringEnd(pieces, i); ++v) {
      const PlotPoint point = pieces.points[v];
      const ScriptPoint written = scaledPoint(p.script, point.x, point.y);
      if (!corners.empty() && written.x == last.x && written.y == last.y) continue;
      if (corners.empty()) {
        first = written;
      } else {
        area +=
            (static_cast<double>(last.x) - first.x) * (static_cast<double>(written.y) - first.y) -
            (static_cast<double>(last.y) - first.y) * (static_cast<double>(written.x) - first.x);
      }
      corners.push_back(sheetPoint(point));
      last = written;
    }
    if (corners.size() > 1 && last.x == first.x && last.y == first.y) corners.pop_back();
    if (corners.size() < 3 || area == 0) continue;
    for (const SheetPoint& corner : corners) widenTo(p, {corner.x, corner.y});
    writePolygon(p.script, corners.data(), corners.size());
  }
}

// The lines of the hatch; false when it would take too many and is drawn solid instead.
bool writeHatch(Hpgl2Pass& p, const Look& look) {
  Hpgl2State& s = p.state;
  const PlotPoint anchor = s.fill.anchored ? s.fill.anchor : mapPoint(s.frame.unitsToSheet, {0, 0});
  std::vector<HatchLine>& lines = s.hatchLines;
  lines.clear();
  const int directions = look.kind == FillLook::CrossHatch ? 2 : 1;
  for (int d = 0; d < directions; ++d) {
    const Hatch hatch{look.spacing, sheetAngle(s, look.degrees + 90 * d), anchor};
    if (!hatchArea(s.fillArea, hatch, kMaxHatchLines, lines)) return false;
  }
  if (lines.empty() || !withinBound(s, 2 * lines.size())) return true;
  endOpenWire(p);
  for (const HatchLine& line : lines) {
    openWire(p.script, sheetPoint(line.from));
    addWirePoint(p.script, sheetPoint(line.to));
    endWire(p.script);
    p.script.writer.flushIfFull();
    widenTo(p, line.from);
    widenTo(p, line.to);
  }
  return true;
}

}  // namespace

bool fillIsSolid(const Hpgl2State& s) { return lookOf(s).kind == FillLook::Solid; }

void releaseLargeRoom(Hpgl2State& s) {
  keepRoomSmall(s.figure);
  keepRoomSmall(s.outline);
  keepRoomSmall(s.corners);
  keepRoomSmall(s.fillRings.points);
  keepRoomSmall(s.fillRings.starts);
  keepRoomSmall(s.fillArea.pieces.points);
  keepRoomSmall(s.fillArea.pieces.starts);
  keepRoomSmall(s.hatchLines);
}

void drawFill(Hpgl2Pass& p, FillRule rule) {
  Hpgl2State& s = p.state;
  const Look look = lookOf(s);
  if (look.kind != FillLook::Nothing) {
    computeFillArea(s.fillRings, rule, s.frame.windowed ? &s.frame.window : nullptr, s.fillArea,
                    p.reader.fastPaths());
    s.counts.fillsLeftOut += s.fillArea.piecesLeftOut;
    if (look.kind == FillLook::Solid || !writeHatch(p, look)) writePieces(p);
  }
  releaseLargeRoom(s);
}

bool fillRepeated(Hpgl2State& s, FillRule rule) {
  const FillMark mark{s.polygon.changes, s.penNumber,   rule, s.fill,
                      s.frame.windowed,  s.frame.window};
  if (sameFill(mark, s.lastFill)) return true;
  s.lastFill = mark;
  return false;
}

void hpgl2FT(Hpgl2Pass& p) {
  Hpgl2State& s = p.state;
  double v[3];
  const int count = readNumbers(p, v, 3);
  FillSettings& f = s.fill;
  if (count == 0) {
    // The defaults again; the anchor corner is AC's.
    const FillSettings defaults;
    f.type = defaults.type;
    for (int i = 0; i < 2; ++i) {
      f.spacing[i] = defaults.spacing[i];
      f.angle[i] = defaults.angle[i];
    }
    f.shading = defaults.shading;
    return;
  }
  if (!std::isfinite(v[0])) return;
  const int type = std::fabs(v[0]) < 1000 ? static_cast<int>(v[0]) : 0;
  f.type = type;
  if (type == 3 || type == 4) {
    const size_t i = type == 3 ? 0 : 1;
    if (count >= 2 && std::isfinite(v[1])) {
      // In current units, along the X axis: user units while scaled.
      const PlotPoint unit = mapVector(s.frame.toSheet, {1, 0});
      f.spacing[i] = std::fabs(v[1]) * std::hypot(unit.x, unit.y);
    }
    if (count >= 3 && std::isfinite(v[2])) f.angle[i] = std::fmod(v[2], 360);
  } else if (type == 10) {
    if (count >= 2 && std::isfinite(v[1])) f.shading = std::fmax(0, std::fmin(100, v[1]));
  } else if (type != 1 && type != 2) {
    ++s.counts.fillTypesDrawnSolid;
  }
}

void hpgl2AC(Hpgl2Pass& p) {
  Hpgl2State& s = p.state;
  double v[2];
  if (readNumbers(p, v, 2) < 2 || !std::isfinite(v[0]) || !std::isfinite(v[1])) {
    s.fill.anchored = false;
    return;
  }
  s.fill.anchored = true;
  s.fill.anchor = onSheet(p, {v[0], v[1]});
}

}  // namespace pentrace
