// The state of the HP-GL/2 mode as one value: everything of the plotter, the reader and the
// script that lasts past an instruction. The room reused per figure and label stays with the
// records, and so does what only counts the changes of the polygon buffer: the value says
// whether the last fill was of the buffer as it stands. States are copied with = and compared
// with ==; the numbers of the plotter and of the buffer by their bytes.
//
// The HP-GL/2 mode's own records are not the classic conversion's, and the two modes stand
// side by side over the ground they share: one type holding both would sit on both.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "conversion/plot_state.h"
#include "hpgl2/hpgl2_state.h"
#include "script/eagle_script.h"

namespace pentrace {

// The polygon buffer's points and the last fill, kept apart: a chunk that starts outside
// polygon mode does not know them, and the conversion in order goes on with its own unless
// the chunk started a polygon of its own.
struct Hpgl2PolygonState {
  std::vector<PolygonVertex> vertices;
  std::vector<size_t> starts;
  bool drawnEdge = false;
  bool lastFillOfThisBuffer = false;  // the last fill was of the buffer as it stands
  FillMark lastFill;                  // then with what, its buffer left 0

  bool operator==(const Hpgl2PolygonState& other) const;
};

// What is added up rather than carried: the counts for the report, the extents, and the
// totals that the bounds on curves and fills hold against.
struct Hpgl2Sums {
  Hpgl2Counts counts;
  uint64_t pointsTaken = 0;  // of the polygon buffer
  uint64_t pointsDropped = 0;
  uint64_t chordsDrawn = 0;
  uint64_t fillPointsWritten = 0;
  uint64_t fillPointsTaken = 0;

  bool operator==(const Hpgl2Sums&) const = default;
};

struct Hpgl2ConversionState {
  Hpgl2Plotter plotter;
  bool collecting = false;  // in polygon mode
  Hpgl2PolygonState polygon;
  Hpgl2ReaderState reader;  // its counts are sums
  ScriptFormState script;   // its tally and what it brought to EAGLE's bounds are sums
  // Where the last point of the open wire lies as written; none while no wire is open (the
  // next wire's first point sets it).
  ScriptPoint wireEnd{0, 0};
  PlotState plot;  // the extents are sums
  Hpgl2Sums sums;

  bool operator==(const Hpgl2ConversionState& other) const;
};

// The state of the records the mode works on, and those records set to a state.
Hpgl2ConversionState stateOf(const Hpgl2Pass& pass);
void setState(Hpgl2Pass& pass, const Hpgl2ConversionState& state);

// The sums of a stretch of the plot converted on its own start from none; taken, they are
// added to the conversion's. (The totals that the bounds on curves and fills hold against are
// sums too: a stretch judges the bounds from the totals it expects, and BoundRoom says whether
// the true ones would have drawn alike.)
void startSums(Hpgl2ConversionState& state);
// Whole's sums with those of stretch (counted from none) added.
void addSums(Hpgl2ConversionState& whole, const Hpgl2ConversionState& stretch);
// Whole's sums into state.
void takeSums(Hpgl2ConversionState& state, const Hpgl2ConversionState& whole);
// The same state but for the sums (and, when neither is in polygon mode, but for the buffer
// and the last fill, which a stretch outside polygon mode does not know).
bool sameButSums(const Hpgl2ConversionState& a, const Hpgl2ConversionState& b);

}  // namespace pentrace
