/*
 * Reads a script with the preview's reader and reports what EAGLE would refuse or misread, through
 * one object that is both the reader's shape sink and its observer. The observer calls do nearly
 * all the work: a command's start resets the counters, each point is judged by the command in
 * progress and the points before it, and a command's end closes a polygon still open. The sink
 * side adds just the circles drawn with width 0. Polygon corners are stored up to a limit, so
 * memory does not grow with the script.
 */
#include "preview/script_check.h"

#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "base/eagle_limits.h"
#include "preview/layers.h"
#include "preview/script_observer.h"
#include "preview/script_reader.h"

namespace pentrace {
namespace {

bool same(Point a, Point b) { return samePointToEagle(a.x, a.y, b.x, b.y); }

// Six significant digits, so 1234567 reads 1.23457e+06; the longest such text fits the buffer with
// room to spare.
std::string number(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

bool enclosesNothing(const std::vector<Point>& corners) {
  if (corners.size() < 3) return true;
  OutlineArea outline;
  for (size_t i = 0; i < corners.size(); ++i) {
    const Point a = corners[i];
    // The remainder wraps the last corner round to the first, which adds the closing edge the
    // script need not write.
    const Point b = corners[(i + 1) % corners.size()];
    outline.addEdge(a.x, a.y, b.x, b.y);
  }
  return outline.enclosesNothing();
}

// The first place of a text that EAGLE 6 and later read as a mark rather than a character:
// a backslash that escapes what follows it, an exclamation mark that starts an overline.
std::string_view textMark(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    const char next = i + 1 < bytes.size() ? bytes[i + 1] : '\0';
    if (c == '\\') {
      // An escaped pair is stepped over whole, so its second character is not judged again: in
      // \\!a the two backslashes pass and the exclamation mark after them is still found.
      if (next == '\\' || next == '!') {
        ++i;
        continue;
      }
      return "a backslash, which EAGLE 6 and later take as an escape (\\\\ writes one)";
    }
    // EAGLE's rule: no overline from a last '!' or one before a blank, '!', a quote or a
    // closing bracket.
    if (c == '!' && next != '\0' &&
        std::string_view(" !\"')]}").find(next) == std::string_view::npos)
      return "an exclamation mark, which starts an overline in EAGLE 6 and later (\\! writes one)";
  }
  return {};
}

class ScriptCheck : public ShapeSink, public ScriptObserver {
 public:
  ScriptCheck(float eagleVersion, const FindingSink& found)
      : textMarks_(eagleVersion >= 6), found_(found) {}

  uint64_t findings() const { return findings_; }

  // ShapeSink: the shapes as EAGLE would draw them.
  void beginPath(const Pen&, Point, bool) override {}
  void lineTo(Point) override {}
  void arcTo(const ArcPiece&) override {}
  void endPath() override {}
  // The sink's calls carry no line. The reader tells the observer of a point before it draws with
  // it, so line_ is already that of the circle's second point.
  void circle(const Pen& pen, Point, double) override {
    // (the width EAGLE starts with is the user's: only a 0 the script set counts)
    if (pen.width == 0 && widthSet_) say(line_, "a circle of width 0, which EAGLE fills");
  }
  void text(const Pen&, const TextShape&) override {}

