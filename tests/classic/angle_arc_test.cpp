/*
 * Checks arcs whose end point is computed from the start angle plus the sweep, in two ways. A
 * table fixes the exact script digits and the previous point through expectArc, which catches any
 * change in rounding. A property test then converts AA instructions over a grid of centres, start
 * offsets and sweeps, reads the points back out of the script with linesOf and pointsOf, and
 * compares the end point with one worked out in double precision. The second way does not depend
 * on exact digits, so it tells a wrong arc from one that is merely rounded differently.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "classic/arc_test_run.h"
#include "support/plot_harness.h"

namespace pentrace::testing {
namespace {

// The rows avoid sweeps of 90, -90, 180, -180 and +360, which can take other script forms. The
// field order is name, start, centre, sweep, X and Y factors, script and previous point.
class ArcByAngle : public ::testing::TestWithParam<ArcCase> {};

// The middle point of the command is the start mirrored through the centre: in
// PlotterUnitsQuadrantOne x is 2*6280-7514 = 5046, written as 126.15 after the factor 0.025. A
// sweep above zero gives ccw, while zero and below give cw.
TEST_P(ArcByAngle, WritesTheArcThroughTheOppositePointAndAnOpenWire) { expectArc(GetParam()); }

// The digits are those of single-precision work with the constants 57.2958 and 3.141593: the
// cases in plotter units at real sizes change in their last places when either constant, or
// any stored intermediate, is kept more exactly.
const ArcCase kArcCases[] = {
    {"StartRightOfTheCentre", 10, 0, 0, 0, 45, 1.0f, 1.0f,
     "ARC ccw (  10.000000    0.000000) ( -10.000000    0.000000) (   7.071067    7.071068);\n"
     "WIRE  (   7.071067    7.071068)\n",
     7.0710673332214355f, 7.071068286895752f},
    {"StartAboveTheCentre", 0, 10, 0, 0, 45, 1.0f, 1.0f,
     "ARC ccw (   0.000000   10.000000) (   0.000000  -10.000000) (  -7.071070    7.071066);\n"
     "WIRE  (  -7.071070    7.071066)\n",
     -7.071069717407227f, 7.071065902709961f},
    {"StartLeftOfTheCentre", -10, 0, 0, 0, 45, 1.0f, 1.0f,
     "ARC ccw ( -10.000000    0.000000) (  10.000000    0.000000) (  -7.071065   -7.071071);\n"
     "WIRE  (  -7.071065   -7.071071)\n",
     -7.0710649490356445f, -7.071070671081543f},
    {"StartBelowTheCentreClockwise", 0, -10, 0, 0, -45, 1.0f, 1.0f,
     "ARC cw (   0.000000  -10.000000) (   0.000000   10.000000) (  -7.071065   -7.071071);\n"
     "WIRE  (  -7.071065   -7.071071)\n",
     -7.0710649490356445f, -7.071070671081543f},
    {"QuadrantOneClockwiseIsNotReduced", 10, 10, 0, 0, -30, 1.0f, 1.0f,
     "ARC cw (  10.000000   10.000000) ( -10.000000  -10.000000) (  13.660252    3.660263);\n"
     "WIRE  (  13.660252    3.660263)\n",
     13.66025161743164f, 3.6602632999420166f},
    {"ZeroSweepIsClockwiseAndEndsAtTheStart", -7, 3, 0, 0, 0, 1.0f, 1.0f,
     "ARC cw (  -7.000000    3.000000) (   7.000000   -3.000000) (  -7.000001    2.999996);\n"
     "WIRE  (  -7.000001    2.999996)\n",
     -7.000001430511475f, 2.9999964237213135f},
    {"MinusFullTurnEndsAtTheStart", 3, -7, 0, 0, -360, 1.0f, 1.0f,
     "ARC cw (   3.000000   -7.000000) (  -3.000000    7.000000) (   3.000001   -7.000000);\n"
     "WIRE  (   3.000001   -7.000000)\n",
     3.0000014305114746f, -6.999999523162842f},
    {"Sweep400QuadrantOne", 7, 3, 0, 0, 400, 1.0f, 1.0f,
     "ARC ccw (   7.000000    3.000000) (  -7.000000   -3.000000) (   3.433945    6.797648);\n"
     "WIRE  (   3.433945    6.797648)\n",
     3.4339447021484375f, 6.7976484298706055f},
    {"Sweep400QuadrantTwo", -7, 3, 0, 0, 400, 1.0f, 1.0f,
     "ARC ccw (  -7.000000    3.000000) (   7.000000   -3.000000) (  -7.290674   -2.201380);\n"
     "WIRE  (  -7.290674   -2.201380)\n",
     -7.290673732757568f, -2.2013802528381348f},
    {"Sweep400QuadrantThree", -7, -3, 0, 0, 400, 1.0f, 1.0f,
     "ARC ccw (  -7.000000   -3.000000) (   7.000000    3.000000) (  -3.433939   -6.797651);\n"
     "WIRE  (  -3.433939   -6.797651)\n",
     -3.43393874168396f, -6.797651290893555f},
    {"Sweep400QuadrantFour", 3, -7, 0, 0, 400, 1.0f, 1.0f,
     "ARC ccw (   3.000000   -7.000000) (  -3.000000    7.000000) (   6.797650   -3.433942);\n"
     "WIRE  (   6.797650   -3.433942)\n",
     6.79764986038208f, -3.4339420795440674f},
    {"Minus400QuadrantTwo", -3, 7, 0, 0, -400, 1.0f, 1.0f,
     "ARC cw (  -3.000000    7.000000) (   3.000000   -7.000000) (   2.201377    7.290675);\n"
     "WIRE  (   2.201377    7.290675)\n",
     2.2013766765594482f, 7.290675163269043f},
    {"NegativeEndAngleTurnedForQuadrantTwo", -3, 7, 0, 0, -200, 1.0f, 1.0f,
     "ARC cw (  -3.000000    7.000000) (   3.000000   -7.000000) (   0.424943   -7.603909);\n"
     "WIRE  (   0.424943   -7.603909)\n",
     0.4249430000782013f, -7.603908538818359f},
    {"NegativeEndAngleTurnedForQuadrantThree", -7, -3, 0, 0, -300, 1.0f, 1.0f,
     "ARC cw (  -7.000000   -3.000000) (   7.000000    3.000000) (  -0.901918   -7.562179);\n"
     "WIRE  (  -0.901918   -7.562179)\n",
     -0.9019178152084351f, -7.562178611755371f},
    {"StartOnTheCentre", 5, 5, 5, 5, 45, 0.5f, 0.25f,
     "ARC ccw (   2.500000    1.250000) (   2.500000    1.250000) (   2.500000    1.250000);\n"
     "WIRE  (   2.500000    1.250000)\n",
     5.0f, 5.0f},
    {"PlotterUnitsQuadrantOne", 7514, 4677, 6280, 4110, 45, 0.025f, 0.025f,
     "ARC ccw ( 187.850006  116.925003) ( 126.150002   88.575005) ( 168.791016  134.587479);\n"
     "WIRE  ( 168.791016  134.587479)\n",
     6751.640625f, 5383.4990234375f},
    {"PlotterUnitsQuadrantTwoClockwise", 5000, 5000, 6280, 4110, -30, 0.025f, 0.025f,
     "ARC cw ( 125.000000  125.000000) ( 189.000000   80.500000) ( 140.412170  138.019058);\n"
     "WIRE  ( 140.412170  138.019058)\n",
     5616.48681640625f, 5520.76220703125f},
    {"PlotterUnitsQuadrantFour400", 7080, 2610, 6280, 4110, 400, 0.025f, 0.025f,
     "ARC ccw ( 177.000000   65.250000) ( 137.000000  140.250000) ( 196.425430   86.879082);\n"
     "WIRE  ( 196.425430   86.879082)\n",
     7857.01708984375f, 3475.163330078125f},
    {"PlotterUnitsOtherFactorInY", 5000, 3000, 6280, 4110, 135, 0.025f, 0.0375f,
     "ARC ccw ( 125.000000  112.500008) ( 189.000000  195.750015) ( 199.249634  149.617218);\n"
     "WIRE  ( 199.249634  149.617218)\n",
     7969.9853515625f, 3989.792236328125f},
};

// Row names become test names and so have to stay unique within this table.
INSTANTIATE_TEST_SUITE_P(Cases, ArcByAngle, ::testing::ValuesIn(kArcCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Doubles hold the six-decimal script values closely enough that reading them back adds no error
// that matters beside the slack below.
struct Point {
  double x, y;
};

// The points of one script line, in the order written.
std::vector<Point> pointsOf(const std::string& line) {
  std::vector<Point> points;
  // A line without a parenthesis, such as the bare WIRE after a quarter turn, gives an empty
  // result, which the property test relies on.
  for (size_t open = line.find('('); open != std::string::npos; open = line.find('(', open + 1)) {
    char* rest = nullptr;
    // strtod skips the padding blanks before a number and leaves rest just behind it, so the
    // second call picks up y from there.
    double x = std::strtod(line.c_str() + open + 1, &rest);
    double y = std::strtod(rest, nullptr);
    points.push_back({x, y});
  }
  return points;
}

// Splits at line feeds and drops them. Empty lines in the middle are kept, so the indexes still
// match the script, but a final line feed adds no empty line.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  // A quarter turn's script ends in WIRE with no line feed. Without this step that line would be
  // lost and the check for at least two lines would fail.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// Every AA, read back from its script: the end point the arc command carries lies on the
// circle at the start angle plus the sweep. The slack is what single precision costs: the
// angle constants and the stored angles (a few millionths of a radian), the single
// coordinates, and the six decimals of the script.
TEST(ArcByAngleProperty, EndPointLiesOnTheCircleAtStartAnglePlusSweep) {
  const float factor = 0.025f;
  struct Centre {
    float x, y, scale;
  };
  // The scale stretches the offsets below, so the radius varies with the centre: offset (50, 0)
  // gives a radius of 50 at the origin and 1000 at (6280, 4110).
  const Centre centres[] = {{0, 0, 1}, {6280, 4110, 20}, {-3000, 1250.5f, 3.5f}, {250, -7777, 100}};
  // Inside each quadrant, then on the axes and the diagonals.
  const Point offsets[] = {{70, 30}, {-30, 70}, {-70, -30}, {30, -70}, {50, 0},    {0, 50},
                           {-50, 0}, {0, -50},  {40, 40},   {-40, 40}, {-40, -40}, {40, -40}};
  std::vector<float> sweeps;
  // Steps of 15 from -400 run to 395 and give 54 sweeps. They pass by 0, 90, 180 and 360 (the
  // nearest to 90 are 80 and 95), so the next line adds those special values by hand.
  for (int s = -400; s <= 400; s += 15) sweeps.push_back(static_cast<float>(s));
  for (float s : {0.0f, 90.0f, -90.0f, 180.0f, -180.0f, 360.0f, -360.0f}) sweeps.push_back(s);

  int checked = 0;
  for (const Centre& c : centres) {
    for (const Point& o : offsets) {
      for (float s : sweeps) {
        const float sx = static_cast<float>(c.x + o.x * c.scale);
        const float sy = static_cast<float>(c.y + o.y * c.scale);
        // A fresh harness for each arc keeps the pen state and previous point of one case out of
        // the next.
        PlotHarness h(factor);
        // AA carries only the centre and the sweep, so the start has to be in place as the current
        // point before the conversion.
        h.plot.curX = sx;
        h.plot.curY = sy;
        // The sweeps are whole numbers, so the cast to int loses nothing and merely keeps decimals
        // out of the instruction.
        std::string plot = "AA" + std::to_string(c.x) + "," + std::to_string(c.y) + "," +
                           std::to_string(static_cast<int>(s)) + ";";
        std::string script = h.convertLines(plot);
        std::vector<std::string> lines = linesOf(script);
        // The code below indexes the first two lines, so a shorter script has to end the test
        // here.
        ASSERT_GE(lines.size(), 2u) << plot << "\n" << script;

        Point end{};
        bool onAxis = o.x == 0 || o.y == 0;
        double radiusTimes = 1;
        // Only the plus full turn is written as a circle. Its second line holds the start point,
        // which is also where a full turn ends; -360 takes the arc branch.
        if (s == 360) {
          ASSERT_EQ(lines[0].rfind("CirCle ", 0), 0u) << script;
          end = pointsOf(lines[1]).at(0);
        } else {
          std::vector<Point> arcPoints = pointsOf(lines[0]);
          ASSERT_EQ(arcPoints.size(), 3u) << script;
          end = arcPoints[2];
          // A quarter turn from an axis names the point at twice the radius on the end ray.
          if ((s == 90 || s == -90) && onAxis) radiusTimes = 2;
          std::vector<Point> wire = pointsOf(lines[1]);
          // A bare WIRE has no point to compare. Where there is one, it has to repeat the arc's
          // end digit for digit, so exact equality is right despite the doubles.
          if (!wire.empty() && radiusTimes == 1) {
            EXPECT_EQ(wire[0].x, end.x) << script;
            EXPECT_EQ(wire[0].y, end.y) << script;
          }
        }

        // The offset is taken from the rounded start that the plot was given, not from o times the
        // scale, so rounding the input does not count as an error of the arc.
        const double u = (static_cast<double>(sx) - c.x) * factor;
        const double v = (static_cast<double>(sy) - c.y) * factor;
        const double r = std::hypot(u, v) * radiusTimes;
        const double cx = c.x * static_cast<double>(factor);
        const double cy = c.y * static_cast<double>(factor);
        // The sum may go beyond a full turn, as with 400 degrees, and needs no reduction because
        // sine and cosine repeat.
        const double angle = std::atan2(v, u) + s * M_PI / 180;
        // The slack grows with the size of the coordinates, as single-precision error does. For
        // centre (6280, 4110) and offset (50, 0) the scaled radius is 25 and the centre lies about
        // 187.6 from the origin, so the slack is 3e-7*212.6 + 1e-6, about 0.000065.
        const double slack = 3e-7 * (std::hypot(cx, cy) + r) + 1e-6;
        const double distance = std::hypot(end.x - cx, end.y - cy);
        const double miss =
            std::hypot(end.x - (cx + r * std::cos(angle)), end.y - (cy + r * std::sin(angle)));
        // This looks at the radius alone, so it stays tight: an error in the angle moves the point
        // along the circle and hardly changes its distance.
        EXPECT_NEAR(distance, r, slack) << plot << " from " << sx << "," << sy << "\n" << script;
        // The miss is measured to the exact end point, so it also catches a wrong direction or
        // quadrant. An angle error of 4e-6 radians shifts the point by 4e-6*r, hence the extra
        // term: 0.0001 at radius 25.
        EXPECT_LE(miss, 4e-6 * r + slack) << plot << " from " << sx << "," << sy << "\n" << script;
        ++checked;
      }
    }
  }
  // Four centres, twelve offsets and 54 + 7 sweeps make 2928 arcs. Changing any of the lists means
  // changing this product too.
  EXPECT_EQ(checked, 4 * 12 * 61);
}

}  // namespace
}  // namespace pentrace::testing
