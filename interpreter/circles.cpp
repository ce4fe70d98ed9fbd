// CI: a full circle about the previous point, given by its centre and its point at angle 0.
#include "arcs/script_points.h"
#include "interpreter/chord_angle.h"
#include "interpreter/handlers.h"
#include "reader/readers.h"

namespace pentrace {
namespace {

constexpr Picture kCircleCentre("CiRcLe (####.###### ####.######)");
constexpr Picture kCirclePoint("(####.###### ####.######);");

}  // namespace

void handleCI(Run& run) {
  PlotState& plot = run.plot;
  const float r = readNumber(run);
  // The previous point stays the centre, so circles without a move between them are concentric.
  const float cx = plot.prevX;
  const float cy = plot.prevY;
  plot.curX = static_cast<float>(static_cast<double>(cx) + r);
  plot.curY = cy;
  writeScaledPoint(run, kCircleCentre, cx, cy);
  writeScaledPoint(run, kCirclePoint, plot.curX, plot.curY);
  run.script.lineEnd();
  skipChordAngle(run);
}

}  // namespace pentrace
