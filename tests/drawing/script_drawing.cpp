/*
 * Reads an EAGLE script into line segments, areas and text places. Tokens cuts the script up on
 * demand, Reader gathers the words, points and texts of one command and then draws it into the
 * result, and the append functions turn shapes into segments. Reading runs one token ahead:
 * command() gives back the token after its command and run() goes on from there. The text size is
 * the one setting carried from command to command.
 */
#include "drawing/script_drawing.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <string_view>
#include <vector>

namespace pentrace::drawing {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kFlatness = 0.0005;  // mm between a chord and its arc

enum class TokenKind { Word, Point, Text, End };

struct Token {
  TokenKind kind;
  std::string word;  // the word as written, or the text without its quotes
  Point point;
};

// Splits the script into words, points "(x y)", quoted texts and command ends ';'.
class Tokens {
 public:
  Tokens(const std::string& script, std::size_t& overflowMarks)
      : in_(script), overflowMarks_(overflowMarks) {}

  std::optional<Token> next() {
    while (at_ < in_.size() && std::isspace(static_cast<unsigned char>(in_[at_]))) ++at_;
    if (at_ >= in_.size()) return std::nullopt;
    char c = in_[at_];
    if (c == ';') {
      ++at_;
      return Token{TokenKind::End, ";", {}};
    }
    if (c == '\'') return text();
    if (c == '(') return point();
    std::size_t start = at_;
    while (at_ < in_.size() && !std::isspace(static_cast<unsigned char>(in_[at_])) &&
           in_[at_] != ';' && in_[at_] != '(' && in_[at_] != '\'') {
      ++at_;
    }
    return Token{TokenKind::Word, in_.substr(start, at_ - start), {}};
  }

 private:
  Token text() {
    std::string text;
    ++at_;
    while (at_ < in_.size()) {
      if (in_[at_] == '\'') {
        // Two quotes in a row stand for one in the text: 'it''s' gives it's. An unclosed text runs
        // to the end of the script.
        if (at_ + 1 < in_.size() && in_[at_ + 1] == '\'') {
          text += '\'';
          at_ += 2;
          continue;
        }
        ++at_;
        break;
      }
      text += in_[at_++];
    }
    return Token{TokenKind::Text, text, {}};
  }

  Token point() {
    std::size_t end = in_.find(')', at_);
    if (end == std::string::npos) end = in_.size();
    std::string inside = in_.substr(at_ + 1, end - at_ - 1);
    // Without a closing bracket end is the script's size, and min keeps at_ from passing it.
    at_ = std::min(end + 1, in_.size());
    std::array<double, 2> values{};
    std::size_t count = 0;
    const char* p = inside.c_str();
    while (*p != '\0' && count < 2) {
      while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
      // A % may stand before either number; it is counted and skipped, so (%1 2) still gives the
      // point 1, 2.
      if (*p == '%') {
        ++overflowMarks_;
        ++p;
      }
      char* after = nullptr;
      double value = std::strtod(p, &after);
      if (after == p) break;
      values[count++] = value;
      p = after;
    }
    // Brackets without two numbers come back as a word, so they do not add a point to the command.
    if (count < 2) return Token{TokenKind::Word, "(" + inside + ")", {}};
    return Token{TokenKind::Point, "", {values[0], values[1]}};
  }

