// Writing plotter-unit points to the script: each coordinate times its factor, the product
// rounded to a single once. The plotter values come in as doubles so that a point formed by
// one formula from singles, such as cx + 2·dy, is rounded only once, together with its factor.
#pragma once

#include <string_view>

#include "control/run.h"
#include "script/number_forms.h"

namespace pentrace {

inline float scaledX(const Run& run, double x) {
  return static_cast<float>(x * static_cast<double>(run.state.xFactor));
}
inline float scaledY(const Run& run, double y) {
  return static_cast<float>(y * static_cast<double>(run.state.yFactor));
}

// One point in a picture with two numeric fields, with no line end of its own.
inline void writeScaledPoint(Run& run, std::string_view picture, double x, double y) {
  ScriptWriter& script = run.script;
  script.requireOpen();
  appendPicture(script.buffer(), picture, {scaledX(run, x), scaledY(run, y)});
  script.flushIfFull();
}

// The same for a picture parsed once.
inline void writeScaledPoint(Run& run, const Picture& picture, double x, double y) {
  ScriptWriter& script = run.script;
  script.requireOpen();
  appendPicture(script.buffer(), picture, {scaledX(run, x), scaledY(run, y)});
  script.flushIfFull();
}

inline constexpr Picture kPointPicture("(####.###### ####.######)");

}  // namespace pentrace
