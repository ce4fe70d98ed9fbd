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

// The common plain pair, two unsigned numbers of 1 to 7 digits, read without a loop from a
// buffer holding kShortPairReach bytes from p on: the position of its end byte E, or nullptr
// where the pair is not such (number then reads it).
inline constexpr size_t kShortPairReach = 16;
inline const char* shortPair(const char* p, float& x, float& y) {
  uint64_t first;
  std::memcpy(&first, p, 8);
  const int xDigits = PlainDecimal::leadingDigits(first);
  if (xDigits == 0 || xDigits == 8 || static_cast<char>(first >> (8 * xDigits)) != ',')
    return nullptr;
  const char* const second = p + xDigits + 1;
  uint64_t next;
  std::memcpy(&next, second, 8);
  const int yDigits = PlainDecimal::leadingDigits(next);
  if (yDigits == 0 || yDigits == 8) return nullptr;
  // Below 10^7: exact as singles.
  x = static_cast<float>(static_cast<uint32_t>(PlainDecimal::digitsValue(first, xDigits)));
  y = static_cast<float>(static_cast<uint32_t>(PlainDecimal::digitsValue(next, yDigits)));
  return second + yDigits;
}

// One plain pair from p on, its end byte E included: the position of E, or nullptr.
inline const char* pair(const char* p, const char* end, float& x, float& y) {
  if (end - p >= static_cast<ptrdiff_t>(kShortPairReach)) {
    if (const char* const e = shortPair(p, x, y)) return isNumberChar(*e) ? nullptr : e;
  }
  p = number(p, end, x);
  if (p == nullptr || p == end || *p != ',') return nullptr;
  p = number(p + 1, end, y);
  if (p == nullptr || p == end || isNumberChar(*p)) return nullptr;
  return p;
}

}  // namespace plain_pairs

// Takes plain pairs while they come, calling pair(x, y) for each once the reader's state is
// that after readInstruction had read it; stops before the first that is not plain, after
// one whose end is handed back, or when pair returns false. Returns the count taken.
// (Of the state, what only the last pair leaves, its text and its end, is set once the run
// stops: nothing a pair's move does reads it.)
template <class PairHandler>
size_t takePlainPairs(PlotReader& reader, PairHandler&& pair) {
  using namespace plain_pairs;
  size_t count = 0;
  char text = 0;
  unsigned char ending = 0;
  while (reader.pushbackChar == kNoChar) {
    const std::string_view bytes = reader.source.buffered();
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    const char* at = begin;
    bool goesOn = true;
    for (float x, y; goesOn && reader.pushbackChar == kNoChar;) {
      const char* const e = plain_pairs::pair(at, end, x, y);
      if (e == nullptr) break;
      const size_t taken = static_cast<size_t>(e - at) + 1;
      reader.source.skip(taken);
      countPlotBytes(reader, taken);
      text = *at;
      ending = static_cast<unsigned char>(*e);
      if (!isConsumedEnd(ending)) reader.pushbackChar = ending;
      at = e + 1;
      ++count;
      goesOn = pair(x, y);
    }
    // On only where the run took the whole buffer: the next pair may lie in the next one.
    if (!goesOn || at != end || at == begin) break;
  }
  if (count != 0) {
    reader.instructionText.assign(1, text);
    reader.digitsRead = true;
    reader.lastNumberEnd = ending;
  }
  return count;
}

}  // namespace pentrace
