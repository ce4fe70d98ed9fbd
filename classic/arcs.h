// Arcs about an absolute centre, as EAGLE circle, arc and wire commands. Each returns the
// point the arc leaves for the next relative move: the new previous point.
#pragma once

#include <cstdint>

#include "classic/eagle_forms.h"

namespace pentrace {

struct PlotPoint {
  float x;
  float y;
};

// Start point (sx, sy), centre (cx, cy), sweep s in degrees, counter-clockwise positive.
PlotPoint emitAbsoluteArc(EagleScript& script, float sx, float sy, float cx, float cy, float s);
// Quadrant 1 to 4 of the start offset (u, v) from the centre, negated for a sweep s above 0.
int16_t quadrantCode(float u, float v, float s);
// The sweeps without a fixed formula, by the start angle and the end angle.
PlotPoint emitArcByAngle(EagleScript& script, float sx, float sy, float cx, float cy, float u,
                         float v, float s, int16_t quadrantCode);
PlotPoint writeAngleArc(EagleScript& script, float sx, float sy, float e, int16_t quadrantCode,
                        float r, float cx, float cy, float u, float v);

}  // namespace pentrace
