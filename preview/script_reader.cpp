#include "preview/script_reader.h"

#include <array>
#include <cmath>
#include <cstring>

#include "base/ascii.h"
#include "preview/layers.h"

namespace pentrace {

namespace {

constexpr double kPi = 3.14159265358979323846;

constexpr std::array<std::string_view, 2> kEnds{"ROUND", "FLAT"};
constexpr std::array<std::string_view, 4> kArcWords{"CW", "CCW", "ROUND", "FLAT"};
constexpr std::array<std::string_view, 4> kGridUnits{"MIC", "MM", "MIL", "INCH"};
constexpr std::array<double, 4> kGridMillimetres{0.001, 1.0, 0.0254, 25.4};
constexpr std::array<std::string_view, 4> kStyles{"CONTINUOUS", "LONGDASH", "SHORTDASH", "DASHDOT"};
constexpr std::array<std::string_view, 3> kPours{"SOLID", "HATCH", "CUTOUT"};

// CHANGE's options, all of them, so that abbreviations resolve as in EAGLE.
enum ChangeOption { kLayer, kWidth, kSize, kRatio, kStyle, kPour };
constexpr std::array<std::string_view, 24> kChangeOptions{
    "LAYER",     "WIDTH",   "SIZE",  "RATIO",   "STYLE",     "POUR",    "ALIGN",    "CAP",
    "CLASS",     "DISPLAY", "DRILL", "FONT",    "ISOLATE",   "ORPHANS", "PACKAGE",  "RANK",
    "ROUNDNESS", "SHAPE",   "SMD",   "SPACING", "SWAPLEVEL", "TEXT",    "THERMALS", "VALUE",
};

// EAGLE's layers are numbered from 1; a number that names none is no layer.
bool layerNumber(double value, int& layer) {
  if (!(value >= 1 && value <= 9999) || value != std::floor(value)) return false;
  layer = static_cast<int>(value);
  return true;
}

bool samePoint(Point a, Point b) { return a.x == b.x && a.y == b.y; }

double angleOf(Point from, Point to) {
  return std::atan2(to.y - from.y, to.x - from.x) * (180.0 / kPi);
}

Point onCircle(Point centre, double radius, double degrees) {
  double r = degrees * (kPi / 180.0);
  return Point{centre.x + radius * std::cos(r), centre.y + radius * std::sin(r)};
}

// "R90", "MR0", "SR45", "SMR180": EAGLE's orientation of texts and rectangles.
bool orientation(std::string_view word, double& degrees, bool& mirrored) {
  bool mirror = false;
  size_t i = 0;
  for (; i < word.size(); ++i) {
    int c = toAsciiUpper(static_cast<unsigned char>(word[i]));
    if (c == 'M') {
      mirror = true;
    } else if (c != 'S') {
      break;
    }
  }
  if (i >= word.size() || toAsciiUpper(static_cast<unsigned char>(word[i])) != 'R') return false;
  double value = 0;
  if (!scriptNumber(word.substr(i + 1), value)) return false;
  degrees = value;
  mirrored = mirror;
  return true;
}

// The arc of a wire from a to b that turns by curve degrees (counterclockwise when positive).
bool curvedPiece(Point a, Point b, double curve, ArcPiece& arc) {
  if (curve == 0) return false;
  double dx = b.x - a.x;
  double dy = b.y - a.y;
  double chord = std::hypot(dx, dy);
  if (chord == 0 || curve == 0 || std::fabs(curve) >= 360) return false;
  double half = curve * (kPi / 360.0);
  double toCentre = chord / 2 / std::tan(half);
  Point centre{(a.x + b.x) / 2 - dy / chord * toCentre, (a.y + b.y) / 2 + dx / chord * toCentre};
  arc = ArcPiece{a, b, centre, chord / 2 / std::fabs(std::sin(half)), angleOf(centre, a), curve};
  return true;
}

}  // namespace

ScriptReader::ScriptReader(InputFile& file, ShapeSink& sink) : scanner_(file), sink_(sink) {
  text_.reserve(256);
}

ScriptReader::ScriptReader(InputFile& file, ShapeSink& sink, const ScriptState& start)
    : ScriptReader(file, sink) {
  layerNames_ = start.layerNames;
  scanner_.setLineStart(start.lineStart);
  unit_ = start.unit;
  previousUnit_ = start.previousUnit;
  pen_ = start.pen;
  textSize_ = start.textSize;
  textRatio_ = start.textRatio;
  command_ = start.command;
  skipping_ = start.skipping;
  points_ = start.points;
  first_ = start.first;
  second_ = start.second;
  last_ = start.last;
  curve_ = start.curve;
  firstCurve_ = start.firstCurve;
  pathOpen_ = start.pathOpen;
  clockwise_ = start.clockwise;
  mirrored_ = start.mirrored;
  degrees_ = start.degrees;
  option_ = start.option;
  optionDone_ = start.optionDone;
  params_ = start.params;
  param1_ = start.param1;
  param2_ = start.param2;
  text_ = start.text;
  quotedText_ = start.quotedText;
}

ScriptState ScriptReader::state() const {
  ScriptState s;
  s.layerNames = layerNames_;
  s.lineStart = scanner_.lineStart();
  s.unit = unit_;
  s.previousUnit = previousUnit_;
  s.pen = pen_;
  s.textSize = textSize_;
  s.textRatio = textRatio_;
  s.command = command_;
  s.skipping = skipping_;
  s.points = points_;
  s.first = first_;
  s.second = second_;
  s.last = last_;
  s.curve = curve_;
  s.firstCurve = firstCurve_;
  s.pathOpen = pathOpen_;
  s.clockwise = clockwise_;
  s.mirrored = mirrored_;
  s.degrees = degrees_;
  s.option = option_;
  s.optionDone = optionDone_;
  s.params = params_;
  s.param1 = param1_;
  s.param2 = param2_;
  s.text = text_;
  s.quotedText = quotedText_;
  return s;
}

namespace {

// Bit for bit, so that a NaN or a -0 that reading would carry on with counts as well.
bool same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool same(Point a, Point b) { return same(a.x, b.x) && same(a.y, b.y); }

}  // namespace

bool ScriptState::sameAs(const ScriptState& o) const {
  if (!same(unit, o.unit) || !same(previousUnit, o.previousUnit) || pen.layer != o.pen.layer ||
      !same(pen.width, o.pen.width) || pen.style != o.pen.style || pen.flatEnds != o.pen.flatEnds ||
      pen.hatched != o.pen.hatched || !same(textSize, o.textSize) ||
      !same(textRatio, o.textRatio) || !(lineStart == o.lineStart) || command != o.command ||
      skipping != o.skipping || layerNames != o.layerNames) {
    return false;
  }
  if (skipping || command == CommandWord::None) return true;
  // What each command reads of its own state before it writes it.
  switch (command) {
    case CommandWord::Wire:
      return points == o.points && same(last, o.last) && same(curve, o.curve) &&
             pathOpen == o.pathOpen;
    case CommandWord::Polygon:
      return points == o.points && same(first, o.first) && same(second, o.second) &&
             same(last, o.last) && same(curve, o.curve) && same(firstCurve, o.firstCurve) &&
             pathOpen == o.pathOpen;
    case CommandWord::Arc:
      return points == o.points && same(first, o.first) && same(second, o.second) &&
             clockwise == o.clockwise;
    case CommandWord::Circle:
      return points == o.points && same(first, o.first);
    case CommandWord::Rect:
      return points == o.points && same(first, o.first) && same(degrees, o.degrees);
    case CommandWord::Text:
      return text == o.text && quotedText == o.quotedText && same(degrees, o.degrees) &&
             mirrored == o.mirrored;
    case CommandWord::Change:
      return option == o.option && optionDone == o.optionDone;
    case CommandWord::Layer:
      return params == o.params && (params < 1 || param1 == o.param1) &&
             (params < 2 || param2 == o.param2);
    default:
      return true;  // GRID, SET, WINDOW and the others keep nothing of their own
  }
}

void addWarnings(ScriptWarnings& to, const ScriptWarnings& part, uint64_t lineOffset) {
  if (to.skippedCommands == 0 && part.skippedCommands != 0) {
    to.firstSkipped = part.firstSkipped;
    to.firstSkippedLine = part.firstSkippedLine + lineOffset;
  }
  to.skippedCommands += part.skippedCommands;
  if (to.unreadableValues == 0 && part.unreadableValues != 0)
    to.firstUnreadableLine = part.firstUnreadableLine + lineOffset;
  to.unreadableValues += part.unreadableValues;
}

void ScriptReader::readAll() {
  readTokens();
  finishCommand();
}

void ScriptReader::readPart() { readTokens(); }

void ScriptReader::readTokens() {
  for (;;) {
    if (command_ == CommandWord::Wire && !skipping_) {
      // In millimetres, as the program writes its scripts, a point needs no scaling.
      for (bool found = true; found;) {
        Point p = scanner_.plainPoint(found);
        if (found) wirePoint(unit_ == 1 ? p : scaled(p));
      }
    }
    const Token& token = scanner_.next();
    if (token.kind == Token::Kind::End) break;
    if (token.kind == Token::Kind::Semicolon) {
      finishCommand();
      continue;
    }
    if (token.kind == Token::Kind::Word && (command_ == CommandWord::None || token.startsLine)) {
      CommandWord word = commandWord(token.text);
      if (word != CommandWord::None || command_ == CommandWord::None) {
        finishCommand();
        startCommand(word, token);
        continue;
      }
    }
    if (command_ == CommandWord::None) {
      skipCommand(token);
      continue;
    }
    if (!skipping_) parameter(token);
  }
}

void ScriptReader::startCommand(CommandWord word, const Token& token) {
  command_ = word;
  if (word == CommandWord::None || word == CommandWord::Other) {
    skipCommand(token);
    return;
  }
  skipping_ = false;
  points_ = 0;
  curve_ = 0;
  firstCurve_ = 0;
  pathOpen_ = false;
  clockwise_ = false;
  mirrored_ = false;
  degrees_ = 0;
  option_ = -1;
  optionDone_ = false;
  params_ = 0;
  text_.clear();
  quotedText_ = false;
}

void ScriptReader::skipCommand(const Token& token) {
  ++warnings_.skippedCommands;
  if (warnings_.skippedCommands == 1) {
    warnings_.firstSkipped =
        token.kind == Token::Kind::Word ? std::string(token.text.substr(0, 40)) : std::string("(");
    warnings_.firstSkippedLine = token.line;
  }
  command_ = CommandWord::Other;
  skipping_ = true;
}

// EAGLE refuses the value and with it the rest of the command; what it drew stays.
void ScriptReader::unreadable(const Token& token) {
  ++warnings_.unreadableValues;
  if (warnings_.unreadableValues == 1) warnings_.firstUnreadableLine = token.line;
  if (pathOpen_) sink_.endPath();
  pathOpen_ = false;
  skipping_ = true;
}

bool ScriptReader::readNumber(const Token& token, double& value) {
  if (scriptNumber(token.text, value)) return true;
  unreadable(token);
  return false;
}

void ScriptReader::finishCommand() {
  if (!skipping_) {
    switch (command_) {
      case CommandWord::Wire:
      case CommandWord::Polygon:
        if (pathOpen_) sink_.endPath();
        break;
      case CommandWord::Layer: {
        int layer = 0;
        double number = 0;
        if (params_ == 1) {
          if (scriptNumber(param1_, number) ? layerNumber(number, layer)
                                            : layerByName(param1_, layer)) {
            pen_.layer = layer;
          }
        } else if (params_ == 2 && scriptNumber(param1_, number) && layerNumber(number, layer)) {
          layerNames_[layer] = param2_.substr(0, 64);
          sink_.layerNamed(layer, layerNames_[layer]);
        }
        break;
      }
      default:
        break;
    }
  }
  pathOpen_ = false;
  command_ = CommandWord::None;
  skipping_ = false;
}

bool ScriptReader::layerByName(std::string_view name, int& layer) const {
  for (const auto& [number, named] : layerNames_) {
    if (asciiUpper(named) == asciiUpper(name)) {
      layer = number;
      return true;
    }
  }
  for (int number = 1; number < 100; ++number) {
    std::string_view predefined = predefinedLayerName(number);
    if (!predefined.empty() && asciiUpper(predefined) == asciiUpper(name)) {
      layer = number;
      return true;
    }
  }
  return false;
}

void ScriptReader::parameter(const Token& token) {
  if (token.kind == Token::Kind::Point) {
    if (!token.pointReadable) {
      unreadable(token);
      return;
    }
    Point p = scaled(token.point);
    switch (command_) {
      case CommandWord::Wire:
        wirePoint(p);
        break;
      case CommandWord::Arc:
        arcPoint(p);
        break;
      case CommandWord::Circle:
        circlePoint(p);
        break;
      case CommandWord::Text:
        textPoint(p);
        break;
      case CommandWord::Polygon:
        polygonPoint(p);
        break;
      case CommandWord::Rect:
        rectPoint(p);
        break;
      default:
        break;  // CHANGE, WINDOW, ...: a click on what is there, nothing new drawn
    }
    return;
  }
  bool taken = true;
  switch (command_) {
    case CommandWord::Wire:
    case CommandWord::Polygon:
      taken = wireWord(token);
      break;
    case CommandWord::Arc:
      taken = arcWord(token);
      break;
    case CommandWord::Circle: {
      double width = 0;
      taken = token.kind != Token::Kind::Word || scriptNumber(token.text, width);
      if (token.kind == Token::Kind::Word && taken) pen_.width = width * unit_;
      break;
    }
    case CommandWord::Rect:
      taken = token.kind == Token::Kind::Word && orientation(token.text, degrees_, mirrored_);
      break;
    case CommandWord::Text:
      textWord(token);
      break;
    case CommandWord::Change:
      changeWord(token);
      break;
    case CommandWord::Layer:
      layerWord(token);
      break;
    case CommandWord::Grid:
      gridWord(token);
      break;
    default:
      break;  // SET, WINDOW: nothing drawn changes
  }
  if (taken || token.kind != Token::Kind::Word) return;
  // A drawing command takes no such word: a command word starts the next command.
  CommandWord next = commandWord(token.text);
  if (next == CommandWord::None) return;
  finishCommand();
  startCommand(next, token);
}

// WIRE and POLYGON: a width before the first point, a curve between points, the ends.
bool ScriptReader::wireWord(const Token& token) {
  if (token.kind == Token::Kind::Quoted) return true;  // a signal's name
  int end = keyWord(token.text, kEnds);
  if (end >= 0) {
    pen_.flatEnds = end == 1;
    return true;
  }
  double value = 0;
  if (!scriptNumber(token.text, value)) {
    // Meant as a number (an overflow mark, "@radius", a broken number) but none EAGLE takes.
    char first = token.text.front();
    if (first == '%' || first == '@' || isAsciiDigit(first) || first == '-' || first == '.' ||
        first == '+') {
      unreadable(token);
      return true;
    }
    return false;
  }
  if (points_ == 0) {
    pen_.width = value * unit_;
  } else {
    curve_ = value;
  }
  return true;
}

void ScriptReader::segmentTo(Point p) {
  if (curve_ == 0) {
    sink_.lineTo(p);
    return;
  }
  ArcPiece arc;
  if (curvedPiece(last_, p, curve_, arc)) {
    sink_.arcTo(arc);
  } else {
    sink_.lineTo(p);
  }
  curve_ = 0;
}

// A wire of one point draws nothing, nor does a piece from a point to itself.
void ScriptReader::wirePoint(Point p) {
  if (points_++ == 0) {
    last_ = p;
    return;
  }
  if (samePoint(p, last_)) return;
  if (!pathOpen_) {
    sink_.beginPath(pen_, last_, false);
    pathOpen_ = true;
  }
  segmentTo(p);
  last_ = p;
}

bool ScriptReader::arcWord(const Token& token) {
  if (token.kind == Token::Kind::Quoted) return true;
  int word = keyWord(token.text, kArcWords);
  if (word == 0 || word == 1) {
    clockwise_ = word == 0;
    return true;
  }
  if (word >= 2) {
    pen_.flatEnds = word == 3;
    return true;
  }
  double value = 0;
  if (scriptNumber(token.text, value)) {
    pen_.width = value * unit_;
    return true;
  }
  return false;
}

// ARC: the start, the point opposite it on the circle, a point on the ray to the end.
void ScriptReader::arcPoint(Point p) {
  if (points_ == 0) {
    first_ = p;
    points_ = 1;
    return;
  }
  if (points_ == 1) {
    second_ = p;
    points_ = 2;
    return;
  }
  points_ = 0;
  Point centre{(first_.x + second_.x) / 2, (first_.y + second_.y) / 2};
  double radius = std::hypot(second_.x - first_.x, second_.y - first_.y) / 2;
  if (radius == 0 || samePoint(p, centre)) return;
  double start = angleOf(centre, first_);
  double end = angleOf(centre, p);
  double sweep =
      clockwise_ ? -std::fmod(start - end + 720.0, 360.0) : std::fmod(end - start + 720.0, 360.0);
  if (sweep == 0) return;
  ArcPiece arc{first_, onCircle(centre, radius, end), centre, radius, start, sweep};
  Pen pen = pen_;
  sink_.beginPath(pen, first_, false);
  sink_.arcTo(arc);
  sink_.endPath();
}

void ScriptReader::circlePoint(Point p) {
  if (points_ == 0) {
    first_ = p;
    points_ = 1;
    return;
  }
  points_ = 0;
  double radius = std::hypot(p.x - first_.x, p.y - first_.y);
  if (radius > 0) sink_.circle(pen_, first_, radius);
}

// TEXT: the text quoted (or its words), an orientation, then one copy per point.
void ScriptReader::textWord(const Token& token) {
  if (token.kind == Token::Kind::Quoted) {
    text_.assign(token.text);
    quotedText_ = true;
    return;
  }
  if (orientation(token.text, degrees_, mirrored_)) return;
  if (quotedText_) return;
  if (!text_.empty()) text_.push_back(' ');
  text_.append(token.text);
}

void ScriptReader::textPoint(Point p) {
  if (text_.empty()) return;  // EAGLE places no empty text
  sink_.text(pen_, TextShape{p, text_, textSize_, textRatio_, degrees_, mirrored_});
}

// POLYGON: closed when a point meets the first again, or by the end of the command.
void ScriptReader::polygonPoint(Point p) {
  if (points_ == 0) {
    first_ = last_ = p;
    points_ = 1;
    curve_ = 0;
    return;
  }
  if (samePoint(p, last_)) return;
  if (points_ == 1) {
    second_ = last_ = p;
    firstCurve_ = curve_;
    curve_ = 0;
    points_ = 2;
    return;
  }
  if (!pathOpen_) {
    if (samePoint(p, first_)) {  // two corners make no area
      points_ = 0;
      return;
    }
    sink_.beginPath(pen_, first_, true);
    pathOpen_ = true;
    double curve = curve_;
    last_ = first_;
    curve_ = firstCurve_;
    segmentTo(second_);
    last_ = second_;
    curve_ = curve;
  }
  segmentTo(p);
  last_ = p;
  ++points_;
  if (samePoint(p, first_)) {
    sink_.endPath();
    pathOpen_ = false;
    points_ = 0;
  }
}

void ScriptReader::rectPoint(Point p) {
  if (points_ == 0) {
    first_ = p;
    points_ = 1;
    return;
  }
  points_ = 0;
  if (first_.x == p.x || first_.y == p.y) return;
  Point centre{(first_.x + p.x) / 2, (first_.y + p.y) / 2};
  double r = degrees_ * (kPi / 180.0);
  double c = std::cos(r);
  double s = std::sin(r);
  auto turned = [&](double x, double y) {
    double dx = x - centre.x;
    double dy = y - centre.y;
    return Point{centre.x + dx * c - dy * s, centre.y + dx * s + dy * c};
  };
  Pen pen = pen_;
  pen.width = 0;
  pen.hatched = false;
  sink_.beginPath(pen, turned(first_.x, first_.y), true);
  sink_.lineTo(turned(p.x, first_.y));
  sink_.lineTo(turned(p.x, p.y));
  sink_.lineTo(turned(first_.x, p.y));
  sink_.endPath();
}

// CHANGE option value: sets what the next shapes are drawn with.
void ScriptReader::changeWord(const Token& token) {
  if (option_ < 0) {
    if (token.kind != Token::Kind::Word) return;
    option_ = keyWord(token.text, kChangeOptions);
    if (option_ < 0) option_ = static_cast<int>(kChangeOptions.size());  // not known: ignored
    return;
  }
  if (optionDone_) return;
  optionDone_ = true;
  double value = 0;
  switch (option_) {
    case kLayer: {
      int layer = 0;
      if (scriptNumber(token.text, value) ? layerNumber(value, layer)
                                          : layerByName(token.text, layer)) {
        pen_.layer = layer;
      }
      break;
    }
    case kWidth:
      if (readNumber(token, value)) pen_.width = value * unit_;
      break;
    case kSize:
      if (readNumber(token, value)) textSize_ = value * unit_;
      break;
    case kRatio:
      if (readNumber(token, value)) textRatio_ = value;
      break;
    case kStyle: {
      int style = keyWord(token.text, kStyles);
      if (style >= 0) pen_.style = static_cast<WireStyle>(style);
      break;
    }
    case kPour: {
      int pour = keyWord(token.text, kPours);
      if (pour >= 0) pen_.hatched = pour == 1;
      break;
    }
    default:
      break;
  }
}

void ScriptReader::layerWord(const Token& token) {
  if (token.kind == Token::Kind::Word && (token.text == "??" || token.text.front() == '-')) {
    return;  // deleting a layer changes nothing drawn here
  }
  ++params_;
  if (params_ == 1) param1_.assign(token.text);
  if (params_ == 2) param2_.assign(token.text);
}

void ScriptReader::gridWord(const Token& token) {
  if (token.kind != Token::Kind::Word) return;
  int unit = keyWord(token.text, kGridUnits);
  if (unit >= 0) {
    previousUnit_ = unit_;
    unit_ = kGridMillimetres[unit];
  } else if (sameWord(token.text, "LAST")) {
    std::swap(unit_, previousUnit_);
  } else if (sameWord(token.text, "DEFAULT")) {
    previousUnit_ = unit_;
    unit_ = 25.4;
  }
}

}  // namespace pentrace
