/*
 * Turns the tokens of a script into shapes for a sink. readTokens splits them into commands,
 * parameter passes each point or word to the handler of the command in progress, and the handlers
 * draw with the pen, unit and text settings that earlier commands left. Those settings and the
 * progress of the open command live together in reading_, so state() can hand them to another
 * reader that goes on from there. finishCommand ends an open path and carries out LAYER, so it has
 * to run before another command starts. Warnings are counted apart from that state.
 */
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
// In the order of kGridUnits, whose index picks the factor: MIL stands at 2 and gives 0.0254.
constexpr std::array<double, 4> kGridMillimetres{0.001, 1.0, 0.0254, 25.4};
constexpr std::array<std::string_view, 4> kStyles{"CONTINUOUS", "LONGDASH", "SHORTDASH", "DASHDOT"};
constexpr std::array<std::string_view, 3> kPours{"SOLID", "HATCH", "CUTOUT"};

// CHANGE's options, all of them, so that abbreviations resolve as in EAGLE.
enum ChangeOption { kLayer, kWidth, kSize, kRatio, kStyle, kPour };
// The first six stand in the order of ChangeOption, whose values are indexes into this array. The
// options after POUR are recognised but change nothing.
constexpr std::array<std::string_view, 24> kChangeOptions{
    "LAYER",     "WIDTH",   "SIZE",  "RATIO",   "STYLE",     "POUR",    "ALIGN",    "CAP",
    "CLASS",     "DISPLAY", "DRILL", "FONT",    "ISOLATE",   "ORPHANS", "PACKAGE",  "RANK",
    "ROUNDNESS", "SHAPE",   "SMD",   "SPACING", "SWAPLEVEL", "TEXT",    "THERMALS", "VALUE",
};

// EAGLE's layers are numbered from 1; a number that names none is no layer.
bool layerNumber(double value, int& layer) {
  // Also false for a value that is not a number, and for fractions such as 12.5; layer is then
  // left as it was.
  if (!(value >= 1 && value <= 9999) || value != std::floor(value)) return false;
  layer = static_cast<int>(value);
  return true;
}

// A length the picture can place: EAGLE's own area is far smaller, and beyond this a number
// would lose the picture's digits or the drawing's extent.
constexpr double kFarthestMillimetres = 1e9;

// Infinity and a value that is not a number fail the comparison too.
bool placeable(double millimetres) { return std::fabs(millimetres) <= kFarthestMillimetres; }

// A width or a text size: none is negative.
bool placeableSize(double millimetres) {
  return millimetres >= 0 && millimetres <= kFarthestMillimetres;
}

bool samePoint(Point a, Point b) { return a.x == b.x && a.y == b.y; }

double angleOf(Point from, Point to) {
  // Counterclockwise from the x axis, between -180 and 180 degrees; arcPoint relies on that range.
  return std::atan2(to.y - from.y, to.x - from.x) * (180.0 / kPi);
}

Point onCircle(Point centre, double radius, double degrees) {
  double r = degrees * (kPi / 180.0);
  return Point{centre.x + radius * std::cos(r), centre.y + radius * std::sin(r)};
}

// "R90", "MR0", "SR45", "SMR180": EAGLE's orientation of texts and rectangles.
bool orientation(std::string_view word, double& degrees, bool& mirrored) {
  // Letters S and M may come in either order and case before the R; S has no effect here. The
  // results are written just on success, so a caller can try a word and then take it as something
  // else: "MR90" gives 90 and mirrored.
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
  // No circle fits two equal points or a full turn. False makes segmentTo draw a straight line
  // instead.
  if (chord == 0 || curve == 0 || std::fabs(curve) >= 360) return false;
  // The centre lies on the chord's perpendicular bisector. From (0 0) to (2 0) with curve 90, half
  // is 45 degrees, toCentre is 1, the centre (1 1) and the radius 1.414; the arc starts at -135
  // degrees and ends at -45, which is b. A negative curve, or one beyond 180, flips the tangent's
  // sign and puts the centre on the other side.
  double half = curve * (kPi / 360.0);
  double toCentre = chord / 2 / std::tan(half);
  Point centre{(a.x + b.x) / 2 - dy / chord * toCentre, (a.y + b.y) / 2 + dx / chord * toCentre};
  arc = ArcPiece{a, b, centre, chord / 2 / std::fabs(std::sin(half)), angleOf(centre, a), curve};
  return true;
}

}  // namespace

