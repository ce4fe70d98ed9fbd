// A preview's extent: the drawing's bounding box in millimetres and the layers it uses.
#pragma once

#include <cstdint>
#include <set>

#include "base/extent.h"
#include "preview/shapes.h"

namespace pentrace {

// The box (base/extent.h), line widths included, and the shapes and layers drawn.
struct DrawingBounds : Extent {
  uint64_t shapes = 0;
  std::set<int> layers;
  // add() starts the box at the first point itself: true where that place lies within the
  // point's reach (a half width not below 0, no NaN), so that merge() of this box into one
  // before gives what adding its points one by one would.
  bool mergeable = true;

  void add(Point p, double halfWidth);
  // Takes in the extent of a part drawn after this one; needs later.mergeable.
  void merge(const DrawingBounds& later);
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
