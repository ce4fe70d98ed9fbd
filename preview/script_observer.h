// What a check of a script sees besides the shapes: the commands, points and values as the
// script reader meets them, each with the line it stands on. The preview reads without one.
#pragma once

#include <cstdint>
#include <string_view>

#include "preview/command_words.h"
#include "preview/shapes.h"

namespace pentrace {

// The values of CHANGE (and a drawing command's own width) that EAGLE limits.
enum class ChangedValue { Width, Size, Ratio };

class ScriptObserver {
 public:
  virtual ~ScriptObserver() = default;
  // A command begins (Other: one of EAGLE's that the preview does not draw).
  virtual void commandStarted(CommandWord command, uint64_t line) = 0;
  // A word where a command belongs that names none, or a value outside any command.
  virtual void unknownCommand(std::string_view text, uint64_t line) = 0;
  // A point of the command in progress, in millimetres.
  virtual void point(Point p, uint64_t line) = 0;
  // A width or text size in millimetres, or a ratio in per cent.
  virtual void changed(ChangedValue what, double value, uint64_t line) = 0;
  // LAYER number (named: with a name), CHANGE LAYER number.
  virtual void layer(double number, bool named, uint64_t line) = 0;
  // The bytes of a text as EAGLE's command line hands them to TEXT.
  virtual void text(std::string_view bytes, uint64_t line) = 0;
  // A value EAGLE refuses (an overflow mark, a broken number): the rest of the command goes.
  virtual void unreadable(std::string_view text, uint64_t line) = 0;
  virtual void commandEnded(uint64_t line) = 0;
};

}  // namespace pentrace
