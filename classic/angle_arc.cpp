// Arcs by their angles: the start angle from an arc tangent corrected by quadrant, the end
// angle as start plus sweep, the end point by sine and cosine. Every named value is kept as a
// single and each formula is worked in double and rounded once, so that the digits in the
// script never depend on how the compiler chose to keep intermediate results.
#include <cmath>

#include "classic/arcs.h"

namespace pentrace {
namespace {

constexpr float kDegreesPerRadian = 57.2958f;
constexpr float kPi = 3.141593f;

float single(double value) { return static_cast<float>(value); }

// The arc tangent in degrees, from the ratio of the offsets that the quadrant names.
float arcTangentDegrees(double ratio) { return single(std::atan(ratio) * kDegreesPerRadian); }

float startAngle(float u, float v, int16_t quadrantCode) {
  // On an axis the angle is exact, and no ratio with a zero is ever formed.
  if (u == 0 && v > 0) return 90;
  if (u < 0 && v == 0) return 180;
  if (u == 0 && v < 0) return 270;
  if (u > 0 && v == 0) return 360;
  if (u == 0 && v == 0) return 360;  // the centre itself: the radius is 0, any angle will do
  const double ud = u, vd = v;
  switch (quadrantCode) {
    case -1:
      return single(90 - static_cast<double>(arcTangentDegrees(ud / vd)));
    case -2:
      return single(static_cast<double>(arcTangentDegrees(vd / ud)) + 180);
    case -3:
      return single(270 - static_cast<double>(arcTangentDegrees(ud / vd)));
    case -4:
    case 1:
      return single(static_cast<double>(arcTangentDegrees(vd / ud)) + 360);
    case 2:
      return single(90 - static_cast<double>(arcTangentDegrees(ud / vd)));
    case 3:
      return single(static_cast<double>(arcTangentDegrees(vd / ud)) + 180);
    default:  // 4
      return single(270 - static_cast<double>(arcTangentDegrees(ud / vd)));
  }
}

// Start plus sweep, brought back by one turn at most, and only for some quadrants.
float endAngle(float a, float s, int16_t quadrantCode) {
  float e = single(static_cast<double>(s) + a);
  if ((quadrantCode == -2 || quadrantCode == -4) && e > 360) {
    e = single(static_cast<double>(e) - 360);
  } else if ((quadrantCode == 2 || quadrantCode == 3) && e < 0) {
    e = single(static_cast<double>(e) + 360);
  }
  return e;
}

}  // namespace

PlotPoint emitArcByAngle(EagleScript& script, float sx, float sy, float cx, float cy, float u,
                         float v, float s, int16_t quadrantCode) {
  const double ud = u, vd = v;
  const float r = single(std::sqrt(ud * ud + vd * vd));
  const float a = startAngle(u, v, quadrantCode);
  const float e = endAngle(a, s, quadrantCode);
  return writeAngleArc(script, sx, sy, e, quadrantCode, r, cx, cy, u, v);
}

PlotPoint writeAngleArc(EagleScript& script, float sx, float sy, float e, int16_t quadrantCode,
                        float r, float cx, float cy, float u, float v) {
  const double radians = static_cast<double>(e) * kPi / 180;
  const float x3 = single(cx + static_cast<double>(r) * std::cos(radians));
  const float y3 = single(cy + static_cast<double>(r) * std::sin(radians));
  const double sxd = sx, syd = sy;
  writeArcByAngle(script, quadrantCode < 0, sxd, syd, sxd - 2 * static_cast<double>(u),
                  syd - 2 * static_cast<double>(v), x3, y3);
  return {x3, y3};
}

}  // namespace pentrace
