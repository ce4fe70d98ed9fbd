/*
 * Turns drawing calls into SVG text through a 64 KiB buffer while a BoundsSink follows the same
 * calls, so that finish() can size the picture. A writer over an output file writes the head
 * first, then shapes grouped by pen; finish() adds the legend and, where the extent changed the
 * head, overwrites it with one of equal length. A writer over a DrawingPart formats shapes the
 * same way but writes neither head nor group tags: it records marks. After finishPart(), addPart()
 * of a picture's writer copies those bytes and spells the groups at the marks, because width
 * classes and layer ids depend on everything drawn before.
 */
#include "preview/svg_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>

#include "base/code_page.h"
#include "base/errors.h"
#include "preview/layers.h"

namespace pentrace {

namespace {

constexpr size_t kFlushSize = 1 << 16;
constexpr double kLegendRow = 1.6;  // row height per unit of the legend's text size

// Dashes and gaps in hairlines by three: seen at any size of the drawing.
std::span<const int> dashes(WireStyle style) {
  // These are static because the returned span points into them after the call. With an extent of
  // 100 the hairline is 0.1, so a long dash of 8 and 4 becomes 2.4 and 1.2 in the style rule.
  static constexpr int kLong[] = {8, 4};
  static constexpr int kShort[] = {3, 3};
  static constexpr int kDashDot[] = {8, 3, 1, 3};
  switch (style) {
    case WireStyle::LongDash:
      return kLong;
    case WireStyle::ShortDash:
      return kShort;
    case WireStyle::DashDot:
      return kDashDot;
    default:
      return {};
  }
}

// The class names must match between the style rules in headFor() and the groups in useGroup(), so
// both take them from here. A continuous line has none: the null return tells useGroup() to write
// no class, and headFor() must not ask for that style.
const char* dashClass(WireStyle style) {
  switch (style) {
    case WireStyle::LongDash:
      return "long-dash";
    case WireStyle::ShortDash:
      return "short-dash";
    case WireStyle::DashDot:
      return "dash-dot";
    default:
      return nullptr;
  }
}

// Where the picture's parts go for a drawing's extent.
struct View {
  // All values are in the picture's units, with y pointing down.
  double hairline = 0;
  double margin = 0;
  double legendSize = 0;
  double x = 0, y = 0, width = 0, height = 0;
  // The upper edge of the first legend row, one margin below the drawing.
  double legendTop = 0;
};

// Derives every size from the larger side of the extent, taken as at least 1 so that an empty or
// tiny drawing still gets a visible line and margin. For a drawing of 100 by 50 with two layers,
// the hairline is 0.1, the margin 5, the legend's text 2.5, the width 110 and the height 50 + 15 +
// 3 * 1.6 * 2.5 = 77.
View viewOf(const DrawingBounds& bounds) {
  View v;
  double minX = bounds.empty ? 0 : bounds.minX;
  double maxY = bounds.empty ? 0 : bounds.maxY;
  double extent = std::max({bounds.width(), bounds.height(), 1.0});
  v.hairline = extent / 1000;
  v.margin = extent / 20;
  v.legendSize = extent / 40;
  // One row per layer and a last one for the drawing's size; finish() must write exactly as many,
  // or the legend leaves the viewBox.
  size_t rows = bounds.layers.size() + 1;
  v.x = minX - v.margin;
  // The top edge in SVG is the script's largest y, negated.
  v.y = -maxY - v.margin;
  v.width = bounds.width() + 2 * v.margin;
  // The longest legend row: the drawing's size, or a layer's number and a name of up to 16.
  v.width = std::max(v.width, v.margin * 2 + v.legendSize * 18);
  v.legendTop = v.y + bounds.height() + 2 * v.margin;
  v.height = bounds.height() + 3 * v.margin + static_cast<double>(rows) * kLegendRow * v.legendSize;
  return v;
}

// A number of the head in a field of one width whatever its value, so that the head keeps
// its length when the extent is put in at the end: padded with blanks where the syntax
// allows them (lists of numbers, style rules), else with zeros after its last digit.
constexpr size_t kField = 21;              // the longest number appendSvgNumber writes, a point
constexpr size_t kListField = 4 * kField;  // four of them with blanks between

// For example, 55 padded with zeros becomes "55." and 18 zeros, still 55. The point has to come
// first, since zeros after a bare "55" would change the value.
void appendFixedSvgNumber(std::string& out, double v, char pad = ' ') {
  size_t start = out.size();
  appendSvgNumber(out, v);
  if (pad == '0' && out.find('.', start) == std::string::npos) out += '.';
  out.append(kField - (out.size() - start), pad);
}

// Builds the whole head from the view alone. Its length must not depend on the numbers, because
// finish() writes a second head over the first; a new number here therefore needs a padded field
// too.
std::string headFor(const View& v) {
  std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  head += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"";
  appendFixedSvgNumber(head, v.width, '0');
  head += "mm\" height=\"";
  appendFixedSvgNumber(head, v.height, '0');
  head += "mm\" viewBox=\"";
  size_t boxStart = head.size();
  for (double n : {v.x, v.y, v.width, v.height}) {
    appendSvgNumber(head, n);
    head += ' ';
  }
  // Drops the blank after the last number, then pads the list as a whole. Four numbers of up to 20
  // bytes with three blanks take 83 bytes, so the subtraction from 84 cannot wrap around.
  head.pop_back();
  head.append(kListField - (head.size() - boxStart), ' ');
  head += '"';
  head +=
      ">\n<title>EAGLE script preview</title>\n<style type=\"text/css\">\n.hairline{stroke-width:";
  appendFixedSvgNumber(head, v.hairline);
  head += "}\n";
  for (WireStyle style : {WireStyle::LongDash, WireStyle::ShortDash, WireStyle::DashDot}) {
    head += '.';
    head += dashClass(style);
    head += "{stroke-dasharray:";
    size_t dashStart = head.size();
    for (int length : dashes(style)) {
      appendSvgNumber(head, length * v.hairline * 3);
      head += ' ';
    }
    head.pop_back();
    head.append(kListField - (head.size() - dashStart), ' ');
    head += '}';
    head += '\n';
  }
  head += "</style>\n<rect x=\"";
  appendFixedSvgNumber(head, v.x, '0');
  head += "\" y=\"";
  appendFixedSvgNumber(head, v.y, '0');
  head += "\" width=\"";
  appendFixedSvgNumber(head, v.width, '0');
  head += "\" height=\"";
  appendFixedSvgNumber(head, v.height, '0');
  head +=
      "\" fill=\"#000000\"/>\n<g id=\"drawing\" fill=\"none\" stroke=\"currentColor\" "
      "stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
  return head;
}

}  // namespace

// v at at with at most four decimals, no trailing zeros, never "-0"; up to 20 bytes. The
// whole part forwards for the sizes a drawing has, the fraction as two pairs.
char* writeSvgNumber(char* at, double v) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  // The negated comparison also catches NaN, which compares false with everything. The limit keeps
  // the scaled value below 1e18, within int64_t, and such input is written as 0.
  if (!(std::fabs(v) < 1e14)) {  // and not a number
    *at = '0';
    return at + 1;
  }
  // Rounds to the nearest ten-thousandth, halves away from zero, as the cast cuts towards zero.
  // The sign is taken from the scaled integer, so -0.00004 becomes a plain 0.
  int64_t scaled = static_cast<int64_t>(v * 10000 + (v < 0 ? -0.5 : 0.5));
  uint64_t magnitude = static_cast<uint64_t>(scaled < 0 ? -scaled : scaled);
  if (scaled < 0) *at++ = '-';
  uint64_t whole = magnitude / 10000;
  unsigned fraction = static_cast<unsigned>(magnitude - whole * 10000);
  if (whole < 10) {
    *at++ = static_cast<char>('0' + whole);
  } else if (whole < 100) {
    std::memcpy(at, kPairs + 2 * whole, 2);
    at += 2;
  } else if (whole < 10000) {
    unsigned high = static_cast<unsigned>(whole / 100);
    if (high < 10) {
      *at++ = static_cast<char>('0' + high);
    } else {
      std::memcpy(at, kPairs + 2 * high, 2);
      at += 2;
    }
    // The lower two digits keep their leading zero: 1205 is written as "12" and "05".
    std::memcpy(at, kPairs + 2 * (whole - high * 100), 2);
    at += 2;
  } else {
    // Filled from the back, two digits at a time, since the number of digits is not known
    // beforehand; the whole part has at most 15.
    char digits[16];
    char* start = digits + sizeof digits;
    while (whole >= 100) {
      start -= 2;
      std::memcpy(start, kPairs + 2 * (whole % 100), 2);
      whole /= 100;
    }
    if (whole >= 10) {
      start -= 2;
      std::memcpy(start, kPairs + 2 * whole, 2);
    } else {
      *--start = static_cast<char>('0' + whole);
    }
    size_t count = static_cast<size_t>(digits + sizeof digits - start);
    std::memcpy(at, start, count);
    at += count;
  }
  if (fraction != 0) {
    *at = '.';
    // All four decimals are written before the zeros are cut off, so the space up to at + 5 is
    // touched even where the text ends sooner.
    std::memcpy(at + 1, kPairs + 2 * (fraction / 100), 2);
    std::memcpy(at + 3, kPairs + 2 * (fraction % 100), 2);
    // Without its trailing zeros, counted without a branch per digit.
    int zeros = (fraction % 10 == 0) + (fraction % 100 == 0) + (fraction % 1000 == 0);
    at += 5 - zeros;
  }
  return at;
}

