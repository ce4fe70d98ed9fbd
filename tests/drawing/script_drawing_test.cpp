// Script text to geometry: what each command form draws, measured by its length and extent.
#include "drawing/script_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace pentrace::drawing {
namespace {

constexpr double kPi = std::numbers::pi;

struct Measure {
  std::size_t segments = 0;
  double length = 0;
  // The corners start inverted so that the first point replaces both; a drawing without lines
  // keeps low above high.
  Point low{1e300, 1e300};
  Point high{-1e300, -1e300};
};

Measure measure(const Drawing& drawing) {
  Measure m;
  for (const Segment& s : drawing.lines) {
    ++m.segments;
    m.length += std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
    for (Point p : {s.a, s.b}) {
      m.low = {std::min(m.low.x, p.x), std::min(m.low.y, p.y)};
      m.high = {std::max(m.high.x, p.x), std::max(m.high.y, p.y)};
    }
  }
  return m;
}

// The length is the sum over all segments, and low and high are the corners of the box around
// them, in millimetres.
struct GeometryCase {
  const char* what;
  const char* script;
  double length;
  Point low;
  Point high;
};

// Expected values follow from the geometry. For the arc after a wire's first point, the centre is
// (12.5, 12.5) and the radius sqrt(12.5); it sweeps from 225 to 315 degrees, so its lowest point
// lies at 270 degrees, one radius below the centre. The lone wire point draws nothing.
const GeometryCase kGeometryCases[] = {
    {"wire polyline",
     ";    WiRE (   2.500000    2.500000)\r\n   (   5.000000    2.500000)\r\n"
     "   (   5.000000    4.500000)\r\n ;\r\n",
     4.5,
     {2.5, 2.5},
     {5, 4.5}},
    {"wire with width and curve-free points", "WIRE 0.4 (0 0) (3 4);", 5, {0, 0}, {3, 4}},
    {"counterclockwise quarter arc",
     "aRc ccw (7.5 0)(7.5 5)(12.5 2.5) ;",
     kPi * 2.5 / 2,
     {7.5, 0},
     {10, 2.5}},
    {"clockwise half arc ending opposite",
     "ARC CW (0.125 0)(0.125 0.25)(0.125 0.25) ;",
     kPi * 0.125,
     {0.0, 0},
     {0.125, 0.25}},
    {"arc after a wire's first point",
     "WIRE (50 55)ARC ccw (10 10) (15 15) (15 10);",
     kPi* std::sqrt(12.5) / 2,
     {10, 12.5 - std::sqrt(12.5)},
     {15, 10}},
    {"arc ending where it starts is a whole circle",
     "ARC CCW (0 0)(2 0)(0 0);",
     2 * kPi,
     {0, -1},
     {2, 1}},
    {"circle from centre and a point on it",
     "CiRcLe (   5.000000    7.500000)(   6.250000    7.500000);",
     2 * kPi * 1.25,
     {3.75, 6.25},
     {6.25, 8.75}},
    {"polygon is closed", "POLYGON (0 0) (4 0) (4 3);", 12, {0, 0}, {4, 3}},
    {"polygon already closed", "POLYGON 0.1 (0 0) (4 0) (4 3) (0 0);", 12, {0, 0}, {4, 3}},
    {"rectangle outline", "RECT (1 1) (4 5);", 14, {1, 1}, {4, 5}},
    {"rectangle turned a quarter", "RECT R90 (0 0) (4 2);", 12, {1, -1}, {3, 3}},
    {"settings draw nothing",
     "GRID MM 1 ON;\r\nCHANGE WIDTH 0.4;\r\nCHANGE STYLE ShortDash;\r\n"
     "SET WIRE_BEND 2;\r\nLAYER  101 HP101 ;\r\nchange Layer  101 ;\r\n"
     "WINDOW FIT;\r\nWIRE (0 0) (1 0);",
     1,
     {0, 0},
     {1, 0}},
    {"a command word ends the wire before it",
     "WIRE (0 0) (1 0)\r\nCiRcLe (0 0) (1 0);\r\n"
     "WIRE (1 0) (2 0);",
     2 + 2 * kPi,
     {-1, -1},
     {2, 1}},
    {"field overflow mark read as the number",
     "WiRE (3961.050049 %14898.775391) (3961.050049 %14899.775391);",
     1,
     {3961.050049, 14898.775391},
     {3961.050049, 14899.775391}},
};

TEST(ScriptDrawingTest, EachFormDrawsItsGeometry) {
  for (const GeometryCase& c : kGeometryCases) {
    SCOPED_TRACE(c.what);
    Measure m = measure(readScript(c.script).drawing);
    // Chords are shorter than their arc: a full circle loses about 2 pi * 0.0005 / 3, or 0.001 mm,
    // whatever its radius, which this tolerance has to cover.
    EXPECT_NEAR(m.length, c.length, 2e-3);
    // The outermost point of a curve may fall between two chord ends, which costs the box up to
    // 0.0005 mm.
    EXPECT_NEAR(m.low.x, c.low.x, 1e-3);
    EXPECT_NEAR(m.low.y, c.low.y, 1e-3);
    EXPECT_NEAR(m.high.x, c.high.x, 1e-3);
    EXPECT_NEAR(m.high.y, c.high.y, 1e-3);
  }
}

TEST(ScriptDrawingTest, ArcsAreFlattenedWithinAMicrometre) {
  Drawing drawing = readScript("CIRCLE (0 0) (100 0);").drawing;
  // Stops the test here if there are few or no chords, as the loop below would pass on an empty
  // list.
  ASSERT_GT(drawing.lines.size(), 100u);
  for (const Segment& s : drawing.lines) {
    Point middle{(s.a.x + s.b.x) / 2, (s.a.y + s.b.y) / 2};
    // The middle of a chord is where it lies furthest from the circle, so checking it bounds the
    // whole chord. The limit leaves a little room above the 0.0005 mm aimed at.
    EXPECT_LE(100 - std::hypot(middle.x, middle.y), 0.0006);
  }
}

TEST(ScriptDrawingTest, TextsTakeTheirPlaceSizeAndAngle) {
  // The first TEXT has no ';' and is ended by "Chang", yet must keep size 8.75, because it is
  // drawn before the new size is read. The last one has two points and so yields two texts.
  ScriptDrawing script = readScript(
      "CHANGE SIZE  8.75  ;\r\nTExT 'DON''T PANIC ' (  10.000000   10.000000)\r\n"
      "Chang  Size     0.437500\r\n ;\r\nTEXT 'up' R90 (1 2);\r\nTEXT 'x;y' MR180 (3 4) (5 6);");
  const auto& texts = script.drawing.texts;
  // Must hold before the elements are indexed below.
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0].text, "DON'T PANIC ");
  EXPECT_DOUBLE_EQ(texts[0].size, 8.75);
  EXPECT_DOUBLE_EQ(texts[0].origin.x, 10);
  EXPECT_EQ(texts[1].text, "up");
  EXPECT_DOUBLE_EQ(texts[1].size, 0.4375);
  EXPECT_DOUBLE_EQ(texts[1].angle, 90);
  EXPECT_EQ(texts[2].text, "x;y");
  EXPECT_DOUBLE_EQ(texts[2].angle, 180);
  EXPECT_DOUBLE_EQ(texts[3].origin.y, 6);
  EXPECT_TRUE(script.drawing.lines.empty());
}

