// Label origins: where a line's box stands relative to the pen.
#include "interpreter/label_layout.h"

#include <gtest/gtest.h>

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
    PlotPoint corner = lineCornerOffset(c.origin, 4, 10, 30);
    EXPECT_DOUBLE_EQ(corner.x, c.x) << "LO" << c.origin;
    EXPECT_DOUBLE_EQ(corner.y, c.y) << "LO" << c.origin;
  }
}

TEST(LabelLayout, PenStaysAtTheEndOnlyForOriginsAtTheLeft) {
  for (int origin : {1, 2, 3, 11, 12, 13, 21}) EXPECT_TRUE(penEndsAfterLabel(origin)) << origin;
  for (int origin : {4, 5, 6, 7, 8, 9, 14, 16, 19}) EXPECT_FALSE(penEndsAfterLabel(origin)) << origin;
}

}  // namespace
}  // namespace pentrace
