// Names as the console shows them: a name is host bytes, and a terminal takes some bytes as
// commands (ESC starts a sequence that moves the cursor or retitles the window).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pentrace {

// text with every control byte (0 to 31, 127), every C1 control (U+0080 to U+009F) and every
// byte that is no part of a whole UTF-8 character written as the visible escape "\xHH".
// Printable ASCII and whole UTF-8 characters stay as they are.
std::string visibleText(std::string_view text);

// The bytes of text's first count characters: a whole UTF-8 character counts once, any other
// byte as one, so a cut there never splits a character.
size_t bytesOfCharacters(std::string_view text, size_t count);

}  // namespace pentrace
