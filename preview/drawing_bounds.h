// A preview's extent: the drawing's bounding box in millimetres and the layers it uses.
#pragma once

#include <cstdint>
#include <set>

#include "preview/shapes.h"

namespace pentrace {

struct DrawingBounds {
  bool empty = true;
  double minX = 0;
  double minY = 0;
  double maxX = 0;
  double maxY = 0;
  uint64_t shapes = 0;
  std::set<int> layers;
  // The first point's own place counts for no more than its reach with the half width: the
  // extent of a part taken after others is the same as if its points had come one by one.
  bool mergeable = true;

  void add(Point p, double halfWidth);
  // Takes in the extent of a part drawn after this one; needs later.mergeable.
  void merge(const DrawingBounds& later);
  double width() const { return maxX - minX; }
  double height() const { return maxY - minY; }
};

// How wide a text's characters are drawn, and how much of the em its capitals fill.
inline constexpr double kCharacterAdvance = 0.82;  // per unit of EAGLE's size
inline constexpr double kFontSizePerSize = 1.37;

class BoundsSink final : public ShapeSink {
 public:
  void beginPath(const Pen& pen, Point start, bool filled) override;
  void lineTo(Point to) override;
  void arcTo(const ArcPiece& arc) override;
  void endPath() override {}
  void circle(const Pen& pen, Point centre, double radius) override;
  void text(const Pen& pen, const TextShape& text) override;

  DrawingBounds bounds;
  // The half width of the path in progress: a part drawn on its own goes on with it.
  double halfWidth() const { return halfWidth_; }
  void setHalfWidth(double halfWidth) { halfWidth_ = halfWidth; }

 private:
  void useLayer(int layer);

  double halfWidth_ = 0;
  int lastLayer_ = -1;  // no layer
};

}  // namespace pentrace
