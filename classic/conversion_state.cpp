// The conversion's state: its parts gathered from the records and set back, and its sums.
#include "classic/conversion_state.h"

#include <algorithm>

namespace pentrace {

ConversionState stateOf(const Interpreter& in) { return {in.plot, in.scale, in.reader, in.script}; }

void setState(Interpreter& in, const ConversionState& state) {
  in.plot = state.plot;
  in.scale = state.scale;
  static_cast<ReaderState&>(in.reader) = state.reader;
  static_cast<ScriptFormState&>(in.script) = state.script;
}

void startSums(ConversionState& state) {
  const PlotState none;
  PlotState& plot = state.plot;
  plot.minX = none.minX;
  plot.maxX = none.maxX;
  plot.minY = none.minY;
  plot.maxY = none.maxY;
  ScriptTally& tally = state.script.tally;
  tally.wires = 0;
  tally.arcs = 0;
  tally.circles = 0;
  tally.texts = 0;
  tally.polygons = 0;
  tally.rectangles = 0;
  tally.overflowMarks = 0;
  // The layers drawn on, like the extents, are widened from none.
  const ScriptTally noLayer;
  tally.lowestLayer = noLayer.lowestLayer;
  tally.highestLayer = noLayer.highestLayer;
  state.script.pointsBeyondArea = 0;
  state.script.textHeightsCut = 0;
}

void addSums(ConversionState& whole, const ConversionState& stretch) {
  PlotState& plot = whole.plot;
  const PlotState& e = stretch.plot;
  if (e.maxX > plot.maxX) plot.maxX = e.maxX;
  if (e.maxY > plot.maxY) plot.maxY = e.maxY;
  if (e.minX < plot.minX) plot.minX = e.minX;
  if (e.minY < plot.minY) plot.minY = e.minY;
  ScriptTally& tally = whole.script.tally;
  const ScriptTally& counts = stretch.script.tally;
  tally.wires += counts.wires;
  tally.arcs += counts.arcs;
  tally.circles += counts.circles;
  tally.texts += counts.texts;
  tally.polygons += counts.polygons;
  tally.rectangles += counts.rectangles;
  tally.overflowMarks += counts.overflowMarks;
  tally.lowestLayer = std::min(tally.lowestLayer, counts.lowestLayer);
  tally.highestLayer = std::max(tally.highestLayer, counts.highestLayer);
  whole.script.pointsBeyondArea += stretch.script.pointsBeyondArea;
  whole.script.textHeightsCut += stretch.script.textHeightsCut;
}

void takeSums(ConversionState& state, const ConversionState& whole) {
  PlotState& plot = state.plot;
  plot.minX = whole.plot.minX;
  plot.maxX = whole.plot.maxX;
  plot.minY = whole.plot.minY;
  plot.maxY = whole.plot.maxY;
  ScriptTally& tally = state.script.tally;
  const ScriptTally& counts = whole.script.tally;
  tally.wires = counts.wires;
  tally.arcs = counts.arcs;
  tally.circles = counts.circles;
  tally.texts = counts.texts;
  tally.polygons = counts.polygons;
  tally.rectangles = counts.rectangles;
  tally.overflowMarks = counts.overflowMarks;
  tally.lowestLayer = counts.lowestLayer;
  tally.highestLayer = counts.highestLayer;
  state.script.pointsBeyondArea = whole.script.pointsBeyondArea;
  state.script.textHeightsCut = whole.script.textHeightsCut;
}

bool sameButSums(const ConversionState& a, const ConversionState& b) {
  ConversionState first = a;
  ConversionState second = b;
  startSums(first);
  startSums(second);
  return first == second;
}

}  // namespace pentrace
