// Reads an EAGLE script the way EAGLE carries it out and hands each shape it would draw to a
// sink: GRID (the unit), LAYER, CHANGE LAYER|WIDTH|SIZE|RATIO|STYLE|POUR, WIRE, ARC, CIRCLE,
// TEXT, POLYGON and RECT; SET and WINDOW change nothing drawn. Commands the preview does not
// draw and values it cannot read are counted as warnings and skipped, never fatal.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "base/files.h"
#include "preview/command_words.h"
#include "preview/script_scanner.h"
#include "preview/shapes.h"

namespace pentrace {

struct ScriptWarnings {
  uint64_t skippedCommands = 0;  // unknown, or commands the preview does not draw
  std::string firstSkipped;
  uint64_t firstSkippedLine = 0;
  uint64_t unreadableValues = 0;  // an overflow mark or another value EAGLE would refuse
  uint64_t firstUnreadableLine = 0;
};

class ScriptReader {
 public:
  ScriptReader(InputFile& file, ShapeSink& sink);
  // Reads the whole script; throws only where reading the file fails.
  void readAll();

  const ScriptWarnings& warnings() const { return warnings_; }
  // The layers the script named (LAYER number name), by number.
  const std::map<int, std::string>& layerNames() const { return layerNames_; }

 private:
  void startCommand(CommandWord word, const Token& token);
  void finishCommand();
  void parameter(const Token& token);
  void skipCommand(const Token& token);
  void unreadable(const Token& token);
  bool readNumber(const Token& token, double& value);
  Point scaled(Point p) const { return Point{p.x * unit_, p.y * unit_}; }
  bool layerByName(std::string_view name, int& layer) const;

  bool wireWord(const Token& token);
  void wirePoint(Point p);
  void segmentTo(Point p);
  bool arcWord(const Token& token);
  void arcPoint(Point p);
  void circlePoint(Point p);
  void textWord(const Token& token);
  void textPoint(Point p);
  void polygonPoint(Point p);
  void rectPoint(Point p);
  void changeWord(const Token& token);
  void layerWord(const Token& token);
  void gridWord(const Token& token);

  ScriptScanner scanner_;
  ShapeSink& sink_;
  ScriptWarnings warnings_;
  std::map<int, std::string> layerNames_;

  // Lasting state, as EAGLE keeps it between commands.
  double unit_ = 25.4;  // millimetres per grid unit; EAGLE starts in inches
  double previousUnit_ = 25.4;
  Pen pen_;
  double textSize_ = 1.778;
  double textRatio_ = 8;

  // The command being carried out.
  CommandWord command_ = CommandWord::None;
  bool skipping_ = false;
  int points_ = 0;
  Point first_;
  Point second_;
  Point last_;
  double curve_ = 0;
  double firstCurve_ = 0;
  bool pathOpen_ = false;
  bool clockwise_ = false;
  bool mirrored_ = false;
  double degrees_ = 0;
  int option_ = -1;  // CHANGE: the option named
  bool optionDone_ = false;
  int params_ = 0;  // LAYER
  std::string param1_;
  std::string param2_;
  std::string text_;  // TEXT
  bool quotedText_ = false;
};

}  // namespace pentrace
