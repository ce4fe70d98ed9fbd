// Label origins: where a line's box stands relative to the pen; the size of its text.
#include "hpgl2/label_layout.h"

#include <gtest/gtest.h>

#include "preview/drawing_bounds.h"

namespace pentrace {
namespace {

struct OriginCase {
  int origin;
  double x;
  double y;
};

TEST(LabelLayout, CornerOfALineOfFourCharactersTenWideThirtyHigh) {
  // Four characters of width 10: 55 from the left of the first to the right of the last; the
  // cell that LO places is 40 high.
  const OriginCase cases[] = {
      {1, 0, 0},        {2, 0, -20},    {3, 0, -40},   {4, -27.5, 0}, {5, -27.5, -20},
      {6, -27.5, -40},  {7, -55, 0},    {8, -55, -20}, {9, -55, -40}, {11, 5, 20},
      {15, -27.5, -20}, {19, -60, -60}, {21, 0, 0},    {0, 0, 0},     {99, 0, 0},
  };
  for (const OriginCase& c : cases) {
    PlotPoint corner = lineCornerOffset(c.origin, 4, characterCell(10, 30));
    EXPECT_DOUBLE_EQ(corner.x, c.x) << "LO" << c.origin;
    EXPECT_DOUBLE_EQ(corner.y, c.y) << "LO" << c.origin;
  }
}

TEST(LabelLayout, ExtraSpaceWidensTheCellsAndTheLines) {
  const CharacterCell cell = characterCell(160, 200, 0.5, 1);
  EXPECT_DOUBLE_EQ(cell.advance, 360);
  EXPECT_DOUBLE_EQ(cell.lineAdvance, 800);
  EXPECT_DOUBLE_EQ(lineLength(4, cell), 1240);
  EXPECT_DOUBLE_EQ(lineLength(0, cell), 0);
  EXPECT_DOUBLE_EQ(lineCornerOffset(7, 4, cell).x, -1240);
}

TEST(LabelLayout, PenMovesByTheCellsLessWhatTheOriginShiftedBack) {
  const CharacterCell cell = characterCell(160, 200);  // 240 from character to character
  EXPECT_DOUBLE_EQ(penAdvance(1, 2, cell), 480);
  EXPECT_DOUBLE_EQ(penAdvance(13, 2, cell), 480);
  EXPECT_DOUBLE_EQ(penAdvance(5, 2, cell), 240);
  EXPECT_DOUBLE_EQ(penAdvance(14, 2, cell), 240);
  EXPECT_DOUBLE_EQ(penAdvance(9, 2, cell), 0);
  EXPECT_DOUBLE_EQ(penAdvance(21, 2, cell), 480);
}

// A text has one size: where EAGLE's characters at the cell's height would run beyond the
// plotter's line, the size is the one at which they end with it.
TEST(LabelLayout, TextSizeKeepsTheLineOfNarrowCells) {
  const CharacterCell narrow = characterCell(10, 40);  // a line of 12 is 175 long
  const double size = textSizeForLine(12, narrow);
  EXPECT_DOUBLE_EQ(12 * kEagleCharacterAdvance * size, lineLength(12, narrow));
  EXPECT_LT(size, 40);
  // Wide cells keep the height: EAGLE's text is then the shorter.
  EXPECT_DOUBLE_EQ(textSizeForLine(12, characterCell(40, 30)), 30);
  // ES widens the line, and with it the size.
  EXPECT_GT(textSizeForLine(12, characterCell(10, 40, 0.5)), size);
  EXPECT_DOUBLE_EQ(textSizeForLine(0, narrow), 40);
  // The preview draws texts by the same measure of the vector font.
  EXPECT_DOUBLE_EQ(kEagleCharacterAdvance, kCharacterAdvance);
}

}  // namespace
}  // namespace pentrace
