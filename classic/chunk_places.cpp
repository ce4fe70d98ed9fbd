#include "classic/chunk_places.h"

#include <algorithm>
#include <cstring>

namespace pentrace {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads back a number of up to seven digits ending before `end`; its start, or npos.
size_t numberBefore(std::string_view text, size_t end, float& value) {
  size_t start = end;
  while (start > 0 && end - start < 8 && isDigit(text[start - 1])) --start;
  if (start == end || end - start > 7) return std::string_view::npos;
  uint32_t v = 0;
  for (size_t i = start; i < end; ++i) v = v * 10 + static_cast<uint32_t>(text[i] - '0');
  value = static_cast<float>(v);
  if (start > 0 && text[start - 1] == '-') {
    value = -value;
    --start;
  }
  return start;
}

// Where the pen is after text, when text ends with a pen-down line of plain pairs
// ("PD x,y,...,x,y;", an even count of numbers, and its line end) that starts within it: its
// last pair, the pen down.
bool penAfter(std::string_view text, PlotState& plot) {
  size_t end = text.size();
  while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == '\r')) --end;
  if (end == 0 || text[--end] != ';') return false;
  float x, y;
  size_t at = numberBefore(text, end, y);
  if (at == std::string_view::npos || at == 0 || text[at - 1] != ',') return false;
  at = numberBefore(text, at - 1, x);
  if (at == std::string_view::npos) return false;
  size_t commas = 1;  // the one between the last pair's numbers
  while (at > 0 && (isDigit(text[at - 1]) || text[at - 1] == ',' || text[at - 1] == '-')) {
    if (text[at - 1] == ',') ++commas;
    --at;
  }
  // An odd count of numbers leaves its last one waiting for a partner.
  if (commas % 2 == 0) return false;
  if (at < 2 || text[at - 1] != 'D' || text[at - 2] != 'P') return false;
  plot.curX = plot.prevX = x;
  plot.curY = plot.prevY = y;
  plot.penState = 1;
  plot.penDown = true;
  return true;
}

}  // namespace

uint64_t placeToCut(const PlotBytes& bytes, uint64_t from, uint64_t limit, PlotState& pen) {
  constexpr uint64_t kNone = std::string_view::npos;
  const std::string_view text = bytes.text;
  const uint64_t held = bytes.textAt + text.size();
  uint64_t at = std::max(from, bytes.base + 1);  // the byte before it is held
  while (at < limit && at + 1 < held) {
    const size_t start = static_cast<size_t>(at - bytes.textAt);
    const void* found = memmem(text.data() + start, text.size() - start, "PU", 2);
    if (found == nullptr) return kNone;
    const size_t place = static_cast<size_t>(static_cast<const char*>(found) - text.data());
    at = bytes.textAt + place;
    if (at >= limit) return kNone;
    // A line's start, or right after the semicolon that ends the pen-down line: plots
    // without line ends, as Inkscape writes them.
    const char before = text[place - 1];
    if (before == '\n' || before == ';') {
      const uint64_t tailFrom = std::max(bytes.base, at > kLookBack ? at - kLookBack : 0);
      const size_t tail = static_cast<size_t>(tailFrom - bytes.textAt);
      if (penAfter(text.substr(tail, place - tail), pen)) return at;
    }
    ++at;
  }
  return kNone;
}

}  // namespace pentrace
