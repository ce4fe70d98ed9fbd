#include "preview/svg_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>

#include "base/code_page.h"
#include "preview/layers.h"

namespace pentrace {

namespace {

constexpr size_t kFlushSize = 1 << 16;
constexpr double kLegendRow = 1.6;  // row height per unit of the legend's text size

// Dashes and gaps in hairlines by three: seen at any size of the drawing.
std::span<const int> dashes(WireStyle style) {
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

std::string layerLabel(int layer, const std::map<int, std::string>& names) {
  std::string label = std::to_string(layer);
  auto found = names.find(layer);
  std::string_view name =
      found != names.end() ? std::string_view(found->second) : predefinedLayerName(layer);
  if (!name.empty()) {
    label += ' ';
    label += name;
  }
  return label;
}

}  // namespace

void appendSvgNumber(std::string& out, double v) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  if (!std::isfinite(v) || std::fabs(v) >= 1e14) {
    out += '0';
    return;
  }
  int64_t scaled = static_cast<int64_t>(v * 10000 + (v < 0 ? -0.5 : 0.5));
  uint64_t magnitude = static_cast<uint64_t>(scaled < 0 ? -scaled : scaled);
  uint64_t whole = magnitude / 10000;
  unsigned fraction = static_cast<unsigned>(magnitude % 10000);
  // The whole part backwards from the middle, the fraction forwards from it.
  char text[40];
  char* middle = text + 24;
  char* start = middle;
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
  if (scaled < 0) *--start = '-';
  char* end = middle;
  if (fraction != 0) {
    *end = '.';
    std::memcpy(end + 1, kPairs + 2 * (fraction / 100), 2);
    std::memcpy(end + 3, kPairs + 2 * (fraction % 100), 2);
    // Without its trailing zeros, counted without a branch per digit.
    int zeros = (fraction % 10 == 0) + (fraction % 100 == 0) + (fraction % 1000 == 0);
    end += 5 - zeros;
  }
  out.append(start, static_cast<size_t>(end - start));
}

void appendXmlText(std::string& out, std::string_view bytes) {
  std::string text = cp437ToUtf8(bytes);
  for (char ch : text) {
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
        if (c < 0x20) {  // U+2400 to U+241F: XML 1.0 allows no control characters
          out += "\xE2\x90";
          out += static_cast<char>(0x80 + c);
        } else {
          out += ch;
        }
    }
  }
}

SvgWriter::SvgWriter(OutputFile& file, const DrawingBounds& bounds,
                     const std::map<int, std::string>& layerNames)
    : file_(file), bounds_(bounds), layerNames_(layerNames) {
  out_.reserve(kFlushSize + 4096);
  double minX = bounds.empty ? 0 : bounds.minX;
  double maxY = bounds.empty ? 0 : bounds.maxY;
  double extent = std::max({bounds.width(), bounds.height(), 1.0});
  hairline_ = extent / 1000;
  margin_ = extent / 20;
  legendSize_ = extent / 40;
  size_t rows = bounds.layers.size() + 1;
  viewX_ = minX - margin_;
  viewY_ = -maxY - margin_;
  viewWidth_ = bounds.width() + 2 * margin_;
  // The longest legend row: the drawing's size, or a layer's number and a name of up to 16.
  viewWidth_ = std::max(viewWidth_, margin_ * 2 + legendSize_ * 18);
  legendTop_ = viewY_ + bounds.height() + 2 * margin_;
  viewHeight_ =
      bounds.height() + 3 * margin_ + static_cast<double>(rows) * kLegendRow * legendSize_;

  out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"";
  appendSvgNumber(out_, viewWidth_);
  out_ += "mm\" height=\"";
  appendSvgNumber(out_, viewHeight_);
  out_ += "mm\" viewBox=\"";
  for (double v : {viewX_, viewY_, viewWidth_, viewHeight_}) {
    appendSvgNumber(out_, v);
    out_ += ' ';
  }
  out_.back() = '"';
  out_ += ">\n<title>EAGLE script preview</title>\n<rect x=\"";
  appendSvgNumber(out_, viewX_);
  out_ += "\" y=\"";
  appendSvgNumber(out_, viewY_);
  out_ += "\" width=\"";
  appendSvgNumber(out_, viewWidth_);
  out_ += "\" height=\"";
  appendSvgNumber(out_, viewHeight_);
  out_ +=
      "\" fill=\"#000000\"/>\n<g id=\"drawing\" fill=\"none\" stroke=\"currentColor\" "
      "stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
}

void SvgWriter::flushIfFull() {
  if (out_.size() < kFlushSize) return;
  file_.write(out_.data(), out_.size());
  out_.clear();
}

void SvgWriter::point(Point p) {
  appendSvgNumber(out_, p.x);
  out_ += ' ';
  appendSvgNumber(out_, -p.y);
}

void SvgWriter::useGroup(const Pen& pen) {
  double width = std::max(pen.width, hairline_);
  if (groupOpen_ && pen.layer == group_.layer && width == groupWidth_ &&
      pen.style == group_.style && pen.flatEnds == group_.flatEnds) {
    return;
  }
  if (groupOpen_) out_ += "</g>\n";
  groupOpen_ = true;
  group_ = pen;
  groupWidth_ = width;
  out_ += "<g class=\"layer-";
  out_ += std::to_string(pen.layer);
  bool first = named_.insert(pen.layer).second;
  if (first) {
    out_ += "\" id=\"layer-";
    out_ += std::to_string(pen.layer);
  }
  out_ += "\" color=\"";
  out_ += layerColour(pen.layer);
  out_ += "\" stroke-width=\"";
  appendSvgNumber(out_, width);
  std::span<const int> dash = dashes(pen.style);
  if (dash.size() != 0) {
    out_ += "\" stroke-dasharray=\"";
    for (int length : dash) {
      appendSvgNumber(out_, length * hairline_ * 3);
      out_ += ' ';
    }
    out_.pop_back();
  }
  if (pen.flatEnds) out_ += "\" stroke-linecap=\"butt";
  out_ += "\">\n";
  if (first) {
    out_ += "<title>";
    appendXmlText(out_, layerLabel(pen.layer, layerNames_));
    out_ += "</title>\n";
  }
}