  // ScriptObserver: the commands and values as they are read.
  void commandStarted(CommandWord command, uint64_t line) override {
    line_ = line;
    command_ = command;
    points_ = 0;
    corners_.clear();
    cornersCut_ = false;
  }
  void unknownCommand(std::string_view text, uint64_t line) override {
    if (text.empty()) {
      say(line, "a value outside any command");
    } else {
      say(line, "no command of EAGLE: " + std::string(text.substr(0, 40)));
    }
  }
  void point(Point p, uint64_t line) override {
    line_ = line;
    // Written as a negated test so that a coordinate that is not a number is reported too; the
    // limits in changed() and layer() are tested the same way.
    if (!(std::fabs(p.x) <= kEagleReach && std::fabs(p.y) <= kEagleReach)) {
      say(line, "a point beyond EAGLE's reach of " + number(kEagleReach) + " mm: (" + number(p.x) +
                    " " + number(p.y) + ")");
    }
    switch (command_) {
      case CommandWord::Wire:
        // last_ still holds the previous point here, since it is replaced after the switch.
        if (points_ > 0 && same(p, last_))
          say(line, "a point EAGLE takes as the one before: the wire ends there");
        break;
      case CommandWord::Polygon:
        polygonCorner(p, line);
        break;
      case CommandWord::Arc:
        if (points_ == 0) first_ = p;
        if (points_ == 1 && same(p, last_)) say(line, "an arc of no diameter to EAGLE");
        if (points_ == 2) {
          if (same(p, first_)) say(line, "an arc of 0 or 360 degrees to EAGLE, which it refuses");
          points_ = -1;  // the next point starts another arc
        }
        break;
      case CommandWord::Circle:
        if (points_ == 1 && same(p, last_)) say(line, "a circle of no radius to EAGLE");
        if (points_ == 1) points_ = -1;
        break;
      case CommandWord::Rect:
        // Each test lets one coordinate differ: (0 0) (5 0) matches {p.x, last_.y}, so the
        // rectangle has no height.
        if (points_ == 1 && (same(p, {last_.x, p.y}) || same(p, {p.x, last_.y})))
          say(line, "a rectangle of no width or height to EAGLE");
        if (points_ == 1) points_ = -1;
        break;
      default:
        break;
    }
    last_ = p;
    ++points_;
  }
  void changed(ChangedValue what, double value, uint64_t line) override {
    switch (what) {
      case ChangedValue::Width:
        widthSet_ = true;
        if (!(value >= 0 && value <= kWidestWire))
          say(line, "width " + number(value) + " mm: EAGLE takes 0 to 200 mm");
        break;
      case ChangedValue::Size:
        if (!(value >= 0 && value <= kLargestTextHeight))
          say(line, "text size " + number(value) + " mm: EAGLE's largest is 50.8 mm (2 inches)");
        break;
      case ChangedValue::Ratio:
        if (!(value >= 0 && value <= kLargestTextRatio))
          say(line, "text ratio " + number(value) + ": EAGLE takes 0 to 31 %");
        break;
    }
  }
  void layer(double value, bool named, uint64_t line) override {
    // The range is tested before the cast to int below, which is undefined for a value an int
    // cannot hold.
    if (!(value >= 1 && value <= kHighestLayer) || value != std::floor(value)) {
      say(line, "layer " + number(value) + ": EAGLE has layers 1 to 255");
      return;
    }
    const int layer = static_cast<int>(value);
    if (named && layer < kFirstUserLayer) {
      const std::string_view own = predefinedLayerName(layer);
      say(line, "a name for layer " + std::to_string(layer) +
                    (own.empty() ? std::string(", one of EAGLE's own below 100")
                                 : ", EAGLE's " + std::string(own) + ": it renames it"));
    }
  }
  void text(std::string_view bytes, uint64_t line) override {
    if (!textMarks_) return;
    const std::string_view mark = textMark(bytes);
    if (!mark.empty()) say(line, "a text with " + std::string(mark));
  }
  void unreadable(std::string_view text, uint64_t line) override {
    // For a broken point the reader hands over an empty text, so that case is worded as a number
    // as well.
    if (text.find('%') != std::string_view::npos || text.empty()) {
      say(line, "a number EAGLE cannot read (the overflow mark %, or no number): it stops there");
    } else {
      say(line, "a value EAGLE cannot read: " + std::string(text.substr(0, 40)));
    }
  }
  void commandEnded(uint64_t) override {
    // line_ is the line of the last corner, not that of the command's end. A polygon that has
    // already closed left points_ at 0 and is not checked twice.
    if (command_ == CommandWord::Polygon && points_ > 0) closePolygon(line_);
    command_ = CommandWord::None;
    points_ = 0;
  }

 private:
  void say(uint64_t line, const std::string& finding) {
    ++findings_;
    found_(line, finding);
  }

  void polygonCorner(Point p, uint64_t line) {
    if (points_ == 0) {
      first_ = p;
      corners_.clear();
      cornersCut_ = false;
      keep(p);
      return;
    }
    // Tested before the match with first_: after one corner, last_ and first_ are the same, so (0
    // 0) (0 0) is reported as two corners in a row and then, by closePolygon, as enclosing
    // nothing.
    if (same(p, last_)) {
      say(line, "two corners EAGLE takes as one in a row: the polygon closes there");
      closePolygon(line);
      points_ = -1;
      return;
    }
    if (same(p, first_)) {
      // The first corner again closes the polygon; a next point begins another.
      closePolygon(line);
      points_ = -1;
      return;
    }
    keep(p);
  }

  void keep(Point p) {
    if (corners_.size() < kMostCornersCrossChecked) {
      corners_.push_back(p);
    } else {
      // Once a corner is dropped, closePolygon makes neither test, because the stored part would
      // be closed by an edge the polygon does not have.
      cornersCut_ = true;
    }
  }

  void closePolygon(uint64_t line) {
    if (!cornersCut_) {
      // (crossings first: the halves of a figure eight enclose no area together)
      if (corners_.size() > 3 && outlineCrossesItself(corners_)) {
        say(line, "a polygon whose edges cross");
      } else if (enclosesNothing(corners_)) {
        say(line, "a polygon that encloses nothing");
      }
    }
    corners_.clear();
    cornersCut_ = false;
  }

  const bool textMarks_;
  // A reference, so the caller's sink must outlive this object, as it does in checkScript.
  const FindingSink& found_;
  uint64_t findings_ = 0;
  uint64_t line_ = 1;
  CommandWord command_ = CommandWord::None;
  // Signed, because a finished shape sets it to -1 and the increment at the end of point() brings
  // it to 0.
  long points_ = 0;  // of the shape in progress
  Point first_;
  Point last_;
  std::vector<Point> corners_;  // of the polygon in progress, as many as are checked
  bool cornersCut_ = false;
  bool widthSet_ = false;
};

}  // namespace

uint64_t checkScript(InputFile& script, float eagleVersion, const FindingSink& found) {
  ScriptCheck check(eagleVersion, found);
  ScriptReader reader(script, check);
  // Set before reading starts, or the first commands would go by unseen.
  reader.observe(&check);
  reader.readAll();
  return check.findings();
}

}  // namespace pentrace
