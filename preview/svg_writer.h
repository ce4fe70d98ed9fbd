// The second pass of a preview: an SVG 1.1 picture of the shapes, streamed to its file.
// The user unit is the script's millimetre with y pointing down (SVG y = -script y); the
// viewBox is the drawing's extent from the first pass with a margin, a legend below it.
// Shapes of one layer, width and style share a group, written as they come.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "base/files.h"
#include "preview/drawing_bounds.h"
#include "preview/shapes.h"

namespace pentrace {

class SvgWriter : public ShapeSink {
 public:
  // Writes the head of the picture for the extent and the layer names found by the first
  // pass; the first group of each layer carries its number and name as its title.
  SvgWriter(OutputFile& file, const DrawingBounds& bounds,
            const std::map<int, std::string>& layerNames);

  void beginPath(const Pen& pen, Point start, bool filled) override;
  void lineTo(Point to) override;
  void arcTo(const ArcPiece& arc) override;
  void endPath() override;
  void circle(const Pen& pen, Point centre, double radius) override;
  void text(const Pen& pen, const TextShape& text) override;

  // Closes the drawing, writes the legend (the layers with their names, the drawing's size)
  // and closes the file.
  void finish();

  double hairline() const { return hairline_; }

 private:
  void useGroup(const Pen& pen);
  void point(Point p);
  void flushIfFull();

  OutputFile& file_;
  const DrawingBounds& bounds_;
  const std::map<int, std::string>& layerNames_;
  std::string out_;
  double hairline_ = 0;
  double margin_ = 0;
  double viewX_ = 0, viewY_ = 0, viewWidth_ = 0, viewHeight_ = 0;
  double legendTop_ = 0;
  double legendSize_ = 0;
  bool groupOpen_ = false;
  Pen group_;
  double groupWidth_ = -1;
  std::set<int> named_;  // layers whose first group carries the layer's id
  bool filled_ = false;
  char lastVerb_ = 0;
};

// Appends v with at most four decimals, no trailing zeros, never "-0".
void appendSvgNumber(std::string& out, double v);

// Appends script bytes as XML character data: markup characters escaped, bytes 0x80 to 0xFF
// as their code page 437 characters, control bytes as the Unicode pictures of them.
void appendXmlText(std::string& out, std::string_view bytes);

}  // namespace pentrace