  const std::string& in_;
  std::size_t& overflowMarks_;
  std::size_t at_ = 0;
};

// No two names share their first three letters, so an abbreviation matches at most one; a new name
// that breaks this would make the order matter.
constexpr std::array<std::string_view, 11> kCommands = {
    "ARC", "CHANGE", "CIRCLE", "GRID", "LAYER", "POLYGON", "RECT", "SET", "TEXT", "WINDOW", "WIRE"};

std::string upper(std::string word) {
  for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return word;
}

// The command a word names, whole or abbreviated to at least three letters.
std::optional<std::string_view> commandNamed(const std::string& word) {
  std::string name = upper(word);
  if (name.size() < 3) return std::nullopt;
  for (std::string_view command : kCommands) {
    if (command.starts_with(name)) return command;
  }
  return std::nullopt;
}

double orientation(const std::vector<std::string>& words) {
  for (const std::string& word : words) {
    std::string w = upper(word);
    std::size_t r = w.find('R');
    // Before the R only S and M may stand, and after it only a number: R90 and MR180 give 90 and
    // 180, while LAYER is passed over.
    if (r == std::string::npos || w.find_first_not_of("SM") < r) continue;
    char* end = nullptr;
    double angle = std::strtod(w.c_str() + r + 1, &end);
    if (end != w.c_str() + r + 1 && *end == '\0') return angle;
  }
  return 0;
}

bool hasWord(const std::vector<std::string>& words, std::string_view wanted) {
  return std::any_of(words.begin(), words.end(),
                     [&](const std::string& w) { return upper(w) == wanted; });
}

void appendPolyline(std::vector<Segment>& out, const std::vector<Point>& points, bool closed) {
  for (std::size_t i = 1; i < points.size(); ++i) out.push_back({points[i - 1], points[i]});
  // An outline whose last point repeats the first needs no closing segment, and with two points it
  // would run back over the same line.
  if (closed && points.size() > 2) {
    const Point& first = points.front();
    const Point& last = points.back();
    if (first.x != last.x || first.y != last.y) out.push_back({last, first});
  }
}

// EAGLE's arc: the first point starts it, the second is opposite on the circle, the third gives
// the direction in which it ends. An end in the direction of the start is a whole circle.
void appendEagleArc(std::vector<Segment>& out, Point start, Point opposite, Point end,
                    bool clockwise) {
  Point centre{(start.x + opposite.x) / 2, (start.y + opposite.y) / 2};
  double radius = std::hypot(start.x - centre.x, start.y - centre.y);
  double from = std::atan2(start.y - centre.y, start.x - centre.x);
  double to = std::atan2(end.y - centre.y, end.x - centre.x);
  double sweep = clockwise ? from - to : to - from;
  // Both angles lie from -pi to pi, so their difference is at least -2 pi and adding 4 pi makes it
  // positive before fmod. Going clockwise from 0 to pi/2 gives 3 pi/2, which is then passed on as
  // negative.
  sweep = std::fmod(sweep + 4 * kPi, 2 * kPi);
  if (sweep < 1e-5) sweep = 2 * kPi;
  appendArc(out, centre, radius, from, clockwise ? -sweep : sweep);
}

class Reader {
 public:
  explicit Reader(const std::string& script) : tokens_(script, result_.overflowMarks) {}

  ScriptDrawing run() {
    std::optional<Token> token = tokens_.next();
    while (token) {
      if (token->kind != TokenKind::Word) {
        token = tokens_.next();  // stray points or texts outside a command
        continue;
      }
      token = command(token->word);
    }
    return std::move(result_);
  }

 private:
  // Reads one command from its word to its end; returns the token after it.
  std::optional<Token> command(const std::string& word) {
    std::optional<std::string_view> name = commandNamed(word);
    if (!name)
      ++result_.unknown[upper(word)];
    else
      ++result_.commands[std::string(*name)];
    // Settings such as CHANGE LAYER take command names as arguments, so a command word ends only
    // the drawing commands; the others read on to their semicolon.
    bool drawing = name && (*name == "ARC" || *name == "CIRCLE" || *name == "POLYGON" ||
                            *name == "RECT" || *name == "TEXT" || *name == "WIRE");
    std::vector<std::string> words;
    std::vector<Point> points;
    std::vector<std::string> texts;
    std::optional<Token> token = tokens_.next();
    for (; token && token->kind != TokenKind::End; token = tokens_.next()) {
      if (token->kind == TokenKind::Point)
        points.push_back(token->point);
      else if (token->kind == TokenKind::Text)
        texts.push_back(token->word);
      else if (drawing && commandNamed(token->word))
        break;
      else
        words.push_back(token->word);
    }
    // Steps over the semicolon. A command word that broke the loop is returned instead and becomes
    // the next command.
    if (token && token->kind == TokenKind::End) token = tokens_.next();
    if (name) draw(*name, words, points, texts);
    return token;
  }