void appendSvgNumber(std::string& out, double v) {
  char text[24];
  out.append(text, static_cast<size_t>(writeSvgNumber(text, v) - text));
}

// Converts to UTF-8 first and escapes afterwards, so the bytes of a multi-byte character pass
// through the default branch unchanged.
void appendXmlText(std::string& out, std::string_view bytes) {
  std::string text = cp437ToUtf8(bytes);
  for (char ch : text) {
    // Unsigned, because with a signed char the bytes from 0x80 up would be negative and be taken
    // for control characters below.
    unsigned char c = static_cast<unsigned char>(ch);
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      case 0x7f:
        out += "\xE2\x90\xA1";  // U+2421, the picture of DEL
        break;
      default:
        // The picture's code point is U+2400 plus the byte, whose last UTF-8 byte is 0x80 plus it:
        // a tab, 0x09, becomes E2 90 89.
        if (c < 0x20) {  // U+2400 to U+241F: XML 1.0 allows no control characters
          out += "\xE2\x90";
          out += static_cast<char>(0x80 + c);
        } else {
          out += ch;
        }
    }
  }
}

// The initialisers build on one another, buffer, cursor, limit, so the members must stay declared
// in that order. There is no flush on destruction: the owner has to call flush().
SvgBuffer::SvgBuffer(OutputFile& file)
    : file_(file),
      buffer_(new char[kFlushSize]),
      cursor_(buffer_.get()),
      limit_(cursor_ + kFlushSize) {}

