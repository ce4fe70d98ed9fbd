// Runs of plain coordinate pairs taken straight from the plot buffer, the bulk of most plot
// files, without the per-character gate and the general number reader.
//
// A plain pair is X "," Y E: X and Y each an optional minus and 1 to 7 digits (a minus with
// only zeros excepted), E any byte that is no number character. Every such pair reads exactly
// as readInstruction reads it, whichever of its ways it would take: the same values, the
// same bytes counted, the same state left (E consumed when it is a separator or a blank,
// handed back otherwise). Anything else, or a pair the buffer does not hold whole, ends the
// run and is left to the general readers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "classic/character_source.h"
#include "reader/plain_decimal.h"

namespace pentrace {

namespace plain_pairs {

inline bool isDigit(unsigned char c) { return static_cast<unsigned>(c - '0') < 10; }

// One number of a plain pair from p on: its value and the position after its digits, or
// nullptr when it is not plain.
inline const char* number(const char* p, const char* end, float& value) {
  const bool negative = p != end && *p == '-';
  p += negative;
  const char* const digits = p;
  uint32_t v = 0;
  if (end - p >= 8) {
    // Eight bytes at once: the digits and the byte behind them, all in the buffer.
    uint64_t chunk;
    std::memcpy(&chunk, p, 8);
    const int length = PlainDecimal::leadingDigits(chunk);
    if (length > 7) return nullptr;  // eight digits and more: the general way
    v = static_cast<uint32_t>(length > 0 ? PlainDecimal::digitsValue(chunk, length) : 0);
    p += length;
  } else {
    while (p != end && isDigit(static_cast<unsigned char>(*p))) {
      v = v * 10 + static_cast<uint32_t>(*p - '0');
      if (++p - digits > 7) return nullptr;
    }
  }
  if (p == digits || (negative && v == 0)) return nullptr;
  // Below 10^7: exact as a single.
  value = negative ? -static_cast<float>(v) : static_cast<float>(v);
  return p;
}

inline bool isNumberChar(unsigned char c) { return isDigit(c) || c == '-' || c == '.'; }
inline bool isConsumedEnd(unsigned char c) {
  return c == ',' || c == ';' || c == '\r' || c == '\n' || c == ' ';
}

}  // namespace plain_pairs

// Takes plain pairs while they come, calling pair(x, y) for each once the reader's state is
// that after readInstruction had read it; stops before the first that is not plain, after
// one whose end is handed back, or when pair returns false. Returns the count taken.
template <class PairHandler>
size_t takePlainPairs(PlotReader& reader, PairHandler&& pair) {
  using namespace plain_pairs;
  size_t count = 0;
  while (reader.pushbackChar == kNoChar) {
    const std::string_view bytes = reader.source.buffered();
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    float x, y;
    const char* p = number(begin, end, x);
    if (p == nullptr || p == end || *p != ',') break;
    p = number(p + 1, end, y);
    if (p == nullptr || p == end) break;
    const unsigned char ending = static_cast<unsigned char>(*p);
    if (isNumberChar(ending)) break;
    const size_t taken = static_cast<size_t>(p - begin) + 1;
    reader.source.skip(taken);
    countPlotBytes(reader, taken);
    reader.instructionText.assign(1, *begin);
    reader.digitsRead = true;
    reader.lastNumberEnd = ending;
    reader.pushbackChar = isConsumedEnd(ending) ? kNoChar : ending;
    ++count;
    if (!pair(x, y)) break;
  }
  return count;
}

}  // namespace pentrace