ScriptReader::ScriptReader(InputFile& file, ShapeSink& sink) : scanner_(file), sink_(sink) {
  reading_.progress.text.reserve(256);
}

ScriptReader::ScriptReader(InputFile& file, ShapeSink& sink, const ScriptState& start)
    : ScriptReader(file, sink) {
  reading_ = start;
  scanner_.setLineStart(start.lineStart);
}

// The line start is the scanner's own, so it is copied in here and put back by the constructor
// that takes a state.
ScriptState ScriptReader::state() const {
  ScriptState s = reading_;
  s.lineStart = scanner_.lineStart();
  return s;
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
  if (to.textCopiesLeftOut == 0 && part.textCopiesLeftOut != 0)
    to.firstTextCopiesLine = part.firstTextCopiesLine + lineOffset;
  to.textCopiesLeftOut += part.textCopiesLeftOut;
}

void ScriptReader::readAll() {
  readTokens();
  // The last command may lack its semicolon; without this its path would stay open and a LAYER
  // would not take effect.
  finishCommand();
}

// Leaves the command in progress open, so that state() tells where reading stands at the part's
// end, even in the middle of a wire.
void ScriptReader::readPart() { readTokens(); }

void ScriptReader::readTokens() {
  for (;;) {
    // A shortcut for long wires: points are taken straight from the scanner until it finds
    // something else, which next() then reads. wirePoint changes neither the command nor skipping,
    // so the condition need not be tested again for each point.
    if (reading_.command == CommandWord::Wire && !reading_.skipping) {
      // In millimetres, as the program writes its scripts, a point needs no scaling.
      for (bool found = true; found;) {
        tokenLine_ = scanner_.line();
        Point p = scanner_.plainPoint(found);
        if (!found) break;
        p = reading_.unit == 1 ? p : scaled(p);
        if (observer_) observer_->point(p, tokenLine_);
        wirePoint(p);
      }
    }
    const Token& token = scanner_.next();
    tokenLine_ = token.line;
    if (token.kind == Token::Kind::End) break;
    if (token.kind == Token::Kind::Semicolon) {
      finishCommand();
      continue;
    }
    if (token.kind == Token::Kind::Word &&
        (reading_.command == CommandWord::None || token.startsLine)) {
      // A command word at the start of a line ends the command before it even without a semicolon.
      // A word there that names no command remains a parameter of the open command; with none open
      // it goes to startCommand, which counts it as skipped.
      CommandWord word = commandWord(token.text);
      if (word != CommandWord::None || reading_.command == CommandWord::None) {
        finishCommand();
        startCommand(word, token);
        continue;
      }
    }
    if (reading_.command == CommandWord::None) {
      if (observer_) {
        observer_->unknownCommand(token.kind == Token::Kind::Word ? token.text : std::string_view(),
                                  token.line);
      }
      // A point or a quoted text with no command open: what follows is passed over up to a
      // semicolon or a line that starts with a command word.
      skipCommand(token);
      continue;
    }
    if (!reading_.skipping) parameter(token);
    // Parameters can make the state grow, as the words of a TEXT do, so its size is tested after
    // each one that comes through here.
    if (!bound_.holds(reading_)) throw StateTooLarge{};
  }
}

void ScriptReader::startCommand(CommandWord word, const Token& token) {
  if (observer_) {
    if (word == CommandWord::None) {
      observer_->unknownCommand(token.text, token.line);
    } else {
      observer_->commandStarted(word, token.line);
    }
  }
  reading_.command = word;
  if (word == CommandWord::None || word == CommandWord::Other) {
    skipCommand(token);
    return;
  }
  reading_.skipping = false;
  reading_.progress = CommandProgress{};
}

void ScriptReader::skipCommand(const Token& token) {
  ++warnings_.skippedCommands;
  if (warnings_.skippedCommands == 1) {
    warnings_.firstSkipped =
        token.kind == Token::Kind::Word ? std::string(token.text.substr(0, 40)) : std::string("(");
    warnings_.firstSkippedLine = token.line;
  }
  // Set even for an unknown word: were the command left at None, each word after it would be taken
  // for another unknown command and counted again.
  reading_.command = CommandWord::Other;
  reading_.skipping = true;
}

