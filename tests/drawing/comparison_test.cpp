// Judging a script's drawing against hp2xx's: lines moved as a whole, labels by place, angle
// and size.
#include "drawing/comparison.h"

#include <gtest/gtest.h>

#include <vector>

namespace pentrace::drawing {
namespace {

// A frame of 100 by 50 mm and a diagonal inside it, 300 mm + 85.4 mm = 385.4 mm of line. The
// diagonal stays clear of the frame, so the extent, with its lower left corner at (0 0), comes
// from the frame alone.
const std::vector<Segment> kFrame = {{{0, 0}, {100, 0}},
                                     {{100, 0}, {100, 50}},
                                     {{100, 50}, {0, 50}},
                                     {{0, 50}, {0, 0}},
                                     {{10, 10}, {90, 40}}};

// The lines come in by value, so kFrame itself is not moved. The text gets the same offset as the
// lines, which lets a test see whether compareLines moves the texts along with them.
Drawing drawingOf(std::vector<Segment> lines, double dx, double dy) {
  Drawing drawing;
  for (Segment& s : lines) {
    s.a = {s.a.x + dx, s.a.y + dy};
    s.b = {s.b.x + dx, s.b.y + dy};
  }
  drawing.lines = lines;
  drawing.texts.push_back({"T", {5 + dx, 5 + dy}, 2, 0});
  return drawing;
}

TEST(CompareLinesTest, InPlaceNothingMoves) {
  Drawing script = drawingOf(kFrame, 0, 0);
  LineAgreement agreement = compareLines(kFrame, script);
  EXPECT_DOUBLE_EQ(agreement.recall.share(), 1.0);
  EXPECT_DOUBLE_EQ(agreement.precision.share(), 1.0);
  EXPECT_EQ(agreement.shift.x, 0);
}

TEST(CompareLinesTest, ADrawingMovedAsAWholeIsLaidBackWithItsTexts) {
  // The script's lower left corner lies at (-280 12.5) and the reference's at (0 0), so laying one
  // on the other takes a shift of (280 -12.5). The text goes from x = -275 back to 5.
  Drawing script = drawingOf(kFrame, -280, 12.5);
  LineAgreement agreement = compareLines(kFrame, script);
  EXPECT_DOUBLE_EQ(agreement.recall.share(), 1.0);
  EXPECT_DOUBLE_EQ(agreement.precision.share(), 1.0);
  EXPECT_DOUBLE_EQ(agreement.shift.x, 280);
  EXPECT_DOUBLE_EQ(agreement.shift.y, -12.5);
  EXPECT_DOUBLE_EQ(script.texts[0].origin.x, 5);
}

TEST(CompareLinesTest, PartsMovedApartStayWhereTheyAre) {
  // The diagonal alone is a millimetre off: moving the whole would spoil the frame.
  Drawing script = drawingOf(kFrame, 0, 0);
  // Raised by 1 mm, the diagonal runs about 0.94 mm beside the old one, beyond the 0.4 mm
  // tolerance, so only the frame's 300 of 385.4 mm are found. The extent is still the frame's, so
  // its corners ask for no shift.
  script.lines.back() = {{10, 11}, {90, 41}};
  LineAgreement agreement = compareLines(kFrame, script);
  EXPECT_EQ(agreement.shift.y, 0);
  EXPECT_NEAR(agreement.recall.share(), 300.0 / 385.4, 0.01);
  // A wire to the origin widens the script's extent; the drawing stays in place.
  Drawing withWire = drawingOf(kFrame, 0, 0);
  // The wire is 141.4 mm long and puts the script's lower left corner at (-100 -100). Laying the
  // corners together would move the frame off its match, so the script must stay. The wire then
  // costs precision only; the margin of 0.01 absorbs its few samples close to the frame's corner.
  withWire.lines.push_back({{-100, -100}, {0, 0}});
  agreement = compareLines(kFrame, withWire);
  EXPECT_EQ(agreement.shift.x, 0);
  EXPECT_DOUBLE_EQ(agreement.recall.share(), 1.0);
  EXPECT_NEAR(agreement.precision.share(), 385.4 / (385.4 + 141.4), 0.01);
}

// The text stays empty, which judgeLabel takes as not known, so a test about the wording has to
// set it itself.
LabelBox label(Point low, Point high, double direction, double height) {
  LabelBox box;
  box.low = low;
  box.high = high;
  box.direction = direction;
  box.height = height;
  return box;
}

TEST(JudgeLabelTest, PlaceAngleAndSize) {
  // Half the box's height is 2 mm, so an origin may lie from 23 to 48 in x and from 23 to 31 in y:
  // (23.6 24) is in place, (60 25) is not. Sizes from 2 to 8 mm pass, which 8.75 and 0.43 miss on
  // either side.
  LabelBox hello = label({25, 25}, {46, 29}, 0, 4);
  // An upright text extends to the left of its baseline, so its origin belongs at the lower right
  // corner (24 50) of this box. The height of 4 is measured across the axis, here the box's width.
  LabelBox up = label({20, 50}, {24, 60}, 90, 4);
  LabelBox glyph = label({60, 60}, {62, 63}, -1, 0);  // a short label: place only
  struct Case {
    const char* what;
    LabelBox label;
    TextMark text;
    bool placed, turned, sized;
  };
  const Case cases[] = {
      {"in place", hello, {"HELLO", {25, 25}, 4, 0}, true, false, false},
      {"just outside the box, within half its height",
       hello,
       {"HELLO", {23.6, 24}, 4, 0},
       true,
       false,
       false},
      {"far off", hello, {"HELLO", {60, 25}, 4, 0}, false, false, false},
      {"half a turn is the same line", hello, {"HELLO", {46, 29}, 4, 180}, true, false, false},
      {"turned a quarter", hello, {"HELLO", {25, 25}, 4, 90}, true, true, false},
      {"size of another label", hello, {"HELLO", {25, 25}, 8.75, 0}, true, false, true},
      {"tiny", hello, {"HELLO", {25, 25}, 0.43, 0}, true, false, true},
      {"upright text at its corner", up, {"UP", {24, 50}, 4, 90}, true, false, false},
      {"upright label written flat", up, {"UP", {24, 50}, 4, 0}, true, true, false},
      {"short label, any angle and size", glyph, {"1", {60, 60}, 9, 45}, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LabelVerdict verdict = judgeLabel(c.label, {c.text});
    EXPECT_EQ(verdict.placed, c.placed);
    EXPECT_EQ(verdict.turned, c.turned);
    EXPECT_EQ(verdict.sized, c.sized);
  }
}

TEST(JudgeLabelTest, TheTextIsALineOfTheLabel) {
  LabelBox twoLines = label({0, 0}, {30, 9}, 0, 9);
  twoLines.text = "LINE1\r\nLINE 2";
  EXPECT_FALSE(judgeLabel(twoLines, {{"LINE 2 ", {0, 0}, 4, 0}}).mistexted);
  EXPECT_FALSE(judgeLabel(twoLines, {{"LINE1", {0, 0}, 4, 0}}).mistexted);
  EXPECT_TRUE(judgeLabel(twoLines, {{"LINE1 PU", {0, 0}, 4, 0}}).mistexted);
  LabelBox overstrike = label({0, 0}, {3, 4}, -1, 0);
  overstrike.text = "0\b/";
  EXPECT_FALSE(judgeLabel(overstrike, {{"/", {0, 0}, 4, 0}}).mistexted);
  LabelBox unknown = label({0, 0}, {3, 4}, -1, 0);
  EXPECT_FALSE(judgeLabel(unknown, {{"anything", {0, 0}, 4, 0}}).mistexted);
}

TEST(JudgeLabelTest, SizeIsJudgedOnlyWithOneTextInTheBox) {
  // Two lines of one label become two texts; the strokes' height spans both.
  LabelBox twoLines = label({0, 0}, {30, 9}, 0, 9);
  // With one text alone, size 4 would be under half of the strokes' height of 9 and count as
  // wrongly sized. The second origin at (0 5) is in the box too, so the size is left unjudged.
  LabelVerdict verdict = judgeLabel(twoLines, {{"LINE2", {0, 0}, 4, 0}, {"LINE1", {0, 5}, 4, 0}});
  EXPECT_TRUE(verdict.placed);
  EXPECT_FALSE(verdict.sized);
}

}  // namespace
}  // namespace pentrace::drawing
