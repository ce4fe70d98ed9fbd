// Arcs about an absolute centre, as EAGLE circle, arc and wire commands.
#pragma once

#include <cstdint>

#include "control/run.h"

namespace pentrace {

// Start point (sx, sy), centre (cx, cy), sweep s in degrees, counter-clockwise positive.
void emitAbsoluteArc(Run& run, float sx, float sy, float cx, float cy, float s);
// Quadrant 1 to 4 of the start offset (u, v) from the centre, negated for a sweep s above 0.
int16_t quadrantCode(float u, float v, float s);
// The sweeps without a fixed formula, by the start angle and the end angle.
void emitArcByAngle(Run& run, float cx, float cy, float u, float v, float s, int16_t quadrantCode);
void writeAngleArc(Run& run, float e, int16_t quadrantCode, float r, float cx, float cy, float u,
                   float v);

}  // namespace pentrace