// Copies in pieces that fit, flushing when the buffer is full, so a text may be longer than the
// buffer.
SvgBuffer& SvgBuffer::operator+=(std::string_view text) {
  while (!text.empty()) {
    room(1);
    size_t part = std::min(text.size(), static_cast<size_t>(limit_ - cursor_));
    std::memcpy(cursor_, text.data(), part);
    cursor_ += part;
    text.remove_prefix(part);
  }
  return *this;
}

void SvgBuffer::number(double v) {
  // writeSvgNumber() does no check of its own, so the space is secured before it writes straight
  // into the buffer.
  room(24);
  cursor_ = writeSvgNumber(cursor_, v);
}

void SvgBuffer::xmlText(std::string_view bytes) {
  std::string text;
  appendXmlText(text, bytes);
  *this += text;
}

void SvgBuffer::passOn(std::string_view bytes) {
  if (bytes.size() < kFlushSize / 4) {
    *this += bytes;
    return;
  }
  // What is buffered comes before these bytes and must reach the file first. From 16384 bytes up
  // the direct write is used; handed_ counts them so that size() stays right.
  flush();
  file_.write(bytes.data(), bytes.size());
  handed_ += bytes.size();
}

void SvgBuffer::flush() {
  file_.write(buffer_.get(), static_cast<size_t>(cursor_ - buffer_.get()));
  handed_ += static_cast<uint64_t>(cursor_ - buffer_.get());
  cursor_ = buffer_.get();
}

// The head has to be the first thing in the file, as finish() overwrites it at offset 0. Without a
// known extent it is made for an empty drawing, and head_ keeps it for the comparison at the end.
SvgWriter::SvgWriter(OutputFile& file, const DrawingBounds* known) : file_(file), out_(file) {
  head_ = headFor(viewOf(known ? *known : DrawingBounds{}));
  out_ += head_;
}

