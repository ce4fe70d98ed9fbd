// LB and what shapes a label: SI and SR (size), DI and DR (direction), LO (origin), CP (moves
// by characters and lines), DT (terminator), SM (symbol mode, read only). A label becomes one
// EAGLE text per line, turned to its direction, at the lower-left corner of its box.
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "hpgl2/hpgl2_drawing.h"
#include "hpgl2/hpgl2_handlers.h"
#include "hpgl2/label_layout.h"

namespace pentrace {
namespace {

constexpr double kUnitsPerCentimetre = 10 * kUnitsPerMillimetre;

struct LabelFrame {
  CharacterCell cell;
  PlotPoint along;  // unit vectors on the sheet: the direction of writing and across it
  PlotPoint across;
  double degrees;  // the direction as the text's angle
};

LabelFrame labelFrame(const Hpgl2State& s) {
  const LabelSettings& l = s.label;
  const PlotFrame& f = s.frame;
  const double spanX = std::fabs(f.p2.x - f.p1.x);
  const double spanY = std::fabs(f.p2.y - f.p1.y);
  LabelFrame lf;
  const double width =
      std::fabs(l.relativeSize ? l.width / 100 * spanX : l.width * kUnitsPerCentimetre);
  const double height =
      std::fabs(l.relativeSize ? l.height / 100 * spanY : l.height * kUnitsPerCentimetre);
  lf.cell = characterCell(width, height, l.extraSpace, l.extraLines);
  PlotPoint direction = l.relativeDirection ? PlotPoint{l.run / 100 * (f.p2.x - f.p1.x),
                                                        l.rise / 100 * (f.p2.y - f.p1.y)}
                                            : PlotPoint{l.run, l.rise};
  direction = mapVector(f.unitsToSheet, direction);
  double length = std::hypot(direction.x, direction.y);
  if (!(length > 0) || !std::isfinite(length)) {
    direction = mapVector(f.unitsToSheet, {1, 0});
    length = 1;
  }
  lf.along = {direction.x / length, direction.y / length};
  lf.across = {-lf.along.y, lf.along.x};
  lf.degrees = std::atan2(lf.along.y, lf.along.x) * 180 / std::numbers::pi;
  return lf;
}

PlotPoint offset(PlotPoint from, const LabelFrame& lf, double along, double across) {
  return {from.x + lf.along.x * along + lf.across.x * across,
          from.y + lf.along.y * along + lf.across.y * across};
}

// One line (or the part of a line between control characters) as a text at the pen; the pen
// moves on by its characters.
void writePiece(Hpgl2Pass& p, const LabelFrame& lf, const std::string& piece) {
  Hpgl2State& s = p.state;
  if (piece.empty()) return;
  const CharacterCell& cell = lf.cell;
  if (cell.height > 0 && piece.find_first_not_of(' ') != std::string::npos && penDraws(s)) {
    // Blanks take their cells but no text: EAGLE's blank is narrower than the plotter's, so
    // the text starts at its first character.
    const size_t first = piece.find_first_not_of(' ');
    const size_t last = piece.find_last_not_of(' ');
    const PlotPoint place = lineCornerOffset(s.label.origin, piece.size(), cell);
    const double lead = static_cast<double>(first) * cell.advance;
    const PlotPoint corner = offset(s.pen, lf, place.x + lead, place.y);
    const std::string_view shown = std::string_view(piece).substr(first, last - first + 1);
    const double length = lineLength(shown.size(), cell);
    const PlotPoint box[] = {corner, offset(corner, lf, length, 0),
                             offset(corner, lf, 0, cell.height),
                             offset(corner, lf, length, cell.height)};
    PlotBox bounds;
    for (const PlotPoint& point : box) widenBox(bounds, point);
    // A text cannot be cut: one wholly outside the window is left out, one across its edge
    // stays whole.
    if (!s.frame.windowed || boxesMeet(s.frame.window, bounds)) {
      endOpenWire(p);
      // A text has one size: narrow cells make it smaller, so that it ends where the line does.
      const double size = textSizeForLine(shown.size(), cell);
      if (size != s.writtenHeight) {
        writeTextHeight(p.script, size);
        s.writtenHeight = size;
      }
      writeTurnedText(p.script, shown, lf.degrees, sheetPoint(corner));
      for (const PlotPoint& point : box) widenTo(p, point);
    }
  }
  s.pen = offset(s.pen, lf, penAdvance(s.label.origin, piece.size(), cell), 0);
}

void lineFeed(Hpgl2State& s, const LabelFrame& lf, double lines) {
  const double down = -lines * lf.cell.lineAdvance;
  s.pen = offset(s.pen, lf, 0, down);
  s.carriageReturn = offset(s.carriageReturn, lf, 0, down);
}

}  // namespace

void hpgl2LB(Hpgl2Pass& p) {
  Hpgl2State& s = p.state;
  std::string& text = s.labelText;
  p.reader.readLabel(text);
  endOpenWire(p);
  const LabelFrame lf = labelFrame(s);
  std::string& piece = s.labelPiece;
  piece.clear();
  for (char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte >= ' ') {
      piece.push_back(c);
      continue;
    }
    writePiece(p, lf, piece);
    piece.clear();
    if (byte == '\r') {
      s.pen = s.carriageReturn;
    } else if (byte == '\n') {
      lineFeed(s, lf, 1);
    } else if (byte == '\b') {
      s.pen = offset(s.pen, lf, -lf.cell.advance, 0);
    }
  }
  writePiece(p, lf, piece);
}