void SvgWriter::beginPath(const Pen& pen, Point start, bool filled) {
  useGroup(pen);
  filled_ = filled;
  out_ += filled ? (pen.hatched ? "<path fill=\"currentColor\" fill-opacity=\"0.4\" d=\"M"
                                : "<path fill=\"currentColor\" d=\"M")
                 : "<path d=\"M";
  point(start);
  lastVerb_ = 'M';
}

void SvgWriter::lineTo(Point to) {
  out_ += lastVerb_ == 'L' ? ' ' : 'L';
  lastVerb_ = 'L';
  point(to);
  flushIfFull();
}

// The y axis turns over: an arc counterclockwise in the script is one with the sweep flag 0.
void SvgWriter::arcTo(const ArcPiece& arc) {
  out_ += 'A';
  appendSvgNumber(out_, arc.radius);
  out_ += ' ';
  appendSvgNumber(out_, arc.radius);
  out_ += std::fabs(arc.sweepDegrees) > 180 ? " 0 1 " : " 0 0 ";
  out_ += arc.sweepDegrees > 0 ? "0 " : "1 ";
  point(arc.end);
  lastVerb_ = 'A';
  flushIfFull();
}

void SvgWriter::endPath() {
  out_ += filled_ ? "Z\"/>\n" : "\"/>\n";
  flushIfFull();
}

void SvgWriter::circle(const Pen& pen, Point centre, double radius) {
  useGroup(pen);
  out_ += "<circle cx=\"";
  appendSvgNumber(out_, centre.x);
  out_ += "\" cy=\"";
  appendSvgNumber(out_, -centre.y);
  out_ += "\" r=\"";
  appendSvgNumber(out_, radius);
  out_ += pen.width == 0 ? "\" fill=\"currentColor\" stroke=\"none\"/>\n" : "\"/>\n";
  flushIfFull();
}

// EAGLE's size is the height of the capitals; its ratio the stroke, in % of the size.
void SvgWriter::text(const Pen& pen, const TextShape& text) {
  useGroup(pen);
  out_ += "<text x=\"";
  appendSvgNumber(out_, text.origin.x);
  out_ += "\" y=\"";
  appendSvgNumber(out_, -text.origin.y);
  out_ += "\" font-family=\"monospace\" font-size=\"";
  appendSvgNumber(out_, text.size * kFontSizePerSize);
  out_ += "\" fill=\"currentColor\"";
  double stroke = text.size * text.ratio / 100;
  if (stroke > 0) {
    out_ += " stroke-width=\"";
    appendSvgNumber(out_, stroke);
    out_ += '"';
  } else {
    out_ += " stroke=\"none\"";
  }
  if (text.degrees != 0 || text.mirrored) {
    out_ += " transform=\"";
    if (text.degrees != 0) {
      out_ += "rotate(";
      appendSvgNumber(out_, -text.degrees);
      out_ += ' ';
      point(text.origin);
      out_ += ')';
    }
    if (text.mirrored) {
      out_ += " matrix(-1 0 0 1 ";
      appendSvgNumber(out_, 2 * text.origin.x);
      out_ += " 0)";
    }
    out_ += '"';
  }
  out_ += " xml:space=\"preserve\">";
  appendXmlText(out_, text.bytes);
  out_ += "</text>\n";
  flushIfFull();
}

void SvgWriter::finish() {
  if (groupOpen_) out_ += "</g>\n";
  groupOpen_ = false;
  out_ += "</g>\n<g id=\"legend\" font-family=\"sans-serif\" font-size=\"";
  appendSvgNumber(out_, legendSize_);
  out_ += "\" fill=\"#c8c8c8\">\n";
  double x = viewX_ + margin_;
  double y = legendTop_;
  for (int layer : bounds_.layers) {
    out_ += "<rect x=\"";
    appendSvgNumber(out_, x);
    out_ += "\" y=\"";
    appendSvgNumber(out_, y);
    out_ += "\" width=\"";
    appendSvgNumber(out_, legendSize_);
    out_ += "\" height=\"";
    appendSvgNumber(out_, legendSize_);
    out_ += "\" fill=\"";
    out_ += layerColour(layer);
    out_ += "\"/>\n<text x=\"";
    appendSvgNumber(out_, x + legendSize_ * 1.5);
    out_ += "\" y=\"";
    appendSvgNumber(out_, y + legendSize_ * 0.9);
    out_ += "\">";
    appendXmlText(out_, layerLabel(layer, layerNames_));
    out_ += "</text>\n";
    y += kLegendRow * legendSize_;
    flushIfFull();
  }
  out_ += "<text x=\"";
  appendSvgNumber(out_, x);
  out_ += "\" y=\"";
  appendSvgNumber(out_, y + legendSize_ * 0.9);
  out_ += "\">";
  appendSvgNumber(out_, std::round(bounds_.width() * 100) / 100);
  out_ += " x ";
  appendSvgNumber(out_, std::round(bounds_.height() * 100) / 100);
  out_ += " mm</text>\n</g>\n</svg>\n";
  file_.write(out_.data(), out_.size());
  out_.clear();
  file_.close();
}

}  // namespace pentrace
