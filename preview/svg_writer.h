// A preview's picture: an SVG 1.1 file streamed as the shapes come, in the same pass that
// finds the drawing's extent. The user unit is the script's millimetre with y pointing down
// (SVG y = -script y); the viewBox is the extent with a margin, a legend below it. What
// depends on the extent (the viewBox, the size, the background, the hairline and the dashes)
// sits in fields of fixed width at the head, written over once the extent is known.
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

// The picture's bytes on their way to its file, a buffer at a time.
class SvgBuffer {
 public:
  explicit SvgBuffer(OutputFile& file);
  SvgBuffer& operator+=(char c) {
    room(1);
    *cursor_++ = c;
    return *this;
  }
  SvgBuffer& operator+=(std::string_view text);
  // As appendSvgNumber.
  void number(double v);
  void xmlText(std::string_view bytes);
  // Hands what is buffered to the file.
  void flush();

 private:
  void room(size_t size) {
    if (static_cast<size_t>(limit_ - cursor_) < size) flush();
  }

  OutputFile& file_;
  std::unique_ptr<char[]> buffer_;
  char* cursor_;
  char* limit_;
};

class SvgWriter : public ShapeSink {
 public:
  // Writes the head of the picture: for the extent in known where it is given (a picture
  // that cannot be rewritten in place, drawn after a pass that found the extent), else with
  // room for it.
  explicit SvgWriter(OutputFile& file, const DrawingBounds* known = nullptr);

  void beginPath(const Pen& pen, Point start, bool filled) override;
  void lineTo(Point to) override;
  void arcTo(const ArcPiece& arc) override;
  void endPath() override;
  void circle(const Pen& pen, Point centre, double radius) override;
  void text(const Pen& pen, const TextShape& text) override;
  // The first group of a layer carries its number and the name it has then as its title;
  // the legend has the names at the end.
  void layerNamed(int layer, std::string_view name) override;

  // Closes the drawing, writes the legend (the layers with their names, the drawing's size),
  // puts the extent into the head and closes the file. Throws where the head cannot be
  // rewritten and differs from what was written.
  void finish();

  const DrawingBounds& bounds() const { return bounds_.bounds; }

  // Distinct widths above 0 that get a class of their own, so that a width below the
  // hairline is raised to it when the extent is known; further widths are drawn as they are.
  static constexpr size_t kMaxWidthClasses = 256;

 private:
  void useGroup(const Pen& pen);
  void point(Point p);
  std::string layerLabel(int layer) const;

  OutputFile& file_;
  BoundsSink bounds_;
  std::map<int, std::string> layerNames_;
  SvgBuffer out_;
  std::string head_;  // as written
  bool groupOpen_ = false;
  Pen group_;
  std::set<int> named_;  // layers whose first group carries the layer's id
  std::map<double, size_t> widthClasses_;
  bool filled_ = false;
  char lastVerb_ = 0;
};

// Appends v with at most four decimals, no trailing zeros, never "-0".
void appendSvgNumber(std::string& out, double v);

// Appends script bytes as XML character data: markup characters escaped, bytes 0x80 to 0xFF
// as their code page 437 characters, control bytes as the Unicode pictures of them.
void appendXmlText(std::string& out, std::string_view bytes);

}  // namespace pentrace