  void draw(std::string_view name, const std::vector<std::string>& words,
            const std::vector<Point>& points, const std::vector<std::string>& texts) {
    std::vector<Segment>& lines = result_.drawing.lines;
    if (name == "WIRE") {
      appendPolyline(lines, points, false);
    } else if (name == "POLYGON") {
      appendPolyline(lines, points, true);
      result_.drawing.areas.push_back(points);
    } else if (name == "ARC") {
      bool clockwise = hasWord(words, "CW");
      // Points are taken in threes, one arc each; one or two left over are ignored.
      for (std::size_t i = 0; i + 3 <= points.size(); i += 3) {
        appendEagleArc(lines, points[i], points[i + 1], points[i + 2], clockwise);
      }
    } else if (name == "CIRCLE") {
      for (std::size_t i = 0; i + 2 <= points.size(); i += 2) {
        Point centre = points[i];
        double radius = std::hypot(points[i + 1].x - centre.x, points[i + 1].y - centre.y);
        appendArc(lines, centre, radius, 0, 2 * kPi);
      }
    } else if (name == "RECT") {
      double angle = orientation(words) * kPi / 180;
      for (std::size_t i = 0; i + 2 <= points.size(); i += 2)
        appendRect(points[i], points[i + 1], angle);
    } else if (name == "TEXT") {
      std::string text = texts.empty() ? std::string() : texts.front();
      for (Point p : points)
        result_.drawing.texts.push_back({text, p, textSize_, orientation(words)});
    } else if (name == "CHANGE") {
      // Holds for the TEXT commands that follow; until the first CHANGE SIZE the size is 0.
      if (words.size() >= 2 && upper(words[0]) == "SIZE") textSize_ = std::atof(words[1].c_str());
    }
  }

  // Turns the corners about the centre, with the angle in radians: for corners 0,0 and 4,2 a
  // quarter turn puts the first one at 3,-1.
  void appendRect(Point a, Point b, double angle) {
    Point centre{(a.x + b.x) / 2, (a.y + b.y) / 2};
    std::vector<Point> corners = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}};
    for (Point& p : corners) {
      double dx = p.x - centre.x;
      double dy = p.y - centre.y;
      p = {centre.x + dx * std::cos(angle) - dy * std::sin(angle),
           centre.y + dx * std::sin(angle) + dy * std::cos(angle)};
    }
    appendPolyline(result_.drawing.lines, corners, true);
    result_.drawing.areas.push_back(corners);
  }

  // Declared before tokens_, which is bound to the overflow count inside it: members are set up in
  // the order of their declaration.
  ScriptDrawing result_;
  Tokens tokens_;
  double textSize_ = 0;
};

}  // namespace

ScriptDrawing readScript(const std::string& script) { return Reader(script).run(); }

void appendArc(std::vector<Segment>& out, Point centre, double radius, double start, double sweep) {
  // A chord over the angle step strays radius * (1 - cos(step / 2)) from its arc; solving that for
  // kFlatness gives the step. A radius of 0.5 mm gives about 0.0894, so 71 chords for a circle.
  // The smallest radii take a fixed eighth of a circle, since they could push acos out of its
  // range.
  double step = radius > kFlatness ? 2 * std::acos(1 - kFlatness / radius) : kPi / 4;
  auto pieces = static_cast<std::size_t>(std::ceil(std::abs(sweep) / step));
  pieces = std::clamp<std::size_t>(pieces, 1, 100000);
  Point previous{centre.x + radius * std::cos(start), centre.y + radius * std::sin(start)};
  for (std::size_t i = 1; i <= pieces; ++i) {
    // Computed from i instead of adding steps up, so rounding errors do not pile up and the last
    // chord ends at start + sweep.
    double angle = start + sweep * double(i) / double(pieces);
    Point next{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
    out.push_back({previous, next});
    previous = next;
  }
}

}  // namespace pentrace::drawing