void hpgl2DT(Hpgl2Pass& p) { p.reader.readTerminator(); }
void hpgl2SM(Hpgl2Pass& p) { p.reader.readSymbol(); }
void hpgl2CO(Hpgl2Pass& p) { p.reader.skipComment(); }

void hpgl2ES(Hpgl2Pass& p) {
  double v[2] = {0, 0};
  readNumbers(p, v, 2);
  LabelSettings& l = p.state.label;
  // Beyond a few cells either way extra space stops meaning anything for a label.
  l.extraSpace = std::isfinite(v[0]) ? std::fmax(-10, std::fmin(10, v[0])) : 0;
  l.extraLines = std::isfinite(v[1]) ? std::fmax(-10, std::fmin(10, v[1])) : 0;
}

namespace {

// SI and SR: a character cell's width and height, or the instruction's defaults.
void setLabelSize(Hpgl2Pass& p, bool relative, double width, double height) {
  double v[2];
  LabelSettings& l = p.state.label;
  l.relativeSize = relative;
  const bool given = readNumbers(p, v, 2) == 2;
  l.width = given ? v[0] : width;
  l.height = given ? v[1] : height;
}

}  // namespace

void hpgl2SI(Hpgl2Pass& p) { setLabelSize(p, false, 0.187, 0.269); }
void hpgl2SR(Hpgl2Pass& p) { setLabelSize(p, true, 0.75, 1.5); }

void hpgl2DI(Hpgl2Pass& p) {
  double v[2];
  LabelSettings& l = p.state.label;
  l.relativeDirection = false;
  const bool given = readNumbers(p, v, 2) == 2 && (v[0] != 0 || v[1] != 0);
  l.run = given ? v[0] : 1;
  l.rise = given ? v[1] : 0;
}

void hpgl2DR(Hpgl2Pass& p) {
  double v[2];
  LabelSettings& l = p.state.label;
  l.relativeDirection = true;
  const bool given = readNumbers(p, v, 2) == 2 && (v[0] != 0 || v[1] != 0);
  l.run = given ? v[0] : 1;
  l.rise = given ? v[1] : 0;
}

void hpgl2LO(Hpgl2Pass& p) {
  double origin = 1;
  p.reader.nextNumber(origin);
  p.state.label.origin =
      std::isfinite(origin) && std::fabs(origin) < 100 ? static_cast<int>(origin) : 1;
}

void hpgl2CP(Hpgl2Pass& p) {
  Hpgl2State& s = p.state;
  const LabelFrame lf = labelFrame(s);
  double v[2];
  if (readNumbers(p, v, 2) < 2) {
    s.pen = s.carriageReturn;
    lineFeed(s, lf, 1);
    return;
  }
  if (!std::isfinite(v[0]) || !std::isfinite(v[1])) return;
  s.pen = offset(s.pen, lf, v[0] * lf.cell.advance, v[1] * lf.cell.lineAdvance);
}

}  // namespace pentrace
