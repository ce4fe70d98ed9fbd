// The place of a mnemonic, two capital letters, among all 26 x 26 of them: how each mode's
// instruction table finds the row of a mnemonic in one look, and how the HP-GL/2 mode counts
// the ones it skips.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "base/ascii.h"

namespace pentrace {

inline constexpr size_t kMnemonicLetters = 26;
inline constexpr size_t kMnemonics = kMnemonicLetters * kMnemonicLetters;

constexpr bool isMnemonic(std::string_view text) {
  return text.size() == 2 && isAsciiUpper(text[0]) && isAsciiUpper(text[1]);
}

// The place of the mnemonic of these two capital letters.
constexpr size_t mnemonicIndex(char first, char second) {
  return static_cast<size_t>(first - 'A') * kMnemonicLetters + static_cast<size_t>(second - 'A');
}

// Which row of a table each mnemonic selects (`none` where no row names it), worked out once
// from the table's rows; the two flags let a static_assert refuse a table with a text that is
// no mnemonic or a mnemonic named twice.
template <typename Slot>
struct MnemonicIndex {
  std::array<Slot, kMnemonics> row{};
  Slot none;
  bool everyTextMnemonic = true;
  bool everyMnemonicOnce = true;

  constexpr explicit MnemonicIndex(Slot none) : none(none) { row.fill(none); }

  constexpr void place(std::string_view text, Slot value) {
    if (!isMnemonic(text)) {
      everyTextMnemonic = false;
      return;
    }
    Slot& slot = row[mnemonicIndex(text[0], text[1])];
    if (slot != none) everyMnemonicOnce = false;
    slot = value;
  }

  // The row of a text; `none` for a text that is no mnemonic.
  constexpr Slot rowOf(std::string_view text) const {
    return isMnemonic(text) ? row[mnemonicIndex(text[0], text[1])] : none;
  }
};

}  // namespace pentrace