// EAGLE refuses the value and with it the rest of the command; what it drew stays.
void ScriptReader::unreadable(const Token& token) {
  if (observer_) {
    observer_->unreadable(token.kind == Token::Kind::Point ? std::string_view() : token.text,
                          token.line);
  }
  unplaceable(token);
}

// Called directly for a value that reads as a number but is out of range. The observer has been
// handed that value by then, so it is not told of an unreadable one.
void ScriptReader::unplaceable(const Token& token) {
  ++warnings_.unreadableValues;
  if (warnings_.unreadableValues == 1) warnings_.firstUnreadableLine = token.line;
  // Has to come before the progress is cleared, since pathOpen is part of it and the sink would be
  // left with an unfinished path.
  if (reading_.progress.pathOpen) sink_.endPath();
  // Nothing of the command is read any more.
  reading_.progress = CommandProgress{};
  reading_.skipping = true;
}

bool ScriptReader::readNumber(const Token& token, double& value) {
  if (scriptNumber(token.text, value)) return true;
  unreadable(token);
  return false;
}

void ScriptReader::finishCommand() {
  // Told for skipped commands too, so each command the observer saw start also ends for it.
  if (observer_ && reading_.command != CommandWord::None) observer_->commandEnded(tokenLine_);
  if (!reading_.skipping) {
    switch (reading_.command) {
      case CommandWord::Wire:
      case CommandWord::Polygon:
        if (reading_.progress.pathOpen) sink_.endPath();
        break;
      case CommandWord::Layer: {
        int layer = 0;
        double number = 0;
        // The observer gets the number before layerNumber judges it, so a check can report a layer
        // that does not exist.
        if (observer_ && (reading_.progress.params == 1 || reading_.progress.params == 2) &&
            scriptNumber(reading_.progress.param1, number)) {
          observer_->layer(number, reading_.progress.params == 2, tokenLine_);
        }
        // One parameter selects a layer, by number or by name; two give a layer its name. With any
        // other count nothing happens, and a layer that is not found leaves the pen on the old
        // one.
        if (reading_.progress.params == 1) {
          if (scriptNumber(reading_.progress.param1, number)
                  ? layerNumber(number, layer)
                  : layerByName(reading_.progress.param1, layer)) {
            reading_.pen.layer = layer;
          }
        } else if (reading_.progress.params == 2 &&
                   scriptNumber(reading_.progress.param1, number) && layerNumber(number, layer)) {
          reading_.layerNames[layer] = reading_.progress.param2.substr(0, 64);
          sink_.layerNamed(layer, reading_.layerNames[layer]);
        }
        break;
      }
      default:
        break;
    }
  }
  reading_.progress = CommandProgress{};
  reading_.command = CommandWord::None;
  reading_.skipping = false;
}

