// Where the lines of a label stand: the character cell of the stick font (1.5 character
// widths across, 2 character heights from line to line) and the label origin of LO, which
// places a line's box at, right of, left of, above or below the pen, or centred on it.
#pragma once

#include <cstddef>

#include "arcs/arc_geometry.h"

namespace pentrace {

inline constexpr double kCellWidth = 1.5;   // character widths from one character to the next
inline constexpr double kLineHeight = 2.0;  // character heights from one line to the next
// The height by which LO places a line, in character heights: the capitals and a third
// below them, so that "middle" stands two thirds of a character above the baseline.
inline constexpr double kOriginCellHeight = 4.0 / 3;

// The width of a line of n characters, from the left of its first to the right of its last.
inline double lineLength(size_t characters, double charWidth) {
  return characters == 0 ? 0 : (static_cast<double>(characters) * kCellWidth - 0.5) * charWidth;
}

// The lower-left corner of a line's box relative to the pen, along the label's direction (x)
// and across it (y), for a label origin of LO (1 to 9, 11 to 19 and 21; others count as 1).
PlotPoint lineCornerOffset(int origin, size_t characters, double charWidth, double charHeight);

// Whether the pen stays at the end of the label (origins at the left) or returns to where the
// label started (every other origin).
bool penEndsAfterLabel(int origin);

}  // namespace pentrace
