// The command forms of the classic conversion: its wires point by point, labels, text sizes,
// widths, ticks and the spellings of its arcs, each written through the script's writer
// exactly as the converter has always written it: where its line ends and where the buffer
// may be flushed. The forms both modes write are in script/eagle_script.h.
#pragma once

#include <cstdint>
#include <string_view>

#include "script/eagle_script.h"

namespace pentrace {

// The Y factor taken from the X factor, the plotter's X resolution serving both axes.
void takeYFactorFromX(EagleScript& script, double aspectRatio);

// Wires. An opening leaves its line open; the first point of a pen-down wire follows on it,
// each later point gets a line of its own.
void openRelativeWire(EagleScript& script);
void openPenDownWire(EagleScript& script);
// Inline: they are the step of every pen-down move.
inline void writeFirstWirePoint(EagleScript& script, double x, double y);
inline void writeRelativeWirePoint(EagleScript& script, double x, double y);
inline void writeAbsoluteWirePoint(EagleScript& script, double x, double y);
// A wire point and its line end written by its picture; while the drawing is placed, moved or
// measured (the first point after a wire's opening as its start).
void writeWirePointByPicture(EagleScript& script, const Picture& picture, ScriptPoint p);
// " ;" on a line of its own: ends whatever command is still open.
void endCommand(EagleScript& script);

// Texts: a label at a point (apostrophes doubled), written as it is read, in pieces of any
// length: memory stays bounded however long the label. A text left unfinished (the run ends
// inside its label) is taken back when this goes out of scope, so the script holds a label
// whole or not at all.
class TextInProgress {
 public:
  explicit TextInProgress(EagleScript& script);
  ~TextInProgress();
  TextInProgress(const TextInProgress&) = delete;
  TextInProgress& operator=(const TextInProgress&) = delete;

  void add(std::string_view piece);
  void finish(double x, double y);

 private:
  EagleScript& script_;
  uint64_t start_;
  bool finished_ = false;
};
// The text size of a relative height.
void writeTextSize(EagleScript& script, float height);

// Widths and ticks.
void writeScaledPenWidth(EagleScript& script);
// The width as the plot file gives it, already in its list form, without a factor.
void writeWidthAsRead(EagleScript& script, std::string_view shown);
// A wire of its own, left open like every wire.
void writeTick(EagleScript& script, double x1, double y1, double x2, double y2);

// Arcs. The arc forms leave a wire open for the moves that follow.
void writeFullTurn(EagleScript& script, double cx, double cy, double sx, double sy);
void writeHalfTurn(EagleScript& script, bool counterClockwise, double sx, double sy, double ox,
                   double oy);
// Where a quarter turn starts, seen from its centre: each start has its spelling of the arc.
enum class QuarterTurnStart { Below, Above, Left, Right, BelowRight, AboveLeft, Diagonal };
void writeQuarterTurn(EagleScript& script, QuarterTurnStart start, bool counterClockwise, double sx,
                      double sy, double ox, double oy, double tx, double ty);
void writeArcByAngle(EagleScript& script, bool counterClockwise, double sx, double sy, double ox,
                     double oy, double ex, double ey);

inline constexpr Picture kWirePoint("(####.###### ####.######)");
inline constexpr Picture kRelativeWirePoint(" (####.###### ####.######)");
inline constexpr Picture kAbsoluteWirePoint("   (####.###### ####.######)");

// A wire point's picture and the line end as one text with the places of its two fields,
// so that a whole point line is copied and its fields filled in by the writer.
struct PointLine {
  constexpr explicit PointLine(const Picture& picture)
      : xAt(picture.fields[0].begin), yAt(picture.fields[1].begin) {
    for (char c : picture.text) text[size++] = c;
    text[size++] = '\r';
    text[size++] = '\n';
  }
  char text[40] = {};
  size_t size = 0;
  size_t xAt;
  size_t yAt;
};

constexpr bool isPointPicture(const Picture& picture) {
  return picture.fieldCount == 2 && picture.coordinatesOnly && picture.text.size() <= 38 &&
         picture.fields[1].begin - picture.fields[0].begin == BlankPoint::kYAfterX;
}
static_assert(isPointPicture(kWirePoint) && isPointPicture(kRelativeWirePoint) &&
                  isPointPicture(kAbsoluteWirePoint),
              "each wire point is one line of two coordinate fields");

inline constexpr PointLine kWirePointLine(kWirePoint);
inline constexpr PointLine kRelativeWirePointLine(kRelativeWirePoint);
inline constexpr PointLine kAbsoluteWirePointLine(kAbsoluteWirePoint);

// A point of a wire and its line end: as a line whose fields the writer fills in where both
// coordinates surely fit them (the same text as the picture gives), by the picture otherwise.
inline void writeWirePoint(EagleScript& script, const Picture& picture, const PointLine& line,
                           double x, double y) {
  ScriptWriter& writer = script.writer;
  const ScriptPoint p = factoredPoint(script, x, y);
  if (script.pointsInPlace && writer.pointLine({line.text, line.size}, line.xAt, p.x, p.y))
      [[likely]]
    return;
  writeWirePointByPicture(script, picture, p);
}

// A point after a wire's first adds a wire to the tally.
inline void countWire(ScriptTally& tally) {
  if (tally.wireAwaitsFirstPoint) {
    tally.wireAwaitsFirstPoint = false;
  } else {
    ++tally.wires;
  }
}

inline void writeFirstWirePoint(EagleScript& script, double x, double y) {
  script.tally.wireAwaitsFirstPoint = false;
  writeWirePoint(script, kWirePoint, kWirePointLine, x, y);
}
inline void writeRelativeWirePoint(EagleScript& script, double x, double y) {
  countWire(script.tally);
  writeWirePoint(script, kRelativeWirePoint, kRelativeWirePointLine, x, y);
}
inline void writeAbsoluteWirePoint(EagleScript& script, double x, double y) {
  countWire(script.tally);
  writeWirePoint(script, kAbsoluteWirePoint, kAbsoluteWirePointLine, x, y);
}

}  // namespace pentrace
