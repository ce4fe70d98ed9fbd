// The reference side: the copy of the plot that hp2xx renders and the reading of hp2xx's
// output.
#include <gtest/gtest.h>

#include <string>

#include "drawing/hp2xx_output.h"
#include "drawing/reference_plot.h"

namespace pentrace::drawing {
namespace {

// One plot and the text expected for it with label pen 7; what names the case in a failure
// message.
struct RewriteCase {
  const char* what;
  const char* plot;
  const char* rendered;
};

// One literal is broken after \x03 because the b that follows is a hex digit and would be read as
// part of the escape. That \x03 is label text, since DT has made # the terminator.
const RewriteCase kRewriteCases[] = {
    {"lines only", "IN;SP1;PU0,0;PD10,10;", "IN;SP1;PU0,0;PD10,10;"},
    {"label on the label pen, then back", "SP2;PA1,1;LBAB\x03;PD;",
     "SP2;PA1,1;SP7;LBAB\x03SP2;;PD;"},
    {"label before any pen", "LBx\x03", "SP7;LBx\x03SP1;"},
    {"pen 0 comes back", "SP;LBx\x03", "SP;SP7;LBx\x03SP0;"},
    {"label text is not read as instructions", "SP3;LBLT1;SP4\x03", "SP3;SP7;LBLT1;SP4\x03SP3;"},
    {"terminator set by DT",
     "DT#,1;LBa\x03"
     "b#PU;DT;LBc\x03",
     "DT#,1;SP7;LBa\x03"
     "b#SP1;PU;DT;SP7;LBc\x03SP1;"},
    {"line types become solid", "LT2,4;PD;lt 6;LT;LT1PU;LT;;", "LT;PD;lt;LT;LT;PU;LT;;"},
    {"PE data passes as it is", "PE<=o\xd5LB\xc9;LT1;", "PE<=o\xd5LB\xc9;LT;"},
    {"PJL text passes as it is", "\x1b%-12345X@PJL LBX LT\r\n\x1b%0BIN;LBa\x03",
     "\x1b%-12345X@PJL LBX LT\r\n\x1b%0BIN;SP7;LBa\x03SP1;"},
    {"device control passes as it is", "\x1b.I81;;17:\x1b.N;19:LT3;", "\x1b.I81;;17:\x1b.N;19:LT;"},
    {"filled shapes stay filled: their ink is compared", "RA10,10;rr5,5;WG9,0,90;EA1,1;",
     "RA10,10;rr5,5;WG9,0,90,0.5;EA1,1;"},
    {"curves take the finest chords",
     "CI50,30;CI100;AA1,2,90,20PA;AR-1 2 -90.5;AT1,2,3,4,5;EW1,2,3;",
     "CI50,0.5;CI100,0.5;AA1,2,90,0.5PA;AR-1,2,-90.5,0.5;AT1,2,3,4,0.5;EW1,2,3,0.5;"},
    {"a curve short of parameters is left alone", "CI;AA1,2;", "CI;AA1,2;"},
    {"quoted text passes as it is", "CO\"LB LT\";LT1;", "CO\"LB LT\";LT;"},
};

TEST(ReferencePlotTest, LabelsOnTheirOwnPenAndSolidLines) {
  for (const RewriteCase& c : kRewriteCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(referencePlot(c.plot, 7).text, c.rendered);
  }
}

TEST(ReferencePlotTest, WithoutLabelPenOnlyTheLineTypesChange) {
  ReferencePlot plot = referencePlot("SP2;LBAB\x03SP10;LT2;PD;", 0);
  EXPECT_EQ(plot.text, "SP2;LBAB\x03SP10;LT;PD;");
  EXPECT_EQ(plot.labels, 1);
  // Pen 1 is in the set although the plot does not select it, since it is the pen in use before
  // the first SP.
  EXPECT_EQ(plot.pens, (std::set<int>{1, 2}));  // hp2xx folds pen 10 onto pen 2
}

TEST(ReferencePlotTest, LabelTextsWithTheTerminatorWhereItIsPrinted) {
  ReferencePlot plot = referencePlot(
      "LBa\x03"
      "DT#,1;LBb#DT#,0;LBc#DT*;LBd*DT;LBe\x03"
      "DT#,0;IN;LBf#g\x03"
      "DT#;DF;LBh#i\x03",
      7);
  // DT#,0 prints its terminator, so c# keeps it, while DT* without a mode does not. IN and DF
  // bring \x03 back, which leaves the # in f#g and h#i as ordinary text.
  EXPECT_EQ(plot.labelTexts, (std::vector<std::string>{"a", "b", "c#", "d", "e", "f#g", "h#i"}));
}

TEST(Hp2xxOutputTest, CornerOfTheExtentFromTheReport) {
  auto corner = coordinateOrigin(
      "Width  x  height: 75.00 x 37.50 mm, true sizes\nCoordinate range: (-1000, -0.000415433) "
      "... (2000, 1000)\n");
  ASSERT_TRUE(corner);
  EXPECT_DOUBLE_EQ(corner->x, -1000);
  EXPECT_DOUBLE_EQ(corner->y, -0.000415433);
  EXPECT_FALSE(coordinateOrigin("Reading HPGL file\n"));
}

TEST(Hp2xxOutputTest, StrokesInMillimetresFromTheCorner) {
  Hp2xxDrawing d = readHp2xxOutput(
      "SP1;SP1;PA;PU0.000000,0.000000;PD1000.000000,0.000000;PD1000.000000,2000.000000;",
      {1000, 1000}, 0);
  ASSERT_EQ(d.drawing.lines.size(), 2u);
  // The corner is added first and 40 plotter units make a millimetre: (0 + 1000) / 40 = 25, and
  // for the last y (2000 + 1000) / 40 = 75.
  EXPECT_DOUBLE_EQ(d.drawing.lines[0].a.x, 25);
  EXPECT_DOUBLE_EQ(d.drawing.lines[0].b.x, 50);
  EXPECT_DOUBLE_EQ(d.drawing.lines[1].b.y, 75);
  EXPECT_TRUE(d.sound);
  EXPECT_EQ(d.pens, (std::set<int>{1}));
}

TEST(Hp2xxOutputTest, LabelPenStrokesMakeLabelBoxes) {
  // Pen 5 is the label pen. Its strokes form two groups because pen 1 draws between them: two
  // strokes from 40,40 to 80,80 and one from 400,400 to 440,440. At 40 units per millimetre the
  // boxes end at 2 and 11.
  Hp2xxDrawing d = readHp2xxOutput(
      "SP1;PA;PU0,0;PD400,0;SP5;SP5;PA;PU40,40;PD40,80;PD80,80;SP5;SP1;PA;PU0,0;PD0,40;"
      "SP5;PA;PU400,400;PD440,440;SP1;",
      {0, 0}, 5);
  EXPECT_EQ(d.drawing.lines.size(), 2u);
  EXPECT_EQ(d.labelStrokes.size(), 3u);
  ASSERT_EQ(d.drawing.labels.size(), 2u);
  EXPECT_DOUBLE_EQ(d.drawing.labels[0].low.x, 1);
  EXPECT_DOUBLE_EQ(d.drawing.labels[0].high.y, 2);
  EXPECT_DOUBLE_EQ(d.drawing.labels[1].high.x, 11);
}

TEST(Hp2xxOutputTest, CoordinatesThatAreNotNumbersMakeItUnsound) {
  // hp2xx writes these for a drawing without height.
  Hp2xxDrawing d = readHp2xxOutput("SP1;PA;PU0.000000,-nan;PD4000.000000,-nan;", {0, 0}, 0);
  // A coordinate that is not a number clears sound and its stroke is dropped, so the drawing stays
  // empty instead of holding NaN points.
  EXPECT_FALSE(d.sound);
  EXPECT_TRUE(d.drawing.lines.empty());
}

}  // namespace
}  // namespace pentrace::drawing