bool ScriptReader::layerByName(std::string_view name, int& layer) const {
  // Names given by the script are searched before the predefined ones, so a name the script
  // assigned wins over the same name of a predefined layer.
  for (const auto& [number, named] : reading_.layerNames) {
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
    // Points are turned into millimetres as they are read, so a later GRID does not move those
    // already taken.
    Point p = scaled(token.point);
    if (observer_) observer_->point(p, token.line);
    if (!placeable(p.x) || !placeable(p.y)) {
      unplaceable(token);
      return;
    }
    switch (reading_.command) {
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
        textPoint(p, token.line);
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
  switch (reading_.command) {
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
      if (token.kind == Token::Kind::Word && taken) reading_.pen.width = width * reading_.unit;
      break;
    }
    case CommandWord::Rect:
      taken = token.kind == Token::Kind::Word &&
              orientation(token.text, reading_.progress.degrees.value, reading_.progress.mirrored);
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
  // Words that WIRE, POLYGON, ARC, CIRCLE or RECT cannot use may start the next command on the
  // same line: in "WIRE (0 0) (1 1) CIRCLE" the last word ends the wire. TEXT, CHANGE, LAYER and
  // GRID leave taken true, so "TEXT WIRE (1 1)" writes the word WIRE.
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
    reading_.pen.flatEnds = end == 1;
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
  // The place of a number decides its meaning: in "WIRE 0.2 (0 0) 90 (2 0)" the 0.2 is the width,
  // which stays in the pen for later commands, and the 90 bends the piece that follows.
  if (reading_.progress.points == 0) {
    reading_.pen.width = value * reading_.unit;
    if (observer_) observer_->changed(ChangedValue::Width, reading_.pen.width, token.line);
  } else {
    reading_.progress.curve = value;
  }
  return true;
}

// Draws from progress.last to p, so the path must be open and last must still be the old point;
// the callers update it afterwards.
void ScriptReader::segmentTo(Point p) {
  if (reading_.progress.curve == 0) {
    sink_.lineTo(p);
    return;
  }
  ArcPiece arc;
  if (curvedPiece(reading_.progress.last, p, reading_.progress.curve, arc)) {
    sink_.arcTo(arc);
  } else {
    sink_.lineTo(p);
  }
  // A curve holds for one piece; the next is straight unless it is given its own.
  reading_.progress.curve = 0;
}

// A wire of one point draws nothing, nor does a piece from a point to itself.
void ScriptReader::wirePoint(Point p) {
  if (reading_.progress.points++ == 0) {
    reading_.progress.last = p;
    return;
  }
  // A curve given before a repeated point is not used up here and applies to the next piece.
  if (samePoint(p, reading_.progress.last)) return;
  if (!reading_.progress.pathOpen) {
    sink_.beginPath(reading_.pen, reading_.progress.last, false);
    reading_.progress.pathOpen = true;
  }
  segmentTo(p);
  reading_.progress.last = p;
}

bool ScriptReader::arcWord(const Token& token) {
  if (token.kind == Token::Kind::Quoted) return true;
  int word = keyWord(token.text, kArcWords);
  // The indexes follow kArcWords. The direction belongs to the command's progress and is forgotten
  // at its end, while the ends go into the pen and stay.
  if (word == 0 || word == 1) {
    reading_.progress.clockwise = word == 0;
    return true;
  }
  if (word >= 2) {
    reading_.pen.flatEnds = word == 3;
    return true;
  }
  double value = 0;
  if (scriptNumber(token.text, value)) {
    reading_.pen.width = value * reading_.unit;
    return true;
  }
  return false;
}

// ARC: the start, the point opposite it on the circle, a point on the ray to the end.
void ScriptReader::arcPoint(Point p) {
  if (reading_.progress.points == 0) {
    reading_.progress.first = p;
    reading_.progress.points = 1;
    return;
  }
  if (reading_.progress.points == 1) {
    reading_.progress.second = p;
    reading_.progress.points = 2;
    return;
  }
  // Starting the count again lets the same command draw another arc with its next three points.
  reading_.progress.points = 0;
  Point centre{(reading_.progress.first.x + reading_.progress.second.x) / 2,
               (reading_.progress.first.y + reading_.progress.second.y) / 2};
  double radius = std::hypot(reading_.progress.second.x - reading_.progress.first.x,
                             reading_.progress.second.y - reading_.progress.first.y) /
                  2;
  // With no radius or with p on the centre there is no direction to measure.
  if (radius == 0 || samePoint(p, centre)) return;
  double start = angleOf(centre, reading_.progress.first);
  double end = angleOf(centre, p);
  // The difference of two angles is at least -360, so adding 720 keeps the remainder from going
  // negative. With a start of 0 and an end of 90 degrees the sweep is 90 counterclockwise and -270
  // clockwise.
  double sweep = reading_.progress.clockwise ? -std::fmod(start - end + 720.0, 360.0)
                                             : std::fmod(end - start + 720.0, 360.0);
  if (sweep == 0) return;
  // The end is computed on the circle, since p gives just the direction: for a circle of radius 1
  // round (0 0) and p at (0 5) the arc ends at (0 1).
  ArcPiece arc{
      reading_.progress.first, onCircle(centre, radius, end), centre, radius, start, sweep};
  Pen pen = reading_.pen;
  sink_.beginPath(pen, reading_.progress.first, false);
  sink_.arcTo(arc);
  sink_.endPath();
}

void ScriptReader::circlePoint(Point p) {
  if (reading_.progress.points == 0) {
    reading_.progress.first = p;
    reading_.progress.points = 1;
    return;
  }
  reading_.progress.points = 0;
  // The second point lies on the circle, so its distance from the centre is the radius.
  double radius = std::hypot(p.x - reading_.progress.first.x, p.y - reading_.progress.first.y);
  if (radius > 0) sink_.circle(reading_.pen, reading_.progress.first, radius);
}

// TEXT: the text quoted (or its words), an orientation, then one copy per point.
void ScriptReader::textWord(const Token& token) {
  if (token.kind == Token::Kind::Quoted) {
    reading_.progress.text.assign(token.text);
    reading_.progress.quotedText = true;
    return;
  }
  // Tried first, so an unquoted word such as R90 is taken as the orientation and not as text:
  // "TEXT Hello World R90" writes "Hello World" turned by 90 degrees.
  if (orientation(token.text, reading_.progress.degrees.value, reading_.progress.mirrored)) return;
  // Once a quoted text is there, bare words are not added to it.
  if (reading_.progress.quotedText) return;
  if (!reading_.progress.text.empty()) reading_.progress.text.push_back(' ');
  reading_.progress.text.append(token.text);
}

void ScriptReader::textPoint(Point p, uint64_t line) {
  if (reading_.progress.text.empty()) return;  // EAGLE places no empty text
  if (observer_) observer_->text(reading_.progress.text, tokenLine_);
  // points counts the copies drawn.
  const uint64_t copies = static_cast<uint64_t>(reading_.progress.points);
  // The first copy is drawn whatever its length. A further one is left out when the copies drawn
  // so far, times the bytes of the text, exceed the limit, which keeps a long text with many
  // points from swelling the picture.
  if (copies > 0 && copies * reading_.progress.text.size() > kMostRepeatedTextBytes) {
    if (warnings_.textCopiesLeftOut++ == 0) warnings_.firstTextCopiesLine = line;
    return;
  }
  ++reading_.progress.points;
  sink_.text(reading_.pen,
             TextShape{p, reading_.progress.text, reading_.textSize, reading_.textRatio,
                       reading_.progress.degrees, reading_.progress.mirrored});
}

// POLYGON: closed when a point meets the first again, or by the end of the command.
void ScriptReader::polygonPoint(Point p) {
  if (reading_.progress.points == 0) {
    reading_.progress.first = reading_.progress.last = p;
    reading_.progress.points = 1;
    reading_.progress.curve = 0;
    return;
  }
  if (samePoint(p, reading_.progress.last)) return;
  // The first edge is held back until a third corner shows that there is an area; its curve is
  // kept in firstCurve meanwhile.
  if (reading_.progress.points == 1) {
    reading_.progress.second = reading_.progress.last = p;
    reading_.progress.firstCurve = reading_.progress.curve;
    reading_.progress.curve = 0;
    reading_.progress.points = 2;
    return;
  }
  if (!reading_.progress.pathOpen) {
    if (samePoint(p, reading_.progress.first)) {  // two corners make no area
      reading_.progress.points = 0;
      return;
    }
    sink_.beginPath(reading_.pen, reading_.progress.first, true);
    reading_.progress.pathOpen = true;
    // Draws the edge held back, then restores the curve of the present one. For (0 0) (4 0) (4 3)
    // the third point begins the path at (0 0), sends (4 0), and after this block (4 3).
    double curve = reading_.progress.curve;
    reading_.progress.last = reading_.progress.first;
    reading_.progress.curve = reading_.progress.firstCurve;
    segmentTo(reading_.progress.second);
    reading_.progress.last = reading_.progress.second;
    reading_.progress.curve = curve;
  }
  segmentTo(p);
  reading_.progress.last = p;
  ++reading_.progress.points;
  // Closed by its first corner again; the next point of the same command then begins another
  // polygon.
  if (samePoint(p, reading_.progress.first)) {
    sink_.endPath();
    reading_.progress.pathOpen = false;
    reading_.progress.points = 0;
  }
}

void ScriptReader::rectPoint(Point p) {
  if (reading_.progress.points == 0) {
    reading_.progress.first = p;
    reading_.progress.points = 1;
    return;
  }
  reading_.progress.points = 0;
  if (reading_.progress.first.x == p.x || reading_.progress.first.y == p.y) return;
  Point centre{(reading_.progress.first.x + p.x) / 2, (reading_.progress.first.y + p.y) / 2};
  // The corners turn about the rectangle's centre. For (0 0) (4 2) at 90 degrees the centre is (2
  // 1) and the corner (0 0) goes to (3 -1), which leaves it 2 wide and 4 high.
  double r = reading_.progress.degrees * (kPi / 180.0);
  double c = std::cos(r);
  double s = std::sin(r);
  auto turned = [&](double x, double y) {
    double dx = x - centre.x;
    double dy = y - centre.y;
    return Point{centre.x + dx * c - dy * s, centre.y + dx * s + dy * c};
  };
  // A copy, so the outline width of 0 and the solid fill do not reach the shapes drawn after it.
  Pen pen = reading_.pen;
  pen.width = 0;
  pen.hatched = false;
  sink_.beginPath(pen, turned(reading_.progress.first.x, reading_.progress.first.y), true);
  sink_.lineTo(turned(p.x, reading_.progress.first.y));
  sink_.lineTo(turned(p.x, p.y));
  sink_.lineTo(turned(reading_.progress.first.x, p.y));
  sink_.endPath();
}

// CHANGE option value: sets what the next shapes are drawn with.
void ScriptReader::changeWord(const Token& token) {
  if (reading_.progress.option < 0) {
    if (token.kind != Token::Kind::Word) return;
    reading_.progress.option = keyWord(token.text, kChangeOptions);
    if (reading_.progress.option < 0)
      reading_.progress.option = static_cast<int>(kChangeOptions.size());  // not known: ignored
    return;
  }
  // The first value counts and others are ignored: "CHANGE WIDTH 0.2 0.3" sets 0.2.
  if (reading_.progress.optionDone) return;
  reading_.progress.optionDone = true;
  double value = 0;
  switch (reading_.progress.option) {
    case kLayer: {
      int layer = 0;
      if (observer_ && scriptNumber(token.text, value)) observer_->layer(value, false, token.line);
      // A number that is no layer is not looked up as a name; the pen keeps its layer.
      if (scriptNumber(token.text, value) ? layerNumber(value, layer)
                                          : layerByName(token.text, layer)) {
        reading_.pen.layer = layer;
      }
      break;
    }
    case kWidth:
      // readNumber has already reported a failure and set the rest of the command to be skipped.
      if (!readNumber(token, value)) break;
      if (observer_) observer_->changed(ChangedValue::Width, value * reading_.unit, token.line);
      // The limit applies to millimetres, after scaling: a width of 10 with the grid in MIL is
      // 0.254.
      if (placeableSize(value * reading_.unit)) {
        reading_.pen.width = value * reading_.unit;
      } else {
        unplaceable(token);
      }
      break;
    case kSize:
      if (!readNumber(token, value)) break;
      if (observer_) observer_->changed(ChangedValue::Size, value * reading_.unit, token.line);
      if (placeableSize(value * reading_.unit)) {
        reading_.textSize = value * reading_.unit;
      } else {
        unplaceable(token);
      }
      break;
    case kRatio:
      if (readNumber(token, value)) {
        // A ratio is in per cent, so the grid's unit does not touch it.
        reading_.textRatio = value;
        if (observer_) observer_->changed(ChangedValue::Ratio, value, token.line);
      }
      break;
    case kStyle: {
      int style = keyWord(token.text, kStyles);
      // The cast relies on kStyles standing in the order of WireStyle.
      if (style >= 0) reading_.pen.style = static_cast<WireStyle>(style);
      break;
    }
    case kPour: {
      int pour = keyWord(token.text, kPours);
      // SOLID and CUTOUT both clear the hatching.
      if (pour >= 0) reading_.pen.hatched = pour == 1;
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
  // Counted past two although no more than two are stored, so finishCommand can tell a LAYER with
  // too many parameters and leave it without effect.
  ++reading_.progress.params;
  if (reading_.progress.params == 1) reading_.progress.param1.assign(token.text);
  if (reading_.progress.params == 2) reading_.progress.param2.assign(token.text);
}

void ScriptReader::gridWord(const Token& token) {
  if (token.kind != Token::Kind::Word) return;
  int unit = keyWord(token.text, kGridUnits);
  if (unit >= 0) {
    reading_.previousUnit = reading_.unit;
    reading_.unit = kGridMillimetres[unit];
  } else if (sameWord(token.text, "LAST")) {
    // The two units change places, so LAST undoes itself: after MM and then MIL, one LAST gives MM
    // and a second gives MIL again.
    std::swap(reading_.unit, reading_.previousUnit);
  } else if (sameWord(token.text, "DEFAULT")) {
    reading_.previousUnit = reading_.unit;
    reading_.unit = 25.4;
  }
}

}  // namespace pentrace
