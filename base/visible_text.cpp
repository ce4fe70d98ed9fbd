/*
 * Escapes the bytes a terminal could obey, and measures how many bytes a number of characters
 * takes. Both walks step by characterAt(); where it gives 0 they take a single byte, so they move
 * on and end on malformed input too.
 */
#include "base/visible_text.h"

namespace pentrace {

namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the whole UTF-8 character at text[at], or 0 where none starts there (a
// stray continuation byte, a lead byte without its continuation, an overlong lead).
size_t characterAt(std::string_view text, size_t at) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return 1;
  size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                  : lead >= 0xE0 && lead <= 0xEF ? 3
                  : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                 : 0;
  // A character cut off by the end of the text counts as none, which also keeps the loop below
  // within bounds.
  if (length == 0 || at + length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i)
    if (!isContinuation(static_cast<unsigned char>(text[at + i]))) return 0;
  return length;
}

void appendEscape(std::string& out, unsigned char c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  out += kHex[c >> 4];
  out += kHex[c & 15];
}

}  // namespace

std::string visibleText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    const size_t length = characterAt(text, at);
    // U+009B is the bytes C2 9B and becomes "\xC2\x9B"; C2 A0 is past the controls and is copied
    // unchanged.
    const bool c1 = length == 2 && c == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0;
    if (length == 0 || c < 0x20 || c == 0x7F || c1) {
      for (size_t i = 0; i < (c1 ? 2 : 1); ++i)
        appendEscape(out, static_cast<unsigned char>(text[at + i]));
      at += c1 ? 2 : 1;
    } else {
      out.append(text, at, length);
      at += length;
    }
  }
  return out;
}

size_t bytesOfCharacters(std::string_view text, size_t count) {
  size_t at = 0;
  for (size_t n = 0; n < count && at < text.size(); ++n) {
    const size_t length = characterAt(text, at);
    // For the bytes 61 C3 A9 FF, a count of 2 gives 3 and a count of 9 gives the whole size, 4.
    at += length == 0 ? 1 : length;
  }
  return at;
}

}  // namespace pentrace
