// The HP-GL/2 coordinate frame: user units (SC) on the scaling points P1 and P2 (IP, IR), the
// axes turned by RO, all as one affine map from plot coordinates to sheet plotter units.
// After IN, P1 and P2 lie at the corners of the sheet's hard-clip limits, 0,0 and 33600,47520:
// an A0 sheet upright (840 by 1188 mm), as on the large-format plotters and as hp2xx assumes;
// PS sets another sheet size.
#pragma once

#include "arcs/arc_geometry.h"
#include "hpgl2/hpgl2_clipping.h"

namespace pentrace {

// x' = a·x + b·y + c, y' = d·x + e·y + f
struct AffineMap {
  double a = 1, b = 0, c = 0;
  double d = 0, e = 1, f = 0;
};

inline PlotPoint mapPoint(const AffineMap& m, PlotPoint p) {
  return {m.a * p.x + m.b * p.y + m.c, m.d * p.x + m.e * p.y + m.f};
}
inline PlotPoint mapVector(const AffineMap& m, PlotPoint v) {
  return {m.a * v.x + m.b * v.y, m.d * v.x + m.e * v.y};
}
AffineMap inverse(const AffineMap& m);
// Whether the map keeps circles circles (a turn, a mirror and one scale in both axes).
bool isConformal(const AffineMap& m);
// The scale of lengths of a conformal map; the mean of the two for any other.
double lengthScale(const AffineMap& m);
// The most the map stretches any length: the longer axis of the ellipse a unit circle becomes.
double largestScale(const AffineMap& m);
// True when the map mirrors: angles then run the other way round on the sheet.
bool mirrors(const AffineMap& m);

inline constexpr PlotPoint kDefaultSheet{33600, 47520};

struct UserScaling {
  bool on = false;
  int type = 0;                                   // 0 anisotropic, 1 isotropic, 2 point factor
  double xMin = 0, xMax = 1, yMin = 0, yMax = 1;  // for type 2: xMin, xFactor, yMin, yFactor
  double left = 50, bottom = 50;                  // where an isotropic picture sits, in percent
};

struct PlotFrame {
  PlotPoint sheet = kDefaultSheet;  // hard-clip extent of the sheet, unturned
  int rotation = 0;                 // 0, 90, 180 or 270 degrees
  PlotPoint p1{0, 0};               // scaling points, in the turned plotter units
  PlotPoint p2 = kDefaultSheet;
  UserScaling scaling;
  AffineMap toSheet;       // plot coordinates (user units while scaled) to sheet plotter units
  AffineMap fromSheet;     // its inverse
  AffineMap unitsToSheet;  // turned plotter units to sheet plotter units (for IW, DI, SI)
  // IW: the soft-clip window, kept in turned plotter units so that it turns with RO, and the
  // box it makes on the sheet; without one everything is drawn. Given while scaled, it keeps
  // its corners in user units (windowUser) when P1 and P2 move, until the next SC or RO.
  bool windowed = false;
  bool windowFollowsScaling = false;
  PlotPoint windowLow, windowHigh;
  PlotPoint windowUser[2];
  ClipBox window;
};

// IN, DF-free defaults: no scaling, no turn, P1 and P2 at the sheet's corners, no window.
void resetFrame(PlotFrame& frame);
// PS: a new sheet; P1 and P2 go to its corners, the window goes.
void setSheet(PlotFrame& frame, PlotPoint size);
// RO: the coordinate system turned about the plotter's origin by a multiple of 90 degrees
// (others are taken to the nearest); P1 and P2 go to the corners of the turned sheet.
void setRotation(PlotFrame& frame, double degrees);
// IP with no, two or four parameters (count); P2 keeps its distance to P1 when only P1 is given.
void setScalingPoints(PlotFrame& frame, const double* values, int count);
// IR: P1 and P2 in percent of the turned sheet.
void setRelativeScalingPoints(PlotFrame& frame, const double* values, int count);
// SC with its parameters (count 0 ends scaling); false when they cannot scale (a range of 0).
bool setScaling(PlotFrame& frame, const double* values, int count);
// IW with four numbers in current units (user units while scaled); fewer numbers, or numbers
// that are not finite, put the window away.
void setWindow(PlotFrame& frame, const double* values, int count);
// The turned sheet's size, in plotter units.
PlotPoint turnedSheet(const PlotFrame& frame);

}  // namespace pentrace
