/*
 * Places a label line's box around the pen and tells how far the pen then moves, both from the
 * origin number, read as a column and, for the box, a row of a three by three grid.
 */
#include "hpgl2/label_layout.h"

namespace pentrace {

PlotPoint lineCornerOffset(int origin, size_t characters, const CharacterCell& cellOf) {
  const double charWidth = cellOf.width;
  const double charHeight = cellOf.height;
  // 10 and 20 would land in a fourth column, so they count as 1 like the rest.
  if (origin == 21 || origin < 1 || origin > 19 || origin == 10) origin = 1;
  const bool offset = origin > 10;
  const int position = offset ? origin - 10 : origin;
  const int column = (position - 1) / 3;  // 0 left, 1 centre, 2 right
  const int row = (position - 1) % 3;     // 0 bottom, 1 middle, 2 top
  const double length = lineLength(characters, cellOf);
  const double cell = kOriginCellHeight * charHeight;
  PlotPoint corner{-length * column / 2, -cell * row / 2};
  // The offset origins keep half a character width and half a cell away from the pen.
  if (offset) {
    if (column == 0) corner.x += charWidth / 2;
    if (column == 2) corner.x -= charWidth / 2;
    if (row == 0) corner.y += cell / 2;
    if (row == 2) corner.y -= cell / 2;
  }
  return corner;
}

double penAdvance(int origin, size_t characters, const CharacterCell& cell) {
  if (origin == 21 || origin < 1 || origin > 19 || origin == 10) origin = 1;
  const int column = ((origin > 10 ? origin - 10 : origin) - 1) / 3;
  const double cells = static_cast<double>(characters) * cell.advance;
  // Four characters of advance 15 give 60, 30 or 0 for columns 0, 1 and 2.
  return cells - cells * column / 2;
}

}  // namespace pentrace
