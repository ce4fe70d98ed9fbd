/*
 * Resolves typed words, in any letter case, to commands or key words by prefix matching against
 * names in capitals. Both lookups rest on one prefix test and one rule: a word spelled in full
 * wins at once, otherwise exactly one name may match. The command lookup searches only the names
 * sharing the word's first letter, through an index built at compile time from the command table;
 * the key word lookup scans the whole list its caller passes. Nothing here changes at run time.
 */
#include "preview/command_words.h"

#include <array>
#include <cstdint>

#include "base/ascii.h"

namespace pentrace {

namespace {

// One table row. Several names share CommandWord::Other, but each still counts as a separate match
// when an abbreviation is tested.
struct Command {
  std::string_view name;
  CommandWord word;
};

// Every command of EAGLE's editors, so that an abbreviation is taken only where EAGLE would
// take it: "W" is no command (WINDOW, WIRE, WRITE), "WI" neither, "WIR" is WIRE.
constexpr std::array kCommands{
    Command{"ADD", CommandWord::Other},        Command{"ARC", CommandWord::Arc},
    Command{"ASSIGN", CommandWord::Other},     Command{"ATTRIBUTE", CommandWord::Other},
    Command{"AUTO", CommandWord::Other},       Command{"BOARD", CommandWord::Other},
    Command{"BUS", CommandWord::Other},        Command{"CHANGE", CommandWord::Change},
    Command{"CIRCLE", CommandWord::Circle},    Command{"CLASS", CommandWord::Other},
    Command{"CLOSE", CommandWord::Other},      Command{"CONNECT", CommandWord::Other},
    Command{"COPY", CommandWord::Other},       Command{"CUT", CommandWord::Other},
    Command{"DELETE", CommandWord::Other},     Command{"DESCRIPTION", CommandWord::Other},
    Command{"DISPLAY", CommandWord::Other},    Command{"DRC", CommandWord::Other},
    Command{"EDIT", CommandWord::Other},       Command{"ERC", CommandWord::Other},
    Command{"ERRORS", CommandWord::Other},     Command{"EXPORT", CommandWord::Other},
    Command{"FRAME", CommandWord::Other},      Command{"GATESWAP", CommandWord::Other},
    Command{"GRID", CommandWord::Grid},        Command{"GROUP", CommandWord::Other},
    Command{"HELP", CommandWord::Other},       Command{"HOLE", CommandWord::Other},
    Command{"INFO", CommandWord::Other},       Command{"INVOKE", CommandWord::Other},
    Command{"JUNCTION", CommandWord::Other},   Command{"LABEL", CommandWord::Other},
    Command{"LAYER", CommandWord::Layer},      Command{"LOCK", CommandWord::Other},
    Command{"MARK", CommandWord::Other},       Command{"MENU", CommandWord::Other},
    Command{"MIRROR", CommandWord::Other},     Command{"MOVE", CommandWord::Other},
    Command{"NAME", CommandWord::Other},       Command{"NET", CommandWord::Other},
    Command{"OPEN", CommandWord::Other},       Command{"OPTIMIZE", CommandWord::Other},
    Command{"PACKAGE", CommandWord::Other},    Command{"PAD", CommandWord::Other},
    Command{"PASTE", CommandWord::Other},      Command{"PIN", CommandWord::Other},
    Command{"PINSWAP", CommandWord::Other},    Command{"POLYGON", CommandWord::Polygon},
    Command{"PREFIX", CommandWord::Other},     Command{"PRINT", CommandWord::Other},
    Command{"QUIT", CommandWord::Other},       Command{"RATSNEST", CommandWord::Other},
    Command{"RECT", CommandWord::Rect},        Command{"REDO", CommandWord::Other},
    Command{"REMOVE", CommandWord::Other},     Command{"RENAME", CommandWord::Other},
    Command{"REPLACE", CommandWord::Other},    Command{"RIPUP", CommandWord::Other},
    Command{"ROTATE", CommandWord::Other},     Command{"ROUTE", CommandWord::Other},
    Command{"RUN", CommandWord::Other},        Command{"SCRIPT", CommandWord::Other},
    Command{"SET", CommandWord::Set},          Command{"SHOW", CommandWord::Other},
    Command{"SIGNAL", CommandWord::Other},     Command{"SMASH", CommandWord::Other},
    Command{"SMD", CommandWord::Other},        Command{"SPLIT", CommandWord::Other},
    Command{"TECHNOLOGY", CommandWord::Other}, Command{"TEXT", CommandWord::Text},
    Command{"UNDO", CommandWord::Other},       Command{"UPDATE", CommandWord::Other},
    Command{"USE", CommandWord::Other},        Command{"VALUE", CommandWord::Other},
    Command{"VIA", CommandWord::Other},        Command{"WINDOW", CommandWord::Window},
    Command{"WIRE", CommandWord::Wire},        Command{"WRITE", CommandWord::Other},
};
// Adding or removing a row means changing this number too, so an entry cannot slip out of the
// table unnoticed.
static_assert(kCommands.size() == 78, "every EAGLE command has its entry");

// Where the names of each letter begin in the table (which is in alphabetical order).
constexpr std::array<uint8_t, 27> kLetterStarts = [] {
  std::array<uint8_t, 27> starts{};
  // Not reset between letters: one pass serves the whole table, which works only while the names
  // stay sorted by first letter.
  size_t i = 0;
  for (int letter = 0; letter <= 26; ++letter) {
    while (i < kCommands.size() && kCommands[i].name[0] - 'A' < letter) ++i;
    // Five names begin with A and two with B, so the entries run 0, 5, 7. A letter without names,
    // such as K, gets the same value as the next letter and so an empty range. The 27th entry is
    // the table's size, which closes the range of Z.
    starts[letter] = static_cast<uint8_t>(i);
  }
  return starts;
}();

// True when word is a non-empty beginning of name, regardless of letter case.
bool abbreviates(std::string_view word, std::string_view name) {
  // The length test comes first, so that neither word[0] nor name[i] below can read past the end.
  if (word.empty() || word.size() > name.size()) return false;
  // Only the word is folded to upper case; a name holding small letters would never match. The
  // cast keeps bytes above 127 from turning negative where char is signed.
  if (toAsciiUpper(static_cast<unsigned char>(word[0])) != name[0]) return false;
  for (size_t i = 1; i < word.size(); ++i) {
    if (toAsciiUpper(static_cast<unsigned char>(word[i])) != name[i]) return false;
  }
  return true;
}

}  // namespace

// With equal lengths, a matching beginning is the whole name. An empty word equals nothing, not
// even an empty name.
bool sameWord(std::string_view word, std::string_view name) {
  return word.size() == name.size() && abbreviates(word, name);
}

// "REC" gives Rect, while "RE" also fits REDO, REMOVE, RENAME and REPLACE and gives None.
CommandWord commandWord(std::string_view word) {
  CommandWord found = CommandWord::None;
  int matches = 0;
  if (word.empty()) return found;
  // The table is in alphabetical order: start at the first name of the word's letter.
  int letter = toAsciiUpper(static_cast<unsigned char>(word[0]));
  // Keeps the index below within 0 to 25, so that the entry after it, the end of the range, exists
  // for Z as well.
  if (!isAsciiUpper(letter)) return found;
  for (size_t i = kLetterStarts[letter - 'A']; i < kLetterStarts[letter - 'A' + 1]; ++i) {
    const Command& command = kCommands[i];
    if (!abbreviates(word, command.name)) continue;
    // A full spelling must win before matches are weighed: PIN is also the beginning of PINSWAP
    // and would otherwise count as ambiguous.
    if (word.size() == command.name.size()) return command.word;
    found = command.word;
    ++matches;
  }
  // After several matches found holds merely the last of them, so it counts only when there was
  // one.
  return matches == 1 ? found : CommandWord::None;
}

// Unlike the command table, names need no particular order. An empty word matches nothing and
// gives -1. A name listed twice is found at its first place when spelled in full, but its
// abbreviations are ambiguous.
int keyWord(std::string_view word, std::span<const std::string_view> names) {
  int found = -1;
  int matches = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    if (!abbreviates(word, names[i])) continue;
    if (word.size() == names[i].size()) return static_cast<int>(i);
    found = static_cast<int>(i);
    ++matches;
  }
  return matches == 1 ? found : -1;
}

}  // namespace pentrace
