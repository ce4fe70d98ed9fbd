// Arcs about an absolute centre: the full turn as a circle, the half turns and the quarter
// turns from an axis or a diagonal by fixed formulas, everything else by its angles.
#include <cstdint>
#include <string_view>

#include "arcs/arcs.h"
#include "arcs/script_points.h"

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
  std::string_view command;
  Point third;
};

// The command text (its letter case differs from case to case) and the third point; in the
// axis cases that point lies at twice the radius on the ray through the arc's end.
QuarterTurn quarterTurn(StartPosition position, bool counterClockwise, float sx, float sy, float cx,
                        float cy, float dx, float dy) {
  const double sxd = sx, syd = sy, cxd = cx, cyd = cy, dxd = dx, dyd = dy;
  const bool ccw = counterClockwise;
  switch (position) {
    case StartPosition::Below:
      return ccw ? QuarterTurn{"aRc ccw ", {cxd + 2 * dyd, cyd}}
                 : QuarterTurn{"aRc cw ", {cxd - 2 * dyd, cyd}};
    case StartPosition::Above:
      return ccw ? QuarterTurn{"ARc ccw ", {cxd + 2 * dyd, cyd}}
                 : QuarterTurn{"ARc cw ", {cxd - 2 * dyd, cyd}};
    case StartPosition::Left:
      return ccw ? QuarterTurn{"arc Ccw ", {cxd, cyd - 2 * dxd}}
                 : QuarterTurn{"arc Cw ", {cxd, cyd + 2 * dxd}};
    case StartPosition::Right:
      return ccw ? QuarterTurn{"arc cCw ", {cxd, cyd - 2 * dxd}}
                 : QuarterTurn{"arc cW ", {cxd, cyd + 2 * dxd}};
    case StartPosition::BelowRight:
      return ccw ? QuarterTurn{"arC ccw ", {cxd - dxd, cyd + dyd}}
                 : QuarterTurn{"arC cw ", {cxd + dxd, cyd - dyd}};
    case StartPosition::AboveLeft:
      return ccw ? QuarterTurn{"arc ccW ", {cxd - dxd, cyd + dyd}}
                 : QuarterTurn{"arc cw ", {sxd + 2 * dxd, syd}};
    case StartPosition::Rising:
    case StartPosition::None:  // never asked for: without a position the arc goes by its angles
      break;
  }
  return ccw ? QuarterTurn{"aRC CCW ", {cxd + dxd, syd}}
             : QuarterTurn{"aRC CW ", {sxd, syd + 2 * dyd}};
}

void writePoint(Run& run, Point p) { writeScaledPoint(run, kPointPicture, p.x, p.y); }

void writeFullTurn(Run& run, float sx, float sy, float cx, float cy) {
  writeScaledPoint(run, "CirCle (####.###### ####.######)", cx, cy);
  run.script.lineEnd();
  writePoint(run, {sx, sy});
  run.script.lineEnd();
  run.plot.prevX = sx;
  run.plot.prevY = sy;
}

void writeHalfTurn(Run& run, bool counterClockwise, float sx, float sy, float cx, float cy,
                   float dx, float dy) {
  const Point opposite{static_cast<double>(cx) + dx, static_cast<double>(cy) + dy};
  ScriptWriter& script = run.script;
  script.write(counterClockwise ? "ARC CCW " : "ARC CW ");
  writePoint(run, {sx, sy});
  writePoint(run, opposite);
  writePoint(run, opposite);
  script.line(" ;");
  script.write("WIRE ");
  writePoint(run, opposite);  // the wire stays open for the moves that follow
  run.plot.prevX = static_cast<float>(opposite.x);
  run.plot.prevY = static_cast<float>(opposite.y);
}

void writeQuarterTurn(Run& run, StartPosition position, bool counterClockwise, float sx, float sy,
                      float cx, float cy, float dx, float dy) {
  const QuarterTurn turn = quarterTurn(position, counterClockwise, sx, sy, cx, cy, dx, dy);
  const Point opposite = position == StartPosition::BelowRight
                             ? Point{static_cast<double>(cx) + dx, static_cast<double>(cy) + dy}
                             : Point{static_cast<double>(sx) + 2 * static_cast<double>(dx),
                                     static_cast<double>(sy) + 2 * static_cast<double>(dy)};
  ScriptWriter& script = run.script;
  script.write(turn.command);
  writePoint(run, {sx, sy});
  writePoint(run, opposite);
  writePoint(run, turn.third);
  script.line(" ;");
  script.write("WIRE ");  // open, with no first point: the next move gives it
  run.plot.prevX = static_cast<float>(turn.third.x);
  run.plot.prevY = static_cast<float>(turn.third.y);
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

void emitAbsoluteArc(Run& run, float sx, float sy, float cx, float cy, float s) {
  if (s == 360) {
    writeFullTurn(run, sx, sy, cx, cy);
    return;
  }
  const float dx = static_cast<float>(static_cast<double>(cx) - sx);
  const float dy = static_cast<float>(static_cast<double>(cy) - sy);
  const StartPosition position = classify(dx, dy);
  const float u = static_cast<float>(static_cast<double>(sx) - cx);
  const float v = static_cast<float>(static_cast<double>(sy) - cy);
  const int16_t code = quadrantCode(u, v, s);
  if (s == 180 || s == -180) {
    writeHalfTurn(run, s == 180, sx, sy, cx, cy, dx, dy);
  } else if ((s == 90 || s == -90) && position != StartPosition::None) {
    writeQuarterTurn(run, position, s == 90, sx, sy, cx, cy, dx, dy);
  } else {
    emitArcByAngle(run, cx, cy, u, v, s, code);
  }
}

}  // namespace pentrace
