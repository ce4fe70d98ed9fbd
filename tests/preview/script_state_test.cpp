// Where reading a script stands, as a part of a large script drawn on several cores is guessed
// to start: the guess is taken only where it is == to where reading in order stands. Every
// field counts in that comparison, numbers by their bits, found without a list
// (support/state_fields.h); and a command leaves nothing of its own behind, so that readings
// that reach the same line by different ways stand alike there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "preview/script_reader.h"
#include "support/state_fields.h"

namespace pentrace::testing {
namespace {

// A script's text, read as the file it would be.
class TextInput : public InputFile {
 public:
  explicit TextInput(std::string text) : text_(std::move(text)) {}
  size_t read(char* buffer, size_t size) override {
    const size_t count = std::min(size, text_.size() - at_);
    text_.copy(buffer, count, at_);
    at_ += count;
    return count;
  }
  bool isCharacterDevice() const override { return false; }

 private:
  std::string text_;
  size_t at_ = 0;
};

class NoShapes : public ShapeSink {
 public:
  void beginPath(const Pen&, Point, bool) override {}
  void lineTo(Point) override {}
  void arcTo(const ArcPiece&) override {}
  void endPath() override {}
  void circle(const Pen&, Point, double) override {}
  void text(const Pen&, const TextShape&) override {}
};

// Where reading stands after the text, read as the first part of a longer script.
ScriptState stateAfter(const std::string& text) {
  TextInput input(text);
  NoShapes shapes;
  ScriptReader reader(input, shapes);
  reader.readPart();
  return reader.state();
}

TEST(ScriptState, EveryFieldCountsAndNumbersByTheirBits) {
  std::vector<std::string> paths;
  ScriptState walked;
  eachLeaf(walked, [&paths](const auto&, const std::string& path) { paths.push_back(path); });
  ASSERT_GT(paths.size(), 25u);
  for (const std::string& path : paths) {
    ScriptState varied;
    varyAt(varied, path);  // a number at 0 becomes -0
    EXPECT_FALSE(varied == ScriptState{}) << "field " << path << " is not compared:\n"
                                          << describe(varied);
  }
}

// Each command, whole or cut short by a value EAGLE refuses, then the same lasting settings:
// reading on from there must draw the same, and the states must say so.
struct CommandCase {
  const char* name;
  const char* text;
};
constexpr CommandCase kCommands[] = {
    {"wire", "WIRE 0.2 (1 1) (2 2) @+90 (3 3);\n"},
    {"wire left open", "WIRE (1 1) (2 2)\n(3 3);\n"},
    {"arc", "ARC CW (0 0) (2 0) (1 0);\n"},
    {"circle", "CIRCLE (0 0) (1 0);\n"},
    {"rectangle", "RECT R90 (0 0) (1 1);\n"},
    {"text", "TEXT 'ab' MR45 (1 1);\n"},
    {"text of words", "TEXT ab cd (1 1);\n"},
    {"polygon", "POLYGON 0.1 (0 0) (1 0) (1 1) (0 0);\n"},
    {"change", "CHANGE STYLE LongDash;\n"},
    {"layer named", "LAYER 120 NAME;\n"},
    {"unknown command", "DRC (1 1);\n"},
    {"refused value", "WIRE (1 1) (%2 2) (3 3);\n"},
    {"refused width", "CHANGE WIDTH %;\n"},
};
static_assert(std::size(kCommands) == 13, "one row per case");

TEST(ScriptState, ACommandLeavesNothingOfItsOwnBehind) {
  const std::string settle = "LAYER 120 NAME;\nCHANGE STYLE Continuous;\nCHANGE WIDTH 0.3;\n";
  const ScriptState direct = stateAfter(settle);
  for (const CommandCase& command : kCommands) {
    const ScriptState after = stateAfter(command.text);
    EXPECT_EQ(after.progress, CommandProgress{}) << command.name << ":\n" << describe(after);
    const ScriptState through = stateAfter(std::string(command.text) + settle);
    EXPECT_TRUE(through == direct) << command.name << ":\n"
                                   << describe(through) << "against\n"
                                   << describe(direct);
  }
}

TEST(ScriptState, ACommandInProgressIsItsPointsSoFar) {
  // Parts cut inside a wire's point lines go on with the wire: what it has read counts.
  const ScriptState one = stateAfter("WIRE (1 1)\n(2 2)\n");
  const ScriptState other = stateAfter("WIRE (5 5)\n(2 2)\n");
  EXPECT_EQ(one.progress.last, other.progress.last);
  EXPECT_TRUE(one == other) << describe(one) << "against\n" << describe(other);
  EXPECT_FALSE(one == stateAfter("WIRE (1 1)\n(2 3)\n"));
  EXPECT_FALSE(one == stateAfter("WIRE (2 2)\n"));  // a first point draws nothing yet
}

}  // namespace
}  // namespace pentrace::testing
