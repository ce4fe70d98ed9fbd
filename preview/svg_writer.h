// A preview's picture: an SVG 1.1 file streamed as the shapes come, in the same pass that
// finds the drawing's extent. The user unit is the script's millimetre with y pointing down
// (SVG y = -script y); the viewBox is the extent with a margin, a legend below it. What
// depends on the extent (the viewBox, the size, the background, the hairline and the dashes)
// sits in fields of fixed width at the head, written over once the extent is known.
// Shapes of one layer, width and style share a group, written as they come.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/files.h"
#include "base/single.h"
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
  // Bytes already formatted: large ones go to the file without a copy here.
  void passOn(std::string_view bytes);
  // Hands what is buffered to the file.
  void flush();
  // Bytes so far, buffered or handed on.
  uint64_t size() const { return handed_ + static_cast<uint64_t>(cursor_ - buffer_.get()); }

 private:
  void room(size_t size) {
    if (static_cast<size_t>(limit_ - cursor_) < size) flush();
  }

  OutputFile& file_;
  std::unique_ptr<char[]> buffer_;
  char* cursor_;
  char* limit_;
  uint64_t handed_ = 0;
};

// Where a path in progress stands in the picture: what its next piece is written after.
struct PathInProgress {
  char lastVerb = 0;
  bool filled = false;
  Double halfWidth{0.0};

  bool operator==(const PathInProgress&) const = default;
};

// A stretch of the drawing formatted apart from the picture, put in by SvgWriter::addPart
// in its order: its bytes, and the places where it uses a group or names a layer, which the
// picture's writer spells (a layer's first group, a width's class depend on all before).
struct DrawingPart {
  struct Mark {
    size_t offset = 0;    // in bytes
    bool naming = false;  // LAYER named pen.layer name, else shapes drawn with pen from here
    Pen pen;
    std::string name;
  };
  std::vector<char> bytes;
  std::vector<Mark> marks;
  DrawingBounds bounds;
  PathInProgress end;

  // Thrown where the bytes outgrow the bound their writer was given.
  struct Full {};
  void clear();
};

class SvgWriter : public ShapeSink {
 public:
  // Writes the head of the picture: for the extent in known where it is given (a picture
  // that cannot be rewritten in place, drawn after a pass that found the extent), else with
  // room for it.
  explicit SvgWriter(OutputFile& file, const DrawingBounds* known = nullptr);
  // Formats shapes into part, going on with the path start is in; finishPart() completes it.
  SvgWriter(DrawingPart& part, const PathInProgress& start, size_t bound = SIZE_MAX);
  ~SvgWriter() override;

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
  // Bytes of the picture so far.
  uint64_t size() const { return out_.size(); }

  // A part's writer: hands the rest of the bytes, the extent and the path in progress over.
  void finishPart();
  // Puts a part's drawing in after what was drawn so far; its extent needs
  // part.bounds.mergeable, where the extent so far is not empty.
  void addPart(const DrawingPart& part);
  PathInProgress pathInProgress() const;
  void setPathInProgress(const PathInProgress& path);

  // Distinct widths above 0 that get a class of their own, so that a width below the
  // hairline is raised to it when the extent is known; further widths are drawn as they are.
  static constexpr size_t kMaxWidthClasses = 256;

 private:
  void useGroup(const Pen& pen);
  void point(Point p);
  std::string layerLabel(int layer) const;

  std::unique_ptr<OutputFile> partFile_;  // a part's writer: into part_->bytes
  DrawingPart* part_ = nullptr;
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
