/*
 * Parses a pen-to-layer list into a table. Entries are read one by one into a copy, which replaces
 * the caller's table only at the end, so a bad entry changes nothing.
 */
#include "control/pen_layers.h"

namespace pentrace {

namespace {

constexpr int kHighest = 255;

bool isSeparator(char c) { return c == ' ' || c == ',' || c == '\t'; }

// A whole number from 1 to 255 at text[at], digits only; at moves past it.
bool readNumber(std::string_view text, size_t& at, int& value) {
  const size_t start = at;
  value = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    value = value * 10 + (text[at] - '0');
    // Checked at each digit, so a long run of digits cannot overflow value: it stops at 2559 at
    // most.
    if (value > kHighest) return false;
    ++at;
  }
  return at > start && value >= 1;
}

}  // namespace

bool readPenLayers(std::string_view text, PenLayers& layers) {
  PenLayers read = layers;
  size_t at = 0;
  for (;;) {
    while (at < text.size() && isSeparator(text[at])) ++at;
    if (at == text.size()) break;
    int pen = 0;
    int layer = 0;
    if (!readNumber(text, at, pen) || at == text.size() || text[at] != '=') return false;
    ++at;
    if (!readNumber(text, at, layer)) return false;
    if (at < text.size() && !isSeparator(text[at])) return false;
    // A pen named twice keeps its last layer: "1=1,1=5" gives 5.
    read[static_cast<size_t>(pen)] = static_cast<int16_t>(layer);
  }
  layers = read;
  return true;
}

}  // namespace pentrace
