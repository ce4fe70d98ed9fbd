// The plotter state of the HP-GL/2 drawing mode and the bundle its handlers work on. The state
// starts afresh with every pass over the plot file; the counts feed one report at the end.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "base/console.h"
#include "conversion/plot_state.h"
#include "hpgl2/eagle_drawing.h"
#include "hpgl2/fill_area.h"
#include "hpgl2/hpgl2_reader.h"
#include "hpgl2/plot_frame.h"
#include "hpgl2/polygon_buffer.h"
#include "reader/mnemonic_index.h"

namespace pentrace {

inline constexpr double kUnitsPerMillimetre = 40;  // the plotter unit of HP-GL/2: 0.025 mm
inline constexpr int kPens = 256;
inline constexpr double kDefaultPenWidth = 0.35 * kUnitsPerMillimetre;

struct LabelSettings {
  bool relativeSize = true;  // SR: percent of P2 - P1; SI: centimetres
  double width = 0.5;
  double height = 0.75;
  bool relativeDirection = false;  // DR: percent of P2 - P1; DI: plotter units
  double run = 1;
  double rise = 0;
  int origin = 1;
  double extraSpace = 0;  // ES: cells and lines added between characters and lines
  double extraLines = 0;
};

// FT and AC: how a filled area is drawn. Types 3 and 4 keep their own spacing and angle.
struct FillSettings {
  int type = 1;                // 1 and 2 solid, 3 hatched, 4 cross-hatched, 10 shaded
  double spacing[2] = {0, 0};  // of types 3 and 4, sheet plotter units; 0: the default
  double angle[2] = {0, 0};    // of types 3 and 4, degrees in plot coordinates
  double shading = 100;        // of type 10, percent of ink
  bool anchored = false;       // AC gave an anchor corner, else the plotter's origin
  PlotPoint anchor;            // sheet plotter units
};

// What a fill was last written with: the same buffer filled again alike adds no ink.
struct FillMark {
  uint64_t buffer = 0;  // PolygonBuffer::changes at that fill; 0 for none yet
  int pen = 0;
  FillRule rule = FillRule::EvenOdd;
  FillSettings settings;
  bool windowed = false;
  ClipBox window;
};

// What the run met that it did not draw or had to change, for the report at the end.
struct Hpgl2Counts {
  std::array<uint32_t, kMnemonics> notDrawn{};  // by mnemonic
  uint64_t truncatedEncodings = 0;
  uint64_t unbalancedPolygons = 0;
  uint64_t polygonPointsDropped = 0;
  uint64_t refusedScalings = 0;
  uint64_t pensBeyondLayers = 0;     // selections of a pen whose layer EAGLE has not got
  uint64_t drawnWithoutPen = 0;      // figures and moves met while pen 0 had no colour
  uint64_t whitePens = 0;            // pens in white that were selected, each once per colour
  uint64_t coarseCurves = 0;         // curves given fewer chords than the tolerance asks
  uint64_t fillsLeftOut = 0;         // fills (or pieces of them) past a bound, or unsound
  uint64_t fillTypesDrawnSolid = 0;  // FT of a type the mode fills solid (11, 21, ...)

  bool operator==(const Hpgl2Counts&) const = default;
};

// A pen's colour as far as drawing goes: pen 0 draws only once PC has given it one, and a pen
// in white is drawn like any other but reported.
struct PenColour {
  bool given = false;
  bool white = false;
  bool reported = false;  // its white was counted
};

inline constexpr double kDefaultTickLength = 0.5;  // TL: percent of P2 - P1

// Every pen's width unset: the script's own.
constexpr std::array<double, kPens> noPenWidths() {
  std::array<double, kPens> widths{};
  for (double& width : widths) width = -1;
  return widths;
}

// A record of numbers whose bytes between its fields are zeroed before the fields are set, so
// that two records of the same fields have the same bytes: copies and stores of fields leave
// those bytes as they are.
struct ZeroedBetweenFields {
  explicit ZeroedBetweenFields(size_t size) { std::memset(static_cast<void*>(this), 0, size); }
};

// The plotter's part of the mode's state: what lasts from one instruction to the next but for
// the polygon buffer, the last fill and what is counted. One plain block of numbers, compared
// by its bytes, so -0 is not 0 and a NaN is itself.
struct Hpgl2Plotter : ZeroedBetweenFields {
  Hpgl2Plotter() : ZeroedBetweenFields(sizeof(Hpgl2Plotter)) {}

  PlotFrame frame;
  PlotPoint pen;             // the exact current point, sheet plotter units
  PlotPoint carriageReturn;  // where a CR in a label returns to
  bool penDown = false;
  bool relative = false;
  bool penSelected = true;  // SP0 puts the pen away (pen 0 without a colour from PC)
  bool penChosen = false;   // an SP has put the script on a pen's layer
  int selectedPen = -1;     // the pen of the last SP, -1 before the first
  bool wireOpen = false;    // a WIRE is open and ends at pen
  LabelSettings label;
  bool relativeWidth = false;  // WU1: PW in percent of the diagonal P1 P2
  int penNumber = 0;           // the pen selected last, 0 before the first SP
  // By pen, plotter units; below 0: the script's own width.
  std::array<double, kPens> widths = noPenWidths();
  std::array<PenColour, kPens> colours{};
  double tickPositive = kDefaultTickLength;  // TL, percent of P2 - P1 along the tick's axis
  double tickNegative = kDefaultTickLength;
  double writtenHeight = -1;  // the text size and wire width last written, plotter units
  double writtenWidth = -1;
  EagleWireStyle writtenStyle = EagleWireStyle::Continuous;
  EagleWireStyle style = EagleWireStyle::Continuous;
  FillSettings fill;

  bool operator==(const Hpgl2Plotter& other) const {
    return std::memcmp(this, &other, sizeof(Hpgl2Plotter)) == 0;
  }
};
static_assert(std::is_trivially_copyable_v<Hpgl2Plotter>, "compared by its bytes");
static_assert(std::is_empty_v<ZeroedBetweenFields>, "the record starts where its fields do");

// How close the plot came to the bounds on what curves and fills may write, for a stretch of
// it converted on its own: the least room any curve or fill left (what the totals at its
// start could have been more, and still every one drawn alike), and whether one met a bound.
struct BoundRoom {
  int64_t chords = INT64_MAX;
  int64_t fills = INT64_MAX;
  bool met = false;
};

struct Hpgl2State : Hpgl2Plotter {
  PolygonBuffer polygon;
  FillMark lastFill;
  Hpgl2Counts counts;
  uint64_t chordsDrawn = 0;        // chords of curves so far, held to a bound of the plot's size
  uint64_t fillPointsWritten = 0;  // corners and line ends of fills, against the bound
  uint64_t fillPointsTaken = 0;    // points of filled figures outside polygon mode
  BoundRoom room;
  // Room reused from figure to figure and label to label: nothing is allocated per figure
  // once the largest has been met.
  std::vector<PlotPoint> figure;
  std::vector<PlotPoint> outline;
  std::vector<SheetPoint> corners;
  Rings fillRings;
  FillArea fillArea;
  std::vector<HatchLine> hatchLines;
  std::string labelText;
  std::string labelPiece;
};

// What a handler of the mode works on.
struct Hpgl2Pass {
  Hpgl2Reader& reader;
  Hpgl2State& state;
  EagleScript& script;
  PlotState& plot;  // the extents, for fitting
  Console& console;
};

}  // namespace pentrace
