// Drawing in the HP-GL/2 mode: the pen's moves, arcs, circles and filled outlines, each
// written through the script (or collected in polygon mode) and measured for fitting.
#pragma once

#include <cstddef>

#include "arcs/bezier.h"
#include "hpgl2/hpgl2_state.h"

namespace pentrace {

// A curve drawn as chords (an arc on an anisotropic frame or in polygon mode, a Bézier) strays
// from it by at most a tenth of the pen's width, and never less than kChordTolerance.
inline constexpr double kChordTolerance = 0.5;  // plotter units
inline constexpr double kToleranceOfPenWidth = 0.1;
// The chords of all curves stay within kChordAllowance and kChordsPerPlotByte for each byte of
// plot read; past that a curve gets what room is left, and at least 8 chords a turn (an arc) or
// 4 (a Bézier), and is counted. A curve never has more than kMaxChords.
inline constexpr uint64_t kChordAllowance = 65536;
inline constexpr uint64_t kChordsPerPlotByte = 2;

double curveTolerance(const Hpgl2State& s);
// Of the chords a curve asks for, those the bound leaves room for, never fewer than fewest.
int chordsWithinBound(Hpgl2Pass& p, int wanted, int fewest);
// Whether a stretch of the plot that left this room would have drawn every curve and fill
// alike from totals higher by so many chords, points written by fills and points taken.
bool roomFor(const BoundRoom& room, int64_t chordsMore, int64_t writtenMore, int64_t takenMore);
// Whether a pen draws now; when none does (pen 0 without a colour), what it would have drawn
// is counted.
bool penDraws(Hpgl2State& s);

// The open wire ends; every command other than a wire point comes after this.
void endOpenWire(Hpgl2Pass& p);
void widenTo(Hpgl2Pass& p, PlotPoint point);
SheetPoint sheetPoint(PlotPoint point);

// The part of the line from one sheet point to another inside the window (all of it without
// one) as wire points: open tells that a wire is open and ends at from; returns whether one is
// open and ends at to afterwards.
bool drawSegment(Hpgl2Pass& p, PlotPoint from, PlotPoint to, bool open);
// A move of the pen to a sheet point, drawn when down and a pen is selected; consecutive
// drawn moves form one wire. In polygon mode the move goes into the polygon buffer.
void movePen(Hpgl2Pass& p, PlotPoint to, bool down);
// A plot point (user units while scaled) and a relative step, on the sheet.
PlotPoint onSheet(const Hpgl2Pass& p, PlotPoint plotPoint);
PlotPoint stepOnSheet(const Hpgl2Pass& p, PlotPoint step);

// An arc from the pen about a centre in plot coordinates; drawn when down, native where the
// frame keeps circles round, flattened where it does not or in polygon mode. The pen ends at
// the arc's end.
void drawArcAbout(Hpgl2Pass& p, PlotPoint centre, double sweepDegrees, bool down);
// The arc from the pen through two plot points; a line where they lie on one.
void drawArcThrough(Hpgl2Pass& p, PlotPoint middle, PlotPoint end, bool down);
// A circle about the pen, of a radius in plot units; the pen stays at the centre.
void drawCircle(Hpgl2Pass& p, double radius);

// A closed outline on the sheet: filled as FT says (or as a wire where it has two distinct
// points only) or as wires along its edges; either cut to the window.
void writeFilledOutline(Hpgl2Pass& p, const PlotPoint* points, size_t count);
// The area that the rings of the state's fillRings fill under the rule, cut to the window and
// drawn as FT says: solid as simple polygons, hatched as wires.
void drawFill(Hpgl2Pass& p, FillRule rule);
// The room reused from figure to figure goes back after an unusually large one: kept, it
// would stay with every worker of a plot in chunks that ever met one.
void releaseLargeRoom(Hpgl2State& s);
// Whether FT fills solid (a filled rectangle is then a RECT).
bool fillIsSolid(const Hpgl2State& s);
// Whether the polygon buffer was filled last alike (pen, rule, FT, AC, window) and has not
// changed since: it adds no ink. Otherwise this fill is marked as the last.
bool fillRepeated(Hpgl2State& s, FillRule rule);
void writeOutlineWires(Hpgl2Pass& p, const PlotPoint* points, size_t count);
// The points of an arc in plot coordinates, flattened, on the sheet; the first is the start.
size_t flattenArc(Hpgl2Pass& p, const ArcShape& plotArc, PlotPoint* out, size_t room);
// A cubic Bézier on the sheet from the pen, as moves of the pen (drawn when down, into the
// polygon buffer in polygon mode); the pen ends at its end exactly.
void drawCubic(Hpgl2Pass& p, const CubicBezier& sheetCurve, bool down);

}  // namespace pentrace
