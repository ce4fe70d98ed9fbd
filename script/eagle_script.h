// The one place that speaks EAGLE: the script writer, the values that shape the script text,
// and one function for each command form the converter writes. Plotter values come in as
// doubles, so that a point formed by one formula from singles, such as cx + 2·dy, is rounded
// only once, together with its factor.
#pragma once

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/eagle_limits.h"
#include "base/single.h"
#include "script/drawn_extent.h"
#include "script/number_forms.h"
#include "script/script_writer.h"

namespace pentrace {

inline constexpr std::string_view kWireStyleCommand = "SET WIRE_STYLE 2;";  // EAGLE 3.5
inline constexpr std::string_view kWireBendCommand = "SET WIRE_BEND 2;";    // EAGLE 4.0
// The words of a layer's name, "LAYER 102 HP2", also shown on the console as a status line.
inline constexpr std::string_view kLayerWord = "LAYER ";
inline constexpr std::string_view kLayerNameWord = "HP";
// Pens 1 to 255 may each have a layer of their own; the rest count on from pen 1's.
inline constexpr int kPenLayerSlots = 256;

// What a script draws, counted as it is written. A wire is a line from one point to the next.
struct ScriptTally {
  long wires = 0;
  long arcs = 0;
  long circles = 0;
  long texts = 0;
  long polygons = 0;  // filled polygons and rectangles of the drawing modes
  long rectangles = 0;
  // Layer 0 and negative layers are layers too: no layer yet is lowest above highest.
  int lowestLayer = INT_MAX;
  int highestLayer = INT_MIN;
  bool wireAwaitsFirstPoint = false;  // a wire opened without a point: the next one starts it
  long overflowMarks = 0;  // numbers too wide for their fields: EAGLE stops the script there

  bool operator==(const ScriptTally&) const = default;
};

// A plotter point in millimetres: each coordinate times its factor, rounded to a single once.
struct ScriptPoint {
  float x;
  float y;
};

// What the script's forms carry from one instruction to the next: a part of the conversion's
// state (classic/conversion_state.h), compared and copied with it as a whole.
struct ScriptFormState {
  ScriptTally tally;  // of the script the writer holds; a new prologue starts it afresh
  Single xFactor;     // millimetres per plotter unit in X, scale included
  Single yFactor;     // the same in Y, aspect ratio included
  int16_t layerNumber = 0;
  // A pen's own layer (PENLAYER), by pen number; 0: layerNumber + pen - 1.
  std::array<int16_t, kPenLayerSlots> penLayers{};
  Single textSize{8.75f};
  Single textRatio;
  Single penWidth{0.5f};
  std::string wireModeCommand = std::string(kWireStyleCommand);
  // The EAGLE the texts are written for; 0 when not named (texts as they always were).
  Single eagleVersion;
  uint64_t pointsBeyondArea = 0;  // points the drawing modes brought to the edge of EAGLE's area
  uint64_t textHeightsCut = 0;    // text heights the drawing modes set to EAGLE's largest

