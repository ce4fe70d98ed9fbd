/*
 * Measures a drawing instead of rendering it: each shape the sink receives is counted, its layer
 * noted and its outermost points added to one bounding box. A path's half width is kept from
 * beginPath(), because the calls that continue the path bring no pen. Parts measured separately
 * are joined with merge(), in drawing order.
 */
#include "preview/drawing_bounds.h"

#include <algorithm>
#include <cmath>

namespace pentrace {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

void DrawingBounds::add(Point p, double halfWidth) {
  // Judged before the widening, while the box still shows whether this is its first point.
  if (empty) mergeable = halfWidth >= 0 && !std::isnan(p.x) && !std::isnan(p.y);
  widenWithReach(*this, p.x, p.y, halfWidth);
}

void DrawingBounds::merge(const DrawingBounds& later) {
  shapes += later.shapes;
  layers.insert(later.layers.begin(), later.layers.end());
  widen(*this, later);
}

// The layer of the shape before is nearly always the one of the next.
void BoundsSink::useLayer(int layer) {
  // Spares a set lookup for each shape on an unchanged layer.
  if (layer == lastLayer_) return;
  bounds.layers.insert(layer);
  lastLayer_ = layer;
}

void BoundsSink::beginPath(const Pen& pen, Point start, bool) {
  ++bounds.shapes;
  useLayer(pen.layer);
  halfWidth_ = pen.width / 2;
  bounds.add(start, halfWidth_);
}

void BoundsSink::lineTo(Point to) { bounds.add(to, halfWidth_); }

// The ends, and every quarter point of the circle that the arc passes.
void BoundsSink::arcTo(const ArcPiece& arc) {
  bounds.add(arc.start, halfWidth_);
  bounds.add(arc.end, halfWidth_);
  // Ordering the two angles lets one loop serve both directions: a start of 80 with a sweep of 200
  // passes 90, 180 and 270, with a sweep of -200 it passes -90 and 0.
  double from = std::min(arc.startDegrees, arc.startDegrees + arc.sweepDegrees);
  double to = std::max(arc.startDegrees, arc.startDegrees + arc.sweepDegrees);
  for (double quarter = std::ceil(from / 90) * 90; quarter <= to; quarter += 90) {
    double r = quarter * (kPi / 180);
    bounds.add(
        Point{arc.centre.x + arc.radius * std::cos(r), arc.centre.y + arc.radius * std::sin(r)},
        halfWidth_);
  }
}

void BoundsSink::circle(const Pen& pen, Point centre, double radius) {
  ++bounds.shapes;
  useLayer(pen.layer);
  // The reach already holds half the line width, so two opposite corners go in with none.
  double reach = radius + pen.width / 2;
  bounds.add(Point{centre.x - reach, centre.y - reach}, 0);
  bounds.add(Point{centre.x + reach, centre.y + reach}, 0);
}

// The corners of the box the text's characters take, turned with the text.
void BoundsSink::text(const Pen& pen, const TextShape& text) {
  ++bounds.shapes;
  useLayer(pen.layer);
  // Counted in bytes, not characters: 5 bytes at size 2 are 8.2 long.
  double length = static_cast<double>(text.bytes.size()) * text.size * kCharacterAdvance;
  if (text.mirrored) length = -length;
  double r = text.degrees * (kPi / 180);
  double c = std::cos(r);
  double s = std::sin(r);
  // Once turned, different corners can be the outermost, so all are added, those 0.3 of the size
  // below the baseline included.
  for (Point corner : {Point{0, 0}, Point{length, 0}, Point{0, text.size}, Point{length, text.size},
                       Point{0, -text.size * 0.3}, Point{length, -text.size * 0.3}}) {
    bounds.add(Point{text.origin.x + corner.x * c - corner.y * s,
                     text.origin.y + corner.x * s + corner.y * c},
               0);
  }
}

}  // namespace pentrace