TEST(ScriptDrawingTest, UnknownCommandsAreSkippedAndCounted) {
  ScriptDrawing script = readScript(
      "DISPLAY ALL (9 9) (9 8);\r\nWIRE (0 0) (1 0);\r\nMARK (3 3);\r\nmark (4 4);\r\n"
      "Wi (5 5) (6 6);");
  // Words are counted in upper case, so MARK and mark share an entry, and "Wi" is too short to
  // name WIRE.
  EXPECT_EQ(script.unknown,
            (std::map<std::string, std::size_t>{{"DISPLAY", 1}, {"MARK", 2}, {"WI", 1}}));
  EXPECT_EQ(script.commands, (std::map<std::string, std::size_t>{{"WIRE", 1}}));
  // Only the WIRE adds length: the points of skipped commands are read but not drawn.
  EXPECT_NEAR(measure(script.drawing).length, 1, 1e-9);
}

TEST(ScriptDrawingTest, ScriptCutShortKeepsWhatWasWritten) {
  Measure m =
      measure(readScript(";    WiRE (   0.0 0.0)\r\n   (   1.0 0.0)\r\n   (   1.0").drawing);
  // The last "(   1.0" holds one number and is no point, so two points remain and make one
  // segment, even without a closing ';'.
  EXPECT_EQ(m.segments, 1u);
}

}  // namespace
}  // namespace pentrace::drawing