namespace {

// Lets the same SvgBuffer fill a part's vector in place of a file.
class PartFile : public OutputFile {
 public:
  PartFile(std::vector<char>& bytes, size_t bound) : bytes_(bytes), bound_(bound) {}
  void write(const char* data, size_t size) override {
    // Compared by subtraction, as a sum could overflow with a bound of SIZE_MAX. It relies on the
    // vector never being larger than the bound. Nothing of the refused write is added.
    if (size > bound_ - bytes_.size()) throw DrawingPart::Full{};
    size_t needed = bytes_.size() + size;
    if (needed > bytes_.capacity())
      bytes_.reserve(std::min(bound_, std::max(needed, 2 * bytes_.capacity())));
    bytes_.insert(bytes_.end(), data, data + size);
  }
  void close() override {}

 private:
  std::vector<char>& bytes_;
  size_t bound_;
};

}  // namespace

// Clearing the vectors keeps their capacity, so a part used again can be filled without new
// allocations.
void DrawingPart::clear() {
  bytes.clear();
  marks.clear();
  bounds = DrawingBounds{};
  end = PathInProgress{};
}

// partFile_ is declared before file_ and out_, so it exists when they bind to it. Bytes may stay
// in the buffer until finishPart(), without which the part is incomplete.
SvgWriter::SvgWriter(DrawingPart& part, const PathInProgress& start, size_t bound)
    : partFile_(std::make_unique<PartFile>(part.bytes, bound)),
      part_(&part),
      file_(*partFile_),
      out_(*partFile_) {
  setPathInProgress(start);
}

SvgWriter::~SvgWriter() = default;

void SvgWriter::finishPart() {
  out_.flush();
  part_->bounds = bounds_.bounds;
  part_->end = pathInProgress();
}

PathInProgress SvgWriter::pathInProgress() const {
  return PathInProgress{lastVerb_, filled_, Double{bounds_.halfWidth()}};
}

void SvgWriter::setPathInProgress(const PathInProgress& path) {
  lastVerb_ = path.lastVerb;
  filled_ = path.filled;
  bounds_.setHalfWidth(path.halfWidth);
}

// Mark offsets never decrease, as each is the part's size when it was recorded. With 500 bytes and
// marks at 0 and 200, the first group is opened, bytes 0 to 199 follow, then the second mark is
// handled and the rest copied. Bytes before the first mark continue the path that was open
// already.
void SvgWriter::addPart(const DrawingPart& part) {
  std::string_view bytes(part.bytes.data(), part.bytes.size());
  size_t at = 0;
  for (const DrawingPart::Mark& mark : part.marks) {
    out_.passOn(bytes.substr(at, mark.offset - at));
    at = mark.offset;
    if (mark.naming) {
      layerNamed(mark.pen.layer, mark.name);
    } else {
      useGroup(mark.pen);
    }
  }
  out_.passOn(bytes.substr(at));
  // The copied bytes never went through bounds_, so the extent is merged here, and the path's
  // state is taken over for pieces that follow.
  bounds_.bounds.merge(part.bounds);
  setPathInProgress(part.end);
}

// A name given by LAYER wins over the predefined one; with neither, the label is the number alone.
std::string SvgWriter::layerLabel(int layer) const {
  std::string label = std::to_string(layer);
  std::string_view name = predefinedLayerName(layer);
  auto found = layerNames_.find(layer);
  if (found != layerNames_.end()) name = found->second;
  if (!name.empty()) {
    label += ' ';
    label += name;
  }
  return label;
}

void SvgWriter::layerNamed(int layer, std::string_view name) {
  if (part_ != nullptr) {
    // The flush makes the vector's size the true offset; without it the mark would point before
    // bytes still in the buffer.
    out_.flush();
    part_->marks.push_back(
        DrawingPart::Mark{part_->bytes.size(), true, Pen{layer}, std::string(name)});
    return;
  }
  layerNames_[layer] = std::string(name);
}

void SvgWriter::point(Point p) {
  out_.number(p.x);
  out_ += ' ';
  // A y of 0 turns into -0 here, which the number writer prints as 0.
  out_.number(-p.y);
}

