// The gate through which the readers take the plot file, one character at a time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "classic/plot_reader.h"

namespace pentrace {

// The rejected bytes a run takes; the next one ends it.
inline constexpr int kRejectedLimit = 20;

// The hand-back first; otherwise the next byte after its checks: ETX as a blank, a rejected
// byte as kNoChar (reported and counted in reporting mode). Ctrl-Z from a character device
// and the 21st rejected byte end the run. A read after the end of data fails with code 62.
inline int nextPlotChar(PlotReader& reader);
// The next byte with no hand-back, check or report; fails with code 62 at the end of data.
inline int readRawPlotChar(PlotReader& reader);
// True when the plot data have ended; consumes nothing.
inline bool atPlotEnd(PlotReader& reader) { return reader.source.peek() == PlotSource::kEnd; }

// Adds count bytes taken from the plot file to charPosition, exactly as that many single
// additions of 1 would: from 2^24 on the count no longer grows.
inline void countPlotBytes(PlotReader& reader, size_t count);
// The position that count bytes more make of position, counted in the same way.
inline float advancedPlotPosition(float position, size_t count);

// The read after the end of data: fails with code 62.
[[noreturn]] void failPastPlotEnd();
// nextPlotChar for the bytes the common test lets through to the full checks (kEnd included).
int checkedPlotChar(PlotReader& reader, int byte);

// Every byte the readers take is counted as a single, as the position shown always was.
inline void countPlotByte(PlotReader& reader) { reader.charPosition += 1.0f; }

inline float advancedPlotPosition(float position, size_t count) {
  constexpr float kLimit = 16777216.0f;  // 2^24: adding 1 no longer changes the single
  if (count == 0) return position;
  // From 2^24 on one addition gets where any number of them would: it leaves the single as it
  // is, or moves it once to its even neighbour.
  if (position >= kLimit) return position + 1.0f;
  if (position >= 0 && static_cast<float>(static_cast<int32_t>(position)) == position) {
    // Whole numbers up to 2^24 add exactly; a sum beyond (a count of 2^24 or more included,
    // however it rounds) comes to 2^24 or more. One single addition keeps the chain from
    // token to token short.
    float sum = position + static_cast<float>(count);
    return sum < kLimit ? sum : kLimit;
  }
  for (; count > 0; --count) position += 1.0f;
  return position;
}

inline void countPlotBytes(PlotReader& reader, size_t count) {
  reader.charPosition = advancedPlotPosition(reader.charPosition, count);
}

inline int nextPlotChar(PlotReader& reader) {
  if (reader.pushbackChar != kNoChar) {
    int handedBack = reader.pushbackChar;
    reader.pushbackChar = kNoChar;
    return handedBack;
  }
  int c = reader.source.take();
  // The printable bytes and the line ends pass unchanged: the only test most bytes need.
  if ((c >= ' ' && c <= 'z') || c == '\n' || c == '\r') {
    countPlotByte(reader);
    return c;
  }
  return checkedPlotChar(reader, c);
}

inline int readRawPlotChar(PlotReader& reader) {
  int c = reader.source.take();
  if (c == PlotSource::kEnd) failPastPlotEnd();
  countPlotByte(reader);
  return c;
}

}  // namespace pentrace
