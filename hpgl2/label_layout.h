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

// One character of a label: its width and height, and how far the pen moves from one
// character to the next and from one line to the next (ES adds to both), in plotter units.
struct CharacterCell {
  double width = 0;
  double height = 0;
  double advance = 0;
  double lineAdvance = 0;
};

// The cell of the stick font for a character size, with ES's extra space in cells and lines.
inline CharacterCell characterCell(double width, double height, double extraSpace = 0,
                                   double extraLines = 0) {
  return {width, height, kCellWidth * width * (1 + extraSpace),
          kLineHeight * height * (1 + extraLines)};
}

// The width of a line of n characters, from the left of its first to the right of its last.
inline double lineLength(size_t characters, const CharacterCell& cell) {
  return characters == 0 ? 0 : static_cast<double>(characters - 1) * cell.advance + cell.width;
}

// EAGLE's vector font, as its texts are drawn: a character takes this share of the text's size
// along the line, its spacing included (the preview measures texts so).
inline constexpr double kEagleCharacterAdvance = 0.82;

// The size of an EAGLE text of n characters for a line of cells: the cell's height, or less
// where EAGLE's characters at that height would run longer than the plotter's line.
inline double textSizeForLine(size_t characters, const CharacterCell& cell) {
  if (characters == 0) return cell.height;
  const double fitting =
      lineLength(characters, cell) / (static_cast<double>(characters) * kEagleCharacterAdvance);
  return fitting < cell.height ? fitting : cell.height;
}

// The lower-left corner of a line's box relative to the pen, along the label's direction (x)
// and across it (y), for a label origin of LO (1 to 9, 11 to 19 and 21; others count as 1).
PlotPoint lineCornerOffset(int origin, size_t characters, const CharacterCell& cell);

// How far the pen moves along the label for a line of n characters: n cells from where a
// line at the left would start, less half of that for a centred origin and all of it for one
// at the right, so that a centred line leaves the pen half its cells beyond the start.
double penAdvance(int origin, size_t characters, const CharacterCell& cell);

}  // namespace pentrace