// Width 0 is the hairline; any other width keeps its own class (while there are classes
// left), raised to the hairline at the end where it is thinner.
void SvgWriter::useGroup(const Pen& pen) {
  // hatched is not compared, since beginPath() writes it on the path itself and it needs no new
  // group.
  if (groupOpen_ && pen.layer == group_.layer && pen.width == group_.width &&
      pen.style == group_.style && pen.flatEnds == group_.flatEnds) {
    return;
  }
  if (part_ != nullptr) {  // the picture's writer knows the group open before
    out_.flush();
    // A part's first shape is marked even where the picture already has the same group open;
    // useGroup() of the picture's writer then returns early and no empty group arises.
    part_->marks.push_back(DrawingPart::Mark{part_->bytes.size(), false, pen, {}});
    groupOpen_ = true;
    group_ = pen;
    return;
  }
  if (groupOpen_) out_ += "</g>\n";
  groupOpen_ = true;
  group_ = pen;
  out_ += "<g class=\"layer-";
  out_ += std::to_string(pen.layer);
  if (pen.width <= 0) {
    out_ += " hairline";
  } else {
    auto found = widthClasses_.find(pen.width);
    // A new width takes the next free number, from 0. Once 256 are in use, a further width gets
    // only its stroke-width attribute.
    if (found == widthClasses_.end() && widthClasses_.size() < kMaxWidthClasses)
      found = widthClasses_.emplace(pen.width, widthClasses_.size()).first;
    if (found != widthClasses_.end()) {
      out_ += " w";
      out_ += std::to_string(found->second);
    }
  }
  if (const char* dash = dashClass(pen.style)) {
    out_ += ' ';
    out_ += dash;
  }
  // An id must be unique in the document, so only a layer's first group has it. Each attribute
  // below starts by closing the quote of the one before.
  bool first = named_.insert(pen.layer).second;
  if (first) {
    out_ += "\" id=\"layer-";
    out_ += std::to_string(pen.layer);
  }
  out_ += "\" color=\"";
  out_ += layerColour(pen.layer);
  if (pen.width > 0) {
    out_ += "\" stroke-width=\"";
    // Written as an attribute, not a style, so that a rule for the width's class can override it
    // from finish().
    out_.number(pen.width);
  }
  if (pen.flatEnds) out_ += "\" stroke-linecap=\"butt";
  out_ += "\">\n";
  if (first) {
    out_ += "<title>";
    out_.xmlText(layerLabel(pen.layer));
    out_ += "</title>\n";
  }
}

// useGroup() must run before any byte of the shape: it may close a group, and a part's mark has to
// lie in front of the shape.
void SvgWriter::beginPath(const Pen& pen, Point start, bool filled) {
  bounds_.beginPath(pen, start, filled);
  useGroup(pen);
  filled_ = filled;
  out_ += filled ? (pen.hatched ? "<path fill=\"currentColor\" fill-opacity=\"0.4\" d=\"M"
                                : "<path fill=\"currentColor\" d=\"M")
                 : "<path d=\"M";
  point(start);
  lastVerb_ = 'M';
}

void SvgWriter::lineTo(Point to) {
  bounds_.lineTo(to);
  // A repeated L may be left out in path data, giving "M0 0L1 -2 3 -4". After M or an arc it is
  // written.
  out_ += lastVerb_ == 'L' ? ' ' : 'L';
  lastVerb_ = 'L';
  point(to);
}

// The y axis turns over: an arc counterclockwise in the script is one with the sweep flag 0.
void SvgWriter::arcTo(const ArcPiece& arc) {
  bounds_.arcTo(arc);
  out_ += 'A';
  out_.number(arc.radius);
  out_ += ' ';
  out_.number(arc.radius);
  out_ += std::fabs(arc.sweepDegrees) > 180 ? " 0 1 " : " 0 0 ";
  out_ += arc.sweepDegrees > 0 ? "0 " : "1 ";
  point(arc.end);
  lastVerb_ = 'A';
}

void SvgWriter::endPath() { out_ += filled_ ? "Z\"/>\n" : "\"/>\n"; }

void SvgWriter::circle(const Pen& pen, Point centre, double radius) {
  bounds_.circle(pen, centre, radius);
  useGroup(pen);
  out_ += "<circle cx=\"";
  out_.number(centre.x);
  out_ += "\" cy=\"";
  out_.number(-centre.y);
  out_ += "\" r=\"";
  out_.number(radius);
  // A filled circle needs stroke none, or the group's hairline would widen it.
  out_ += pen.width == 0 ? "\" fill=\"currentColor\" stroke=\"none\"/>\n" : "\"/>\n";
}

