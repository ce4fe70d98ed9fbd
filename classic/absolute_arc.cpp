// Arcs about an absolute centre: the full turn as a circle, the half turns and the quarter
// turns from an axis or a diagonal by fixed formulas, everything else by its angles.
#include <cstdint>
#include <string_view>

#include "classic/arcs.h"

namespace pentrace {
namespace {

// Where the start point lies seen from the centre, for the fixed quarter-turn formulas.
enum class StartPosition { None, Below, Above, Left, Right, BelowRight, AboveLeft, Rising };

// dx, dy: from the start point to the centre. The rising diagonal comes first, so a start on
// the centre falls in it.
StartPosition classify(float dx, float dy) {
  if (dx == dy) return StartPosition::Rising;
  if (dx == 0) return dy > 0 ? StartPosition::Below : StartPosition::Above;
  if (dy == 0) return dx > 0 ? StartPosition::Left : StartPosition::Right;
  if (dx == -dy) return dx < 0 ? StartPosition::BelowRight : StartPosition::AboveLeft;
  return StartPosition::None;
}

struct Point {
  double x;
  double y;
};

struct QuarterTurn {
  QuarterTurnStart start;  // chooses the spelling of the command
  Point third;
};

// The start as the script spells it and the third point; in the axis cases that point lies at
// twice the radius on the ray through the arc's end.
QuarterTurn quarterTurn(StartPosition position, bool counterClockwise, float sx, float sy, float cx,
                        float cy, float dx, float dy) {
  const double sxd = sx, syd = sy, cxd = cx, cyd = cy, dxd = dx, dyd = dy;
  const bool ccw = counterClockwise;
  switch (position) {
    case StartPosition::Below:
      return ccw ? QuarterTurn{QuarterTurnStart::Below, {cxd + 2 * dyd, cyd}}
                 : QuarterTurn{QuarterTurnStart::Below, {cxd - 2 * dyd, cyd}};
    case StartPosition::Above:
      return ccw ? QuarterTurn{QuarterTurnStart::Above, {cxd + 2 * dyd, cyd}}
                 : QuarterTurn{QuarterTurnStart::Above, {cxd - 2 * dyd, cyd}};
    case StartPosition::Left:
      return ccw ? QuarterTurn{QuarterTurnStart::Left, {cxd, cyd - 2 * dxd}}
                 : QuarterTurn{QuarterTurnStart::Left, {cxd, cyd + 2 * dxd}};
    case StartPosition::Right:
      return ccw ? QuarterTurn{QuarterTurnStart::Right, {cxd, cyd - 2 * dxd}}
                 : QuarterTurn{QuarterTurnStart::Right, {cxd, cyd + 2 * dxd}};
    case StartPosition::BelowRight:
      return ccw ? QuarterTurn{QuarterTurnStart::BelowRight, {cxd - dxd, cyd + dyd}}
                 : QuarterTurn{QuarterTurnStart::BelowRight, {cxd + dxd, cyd - dyd}};
    case StartPosition::AboveLeft:
      return ccw ? QuarterTurn{QuarterTurnStart::AboveLeft, {cxd - dxd, cyd + dyd}}
                 : QuarterTurn{QuarterTurnStart::AboveLeft, {sxd + 2 * dxd, syd}};
    case StartPosition::Rising:
    case StartPosition::None:  // never asked for: without a position the arc goes by its angles
      break;
  }
  return ccw ? QuarterTurn{QuarterTurnStart::Diagonal, {cxd + dxd, syd}}
             : QuarterTurn{QuarterTurnStart::Diagonal, {sxd, syd + 2 * dyd}};
}

PlotPoint fullTurn(EagleScript& script, float sx, float sy, float cx, float cy) {
  writeFullTurn(script, cx, cy, sx, sy);
  return {sx, sy};
}

PlotPoint halfTurn(EagleScript& script, bool counterClockwise, float sx, float sy, float cx,
                   float cy, float dx, float dy) {
  const Point opposite{static_cast<double>(cx) + dx, static_cast<double>(cy) + dy};
  writeHalfTurn(script, counterClockwise, sx, sy, opposite.x, opposite.y);
  return {static_cast<float>(opposite.x), static_cast<float>(opposite.y)};
}

PlotPoint quarterTurnArc(EagleScript& script, StartPosition position, bool counterClockwise,
                         float sx, float sy, float cx, float cy, float dx, float dy) {
  const QuarterTurn turn = quarterTurn(position, counterClockwise, sx, sy, cx, cy, dx, dy);
  const Point opposite = position == StartPosition::BelowRight
                             ? Point{static_cast<double>(cx) + dx, static_cast<double>(cy) + dy}
                             : Point{static_cast<double>(sx) + 2 * static_cast<double>(dx),
                                     static_cast<double>(sy) + 2 * static_cast<double>(dy)};
  writeQuarterTurn(script, turn.start, counterClockwise, sx, sy, opposite.x, opposite.y,
                   turn.third.x, turn.third.y);
  return {static_cast<float>(turn.third.x), static_cast<float>(turn.third.y)};
}

}  // namespace

int16_t quadrantCode(float u, float v, float s) {
  int16_t code = 0;
  // Later matches replace earlier ones: a start on an axis takes the higher quadrant.
  if (u >= 0 && v >= 0) code = 1;
  if (u <= 0 && v >= 0) code = 2;
  if (u <= 0 && v <= 0) code = 3;
  if (u >= 0 && v <= 0) code = 4;
  return s > 0 ? static_cast<int16_t>(-code) : code;
}

PlotPoint emitAbsoluteArc(EagleScript& script, float sx, float sy, float cx, float cy, float s) {
  if (s == 360) return fullTurn(script, sx, sy, cx, cy);
  const float dx = static_cast<float>(static_cast<double>(cx) - sx);
  const float dy = static_cast<float>(static_cast<double>(cy) - sy);
  const StartPosition position = classify(dx, dy);
  const float u = static_cast<float>(static_cast<double>(sx) - cx);
  const float v = static_cast<float>(static_cast<double>(sy) - cy);
  const int16_t code = quadrantCode(u, v, s);
  if (s == 180 || s == -180) return halfTurn(script, s == 180, sx, sy, cx, cy, dx, dy);
  if ((s == 90 || s == -90) && position != StartPosition::None) {
    return quarterTurnArc(script, position, s == 90, sx, sy, cx, cy, dx, dy);
  }
  return emitArcByAngle(script, sx, sy, cx, cy, u, v, s, code);
}

}  // namespace pentrace
