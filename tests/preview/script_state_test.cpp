// Where reading a script stands, as a part of a large script drawn on several cores is guessed
// to start: two states alike count as the same only where reading on from either draws the
// same. Every field of the state counts for some command in progress, found without a list
// (support/state_fields.h): a field added to the state and left out of sameAs fails here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "preview/script_reader.h"
#include "support/state_fields.h"

namespace pentrace::testing {
namespace {

constexpr CommandWord kCommands[] = {
    CommandWord::None,  CommandWord::Arc,   CommandWord::Change,  CommandWord::Circle,
    CommandWord::Grid,  CommandWord::Layer, CommandWord::Polygon, CommandWord::Rect,
    CommandWord::Set,   CommandWord::Text,  CommandWord::Window,  CommandWord::Wire,
    CommandWord::Other,
};
static_assert(std::size(kCommands) == static_cast<size_t>(CommandWord::Other) + 1,
              "every command word once");

// A state in the middle of a command, whose parameters so far are all read on.
ScriptState inCommand(CommandWord command) {
  ScriptState s;
  s.command = command;
  s.params = 2;
  return s;
}

TEST(ScriptState, EveryFieldCountsForSomeCommandInProgress) {
  std::vector<std::string> paths;
  ScriptState walked;
  eachLeaf(walked, [&paths](const auto&, const std::string& path) { paths.push_back(path); });
  ASSERT_GT(paths.size(), 25u);
  for (const std::string& path : paths) {
    std::string readBy;
    for (CommandWord command : kCommands) {
      const ScriptState base = inCommand(command);
      ScriptState varied = base;
      varyAt(varied, path);
      if (!varied.sameAs(base) || !base.sameAs(varied))
        readBy += std::to_string(static_cast<int>(command)) + " ";
    }
    EXPECT_NE(readBy, "") << "field " << path << " counts for no command:\n" << describe(walked);
  }
}

TEST(ScriptState, ReadingStatesCompareTheirNumbersByTheirBits) {
  // A -0 is written as it is read on: it is not the state of a 0.
  ScriptState zero = inCommand(CommandWord::Wire);
  ScriptState minusZero = zero;
  minusZero.last.x = -0.0;
  EXPECT_FALSE(zero.sameAs(minusZero));
  minusZero.last.x = 0;
  minusZero.textSize = -zero.textSize;
  EXPECT_FALSE(zero.sameAs(minusZero));
}

}  // namespace
}  // namespace pentrace::testing