// EAGLE's size is the height of the capitals; its ratio the stroke, in % of the size.
void SvgWriter::text(const Pen& pen, const TextShape& text) {
  bounds_.text(pen, text);
  useGroup(pen);
  out_ += "<text x=\"";
  out_.number(text.origin.x);
  out_ += "\" y=\"";
  out_.number(-text.origin.y);
  out_ += "\" font-family=\"monospace\" font-size=\"";
  out_.number(text.size * kFontSizePerSize);
  out_ += "\" fill=\"currentColor\"";
  double stroke = text.size * text.ratio / 100;
  if (stroke > 0) {
    out_ += " stroke-width=\"";
    out_.number(stroke);
    out_ += '"';
  } else {
    // Without this the text would inherit the stroke of its group.
    out_ += " stroke=\"none\"";
  }
  // Transforms apply from right to left: the text is mirrored first, then rotated about its
  // origin. The angle is negated because y points down. The matrix maps x to 2 * origin.x - x, so
  // with the origin at 10 a point at 13 lands at 7.
  if (text.degrees != 0 || text.mirrored) {
    out_ += " transform=\"";
    if (text.degrees != 0) {
      out_ += "rotate(";
      out_.number(-text.degrees);
      out_ += ' ';
      point(text.origin);
      out_ += ')';
    }
    if (text.mirrored) {
      out_ += " matrix(-1 0 0 1 ";
      out_.number(2 * text.origin.x);
      out_ += " 0)";
    }
    out_ += '"';
  }
  out_ += " xml:space=\"preserve\">";
  out_.xmlText(text.bytes);
  out_ += "</text>\n";
}

void SvgWriter::finish() {
  const DrawingBounds& bounds = bounds_.bounds;
  View view = viewOf(bounds);
  if (groupOpen_) out_ += "</g>\n";
  groupOpen_ = false;
  std::string raised;
  for (const auto& [width, index] : widthClasses_) {
    // Wider lines need no rule, as their attribute holds. At an extent of 200 the hairline is 0.2,
    // so a width of 0.1 with class w0 gets a rule that draws it at 0.2.
    if (width >= view.hairline) continue;
    raised += ".w" + std::to_string(index) + "{stroke-width:";
    appendSvgNumber(raised, view.hairline);
    raised += "}\n";
  }
  if (!raised.empty()) out_ += "<style type=\"text/css\">\n" + raised + "</style>\n";
  out_ += "</g>\n<g id=\"legend\" font-family=\"sans-serif\" font-size=\"";
  out_.number(view.legendSize);
  out_ += "\" fill=\"#c8c8c8\">\n";
  double x = view.x + view.margin;
  double y = view.legendTop;
  for (int layer : bounds.layers) {
    out_ += "<rect x=\"";
    out_.number(x);
    out_ += "\" y=\"";
    out_.number(y);
    out_ += "\" width=\"";
    out_.number(view.legendSize);
    out_ += "\" height=\"";
    out_.number(view.legendSize);
    out_ += "\" fill=\"";
    out_ += layerColour(layer);
    out_ += "\"/>\n<text x=\"";
    out_.number(x + view.legendSize * 1.5);
    out_ += "\" y=\"";
    out_.number(y + view.legendSize * 0.9);
    out_ += "\">";
    out_.xmlText(layerLabel(layer));
    out_ += "</text>\n";
    // The same step as in viewOf(), which reserved the height for these rows.
    y += kLegendRow * view.legendSize;
  }
  out_ += "<text x=\"";
  out_.number(x);
  out_ += "\" y=\"";
  out_.number(y + view.legendSize * 0.9);
  out_ += "\">";
  out_.number(std::round(bounds.width() * 100) / 100);
  out_ += " x ";
  out_.number(std::round(bounds.height() * 100) / 100);
  out_ += " mm</text>\n</g>\n</svg>\n";
  // The head may still be in the buffer, so it has to reach the file before it can be overwritten
  // there.
  out_.flush();
  std::string head = headFor(view);
  // An unchanged head, as when the known extent was right, needs no rewriting, so a file that
  // cannot be overwritten works too.
  if (head != head_) {
    // The fields keep their width, so the head its length.
    if (head.size() != head_.size() || !file_.overwriteAt(0, head.data(), head.size()))
      throw PentraceError{kDeviceIoError};
  }
  file_.close();
}

}  // namespace pentrace
