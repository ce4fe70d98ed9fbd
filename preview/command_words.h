// EAGLE's command words and key words as its command line takes them: any letter case, and
// abbreviated to as few letters as tell a word apart from the others of its list.
#pragma once

#include <span>
#include <string_view>

namespace pentrace {

// The commands the preview understands; Other is a command of EAGLE that it does not draw.
enum class CommandWord {
  None,
  Arc,
  Change,
  Circle,
  Grid,
  Layer,
  Polygon,
  Rect,
  Set,
  Text,
  Window,
  Wire,
  Other,
};

// The command a word names, or None when it names none (or more than one).
CommandWord commandWord(std::string_view word);

// The index in names of the key word that word spells in full or abbreviated; -1 when it
// spells none or several. Names are in capitals.
int keyWord(std::string_view word, std::span<const std::string_view> names);

// True when word equals name regardless of letter case (name in capitals).
bool sameWord(std::string_view word, std::string_view name);

}  // namespace pentrace
