#include "hpgl2/hpgl2_chunk_places.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace pentrace {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

constexpr size_t kNoStart = std::string_view::npos;

// Reads back an integer of up to nine digits (a minus before it) ending before end, at or
// after first: its start, or kNoStart. Such a number is read exactly, "-0" as 0.
size_t integerBefore(std::string_view text, size_t first, size_t end, double& value) {
  size_t start = end;
  while (start > first && end - start < 10 && isDigit(text[start - 1])) --start;
  if (start == end || end - start > 9) return kNoStart;
  int64_t v = 0;
  for (size_t i = start; i < end; ++i) v = v * 10 + (text[i] - '0');
  if (start > first && text[start - 1] == '-') {
    v = -v;
    --start;
  }
  value = static_cast<double>(v);
  return start;
}

bool endsWith(std::string_view text, size_t first, size_t end, std::string_view what) {
  return end - first >= what.size() && text.substr(end - what.size(), what.size()) == what;
}

// Whether the semicolon at text[semicolon] ends a pen-up move to one plain pair that starts
// at or after first.
bool endsPenUpMove(std::string_view text, size_t first, size_t semicolon, Hpgl2Cut& cut) {
  double x;
  double y;
  size_t at = integerBefore(text, first, semicolon, y);
  if (at == kNoStart || at == first || text[at - 1] != ',') return false;
  at = integerBefore(text, first, at - 1, x);
  if (at == kNoStart) return false;
  if (endsWith(text, first, at, "PU")) {
    cut = {{x, y}, false};
    return true;
  }
  while (at > first && text[at - 1] == ' ') --at;
  if (endsWith(text, first, at, "PU;PA")) {
    cut = {{x, y}, true};
    return true;
  }
  return false;
}

}  // namespace

uint64_t hpgl2PlaceToCut(const PlotBytes& bytes, uint64_t from, uint64_t limit, Hpgl2Cut& cut) {
  constexpr uint64_t kNone = std::string_view::npos;
  const std::string_view text = bytes.text;
  const uint64_t held = bytes.textAt + text.size();
  // A place is just after its semicolon; the move before it lies after base and is held.
  uint64_t semicolon = std::max(from, bytes.base + 1) - 1;
  while (semicolon + 1 < limit && semicolon < held) {
    const size_t at = static_cast<size_t>(semicolon - bytes.textAt);
    const void* found = std::memchr(text.data() + at, ';', text.size() - at);
    if (found == nullptr) return kNone;
    const size_t index = static_cast<size_t>(static_cast<const char*>(found) - text.data());
    semicolon = bytes.textAt + index;
    if (semicolon + 1 >= limit) return kNone;
    const uint64_t firstAt = std::max(
        {bytes.base, bytes.textAt, semicolon > kHpgl2LookBack ? semicolon - kHpgl2LookBack : 0});
    if (endsPenUpMove(text, static_cast<size_t>(firstAt - bytes.textAt), index, cut))
      return semicolon + 1;
    ++semicolon;
  }
  return kNone;
}

}  // namespace pentrace
