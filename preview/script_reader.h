// Reads an EAGLE script the way EAGLE carries it out and hands each shape it would draw to a
// sink: GRID (the unit), LAYER, CHANGE LAYER|WIDTH|SIZE|RATIO|STYLE|POUR, WIRE, ARC, CIRCLE,
// TEXT, POLYGON and RECT; SET and WINDOW change nothing drawn. Commands the preview does not
// draw and values it cannot read are counted as warnings and skipped, never fatal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "base/files.h"
#include "base/single.h"
#include "preview/command_words.h"
#include "preview/script_observer.h"
#include "preview/script_scanner.h"
#include "preview/shapes.h"

namespace pentrace {

struct ScriptWarnings {
  uint64_t skippedCommands = 0;  // unknown, or commands the preview does not draw
  std::string firstSkipped;
  uint64_t firstSkippedLine = 0;
  uint64_t unreadableValues = 0;  // an overflow mark or another value EAGLE would refuse
  uint64_t firstUnreadableLine = 0;
  uint64_t textCopiesLeftOut = 0;  // copies of a text at further points, beyond the bound
  uint64_t firstTextCopiesLine = 0;
};

// The text a TEXT command draws at all its points together, its first copy aside: a long
// text at many points would make a picture thousands of times the script's size.
inline constexpr size_t kMostRepeatedTextBytes = 16 * 1024;

// Where reading stands at the start of a line: what EAGLE keeps between commands, the
// command in progress, and the scanner's place. A script read in parts goes on from here.
// What the command in progress has read of its own: a command starts it afresh, and so do its
// end and a value that makes EAGLE skip the rest of it, so that two states are alike in it
// wherever reading on from them reads the same.
struct CommandProgress {
  int points = 0;
  Point first;
  Point second;
  Point last;
  Double curve;
  Double firstCurve;
  bool pathOpen = false;
  bool clockwise = false;
  bool mirrored = false;
  Double degrees;
  int option = -1;
  bool optionDone = false;
  int params = 0;
  std::string param1;
  std::string param2;
  std::string text;
  bool quotedText = false;

  bool operator==(const CommandProgress&) const = default;
};

struct ScriptState {
  Double unit{25.4};  // millimetres per grid unit; EAGLE starts in inches
  Double previousUnit{25.4};
  Pen pen;
  Double textSize{1.778};
  Double textRatio{8};
  std::map<int, std::string> layerNames;
  LineStart lineStart;

  CommandWord command = CommandWord::None;
  bool skipping = false;
  CommandProgress progress;

  // Alike, reading on from either does the same; numbers compare by their bits.
  bool operator==(const ScriptState&) const = default;
  // A wire or polygon has begun its path, and the next piece goes on with it.
  bool openPath() const {
    return progress.pathOpen && !skipping &&
           (command == CommandWord::Wire || command == CommandWord::Polygon);
  }
};

// What a state may hold: layer names, and the bytes of the text and parameters of the
// command in progress.
struct StateBound {
  size_t layerNames = SIZE_MAX;
  size_t bytes = SIZE_MAX;
  bool holds(const ScriptState& state) const {
    const CommandProgress& progress = state.progress;
    return state.layerNames.size() <= layerNames &&
           progress.text.size() + progress.param1.size() + progress.param2.size() <= bytes;
  }
};

// Warnings of a part read after those before it; its lines counted from lineOffset + 1.
void addWarnings(ScriptWarnings& to, const ScriptWarnings& part, uint64_t lineOffset);

class ScriptReader {
 public:
  ScriptReader(InputFile& file, ShapeSink& sink);
  // Goes on from start, with the lines counted from 1 again.
  ScriptReader(InputFile& file, ShapeSink& sink, const ScriptState& start);
  // Reads the whole script; throws only where reading the file fails.
  void readAll();
  // Reads the file as a part of a script that goes on after it (it ends at a line's end):
  // the command in progress stays open.
  void readPart();
  ScriptState state() const;
  // Lines ended in what was read.
  uint64_t lineEnds() const { return scanner_.line() - 1; }

  // Thrown while reading when the state grows beyond the bound set: a part read ahead on a
  // worker keeps its copies of the state small.
  struct StateTooLarge {};
  void limitState(const StateBound& bound) { bound_ = bound; }

  const ScriptWarnings& warnings() const { return warnings_; }
  // A check that sees what is read, line by line; none by default.
  void observe(ScriptObserver* observer) { observer_ = observer; }
  // The layers the script named (LAYER number name), by number.
  const std::map<int, std::string>& layerNames() const { return reading_.layerNames; }

 private:
  void readTokens();
  void startCommand(CommandWord word, const Token& token);
  void finishCommand();
  void parameter(const Token& token);
  void skipCommand(const Token& token);
  void unreadable(const Token& token);
  // A value read but beyond what the picture can place: skipped with the same warning; an
  // observer judges its range itself.
  void unplaceable(const Token& token);
  bool readNumber(const Token& token, double& value);
  Point scaled(Point p) const { return Point{p.x * reading_.unit, p.y * reading_.unit}; }
  bool layerByName(std::string_view name, int& layer) const;

  bool wireWord(const Token& token);
  void wirePoint(Point p);
  void segmentTo(Point p);
  bool arcWord(const Token& token);
  void arcPoint(Point p);
  void circlePoint(Point p);
  void textWord(const Token& token);
  void textPoint(Point p, uint64_t line);
  void polygonPoint(Point p);
  void rectPoint(Point p);
  void changeWord(const Token& token);
  void layerWord(const Token& token);
  void gridWord(const Token& token);

  ScriptScanner scanner_;
  ShapeSink& sink_;
  ScriptObserver* observer_ = nullptr;
  uint64_t tokenLine_ = 1;  // the line of what is being read
  ScriptWarnings warnings_;

  // Where reading stands; its line start is the scanner's.
  ScriptState reading_;
  StateBound bound_;
};

}  // namespace pentrace