  bool operator==(const ScriptFormState&) const = default;
};

// The script's sums: what a conversion adds up rather than carries (the counts of what the
// script draws, the layers drawn on, what was brought to EAGLE's bounds). A stretch of the
// plot converted on its own starts them from none; taken, they are added to the whole's.
void startScriptSums(ScriptFormState& state);
void addScriptSums(ScriptFormState& whole, const ScriptFormState& stretch);
// Whole's sums into state.
void takeScriptSums(ScriptFormState& state, const ScriptFormState& whole);

// The script: its state, the writer, and how the run wants points written.
struct EagleScript : ScriptFormState {
  ScriptWriter writer;
  // Wire points copied and filled in place; off only to compare with the picture forms.
  bool pointsInPlace = true;
  // Shortcuts beside the exact forms (a long polygon's test for crossing edges); off only to
  // compare with them.
  bool fastPaths = true;
  // The drawing modes: the prologue's width, too, is one EAGLE draws as a line.
  bool drawingMode = false;
  // Where the drawing modes' last point of a wire or polygon lies, in millimetres as written:
  // a next point that EAGLE takes as the same is left out.
  ScriptPoint lastPoint{0, 0};
  // Placing the drawing (--origin): a measuring pass widens drawn by every shape it writes
  // (a new prologue starts it afresh); a shifted pass moves every point by the shift, in
  // millimetres. Both write wire points by their pictures (pointsInPlace off).
  bool measuring = false;
  DrawnExtent drawn;
  bool shifted = false;
  float xShift = 0;
  float yShift = 0;
};

// The point before any shift: what the wire points filled in place take (placing writes them
// by their pictures).
inline ScriptPoint factoredPoint(const EagleScript& script, double x, double y) {
  return {static_cast<float>(x * static_cast<double>(script.xFactor)),
          static_cast<float>(y * static_cast<double>(script.yFactor))};
}
// Moved as written, in singles, so that the corner measured lands exactly where it is placed.
inline ScriptPoint shiftedPoint(const EagleScript& script, ScriptPoint p) {
  return {p.x + script.xShift, p.y + script.yShift};
}
inline ScriptPoint scaledPoint(const EagleScript& script, double x, double y) {
  const ScriptPoint p = factoredPoint(script, x, y);
  return script.shifted ? shiftedPoint(script, p) : p;
}

// The building blocks of the modes' forms. One point scaled into a picture with two numeric
// fields, with no line end of its own.
void writePoint(EagleScript& script, const Picture& picture, double x, double y);
void writePoint(EagleScript& script, std::string_view picture, double x, double y);
// Where a pass measures what it draws (--origin): the extent each other form adds; each ends an
// open wire.
void measurePoint(EagleScript& script, double x, double y);
void measureCircle(EagleScript& script, double cx, double cy, double px, double py);
void measureArc(EagleScript& script, bool counterClockwise, double sx, double sy, double ox,
                double oy, double ex, double ey);
// The point an arc form leaves a wire open at.
void measureWireStart(EagleScript& script, double x, double y);

// The pen width in millimetres, rounded to a single once.
float scaledPenWidth(const EagleScript& script);

// The settings: the wire mode of the EAGLE version named (3.5 or 4.0; others keep it).
void chooseEagleVersion(EagleScript& script, float version);
// The characters of a label inside a quoted text: an apostrophe doubled, and for EAGLE 6 and
// later a backslash and an exclamation mark escaped, so that EAGLE shows them as they are.
void appendTextCharacters(const EagleScript& script, std::string& out, std::string_view piece);
// The first EAGLE that reads a backslash and an exclamation mark in a text as marks.
inline constexpr float kFirstEagleWithTextMarks = 6;

// ";" on a line of its own: the open wire ends.
void endWire(EagleScript& script);

// Layers. (The tally notes each layer the script draws on.)
void noteLayer(ScriptTally& tally, int layer);
void writeLayerChange(EagleScript& script, int layer);
// The layer a pen draws on: its own, or the one its number counts to from pen 1's.
inline int penLayer(const EagleScript& script, int pen) {
  const bool own = pen > 0 && pen < kPenLayerSlots && script.penLayers[pen] != 0;
  return own ? script.penLayers[pen] : pen + script.layerNumber - 1;
}

// A circle through a point, about its centre.
void writeCircle(EagleScript& script, double cx, double cy, double px, double py);

// A picture appended to the script's text, its overflow marks counted.
template <class PictureForm>
inline void appendCountedPicture(EagleScript& script, std::string& out, const PictureForm& picture,
                                 std::initializer_list<PictureValue> values) {
  const size_t from = out.size();
  appendPicture(out, picture, values);
  script.tally.overflowMarks +=
      std::count(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(), '%');
}

}  // namespace pentrace
