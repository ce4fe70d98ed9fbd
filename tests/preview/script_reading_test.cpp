// Script text in, the picture's elements out: what EAGLE would draw for the commands the
// program writes, read the way EAGLE reads them, quirks included.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "preview/svg_writer.h"
#include "preview_support.h"

namespace pentrace::testing {
namespace {

// One script and the exact text expected of it. The name serves to label a failure.
struct Case {
  const char* name;
  // The table uses both CR LF and LF alone as line ends; the reading must not depend on which it
  // is.
  std::string script;
  // Empty where nothing is drawn. drawingOf gives an empty text for a group without lines but "<no
  // drawing group>" when the group is absent, so a missing group cannot pass for an empty one.
  std::string drawing;  // the elements of the drawing group
};

// The text from previewOf and drawingOf is compared byte for byte, so attribute order, line breaks
// and number forms are tested too. Points come out with y negated because SVG counts y downwards:
// (1 2) becomes 1 -2. A layer's first group carries an id and a title; a later group of that layer
// has neither, since an id may occur only once in a document.
TEST(ScriptReading, ScriptTextGivesThePictureElements) {
  // Numbers to check the rows by: a text of size 2 gets font-size 2.74, 1.37 times its size, and
  // at ratio 10 a stroke of 0.2, ten percent of 2. A wire's curve of 90 degrees over a chord of 2
  // has the radius 1 / sin 45, or 1.4142. ARC CCW (2 0)(0 0)(1 -1) takes its first two points as a
  // diameter: centre (1 0), radius 1. The third gives the end's direction, 270 degrees round,
  // hence the large-arc flag 1 and, with y turned over, the end at 1 1.
  const std::vector<Case> cases = {
      {"wire with its width on its layer",
       "GRID MM 1 ON;\r\nCHANGE LAYER 101 ;\r\nCHANGE WIDTH 0.5 ;\r\nWIRE (1 2) (3 4) (5 6);\r\n",
       "<g class=\"layer-101 w0\" id=\"layer-101\" color=\"#ffff00\" stroke-width=\"0.5\">\n"
       "<title>101</title>\n"
       "<path d=\"M1 -2L3 -4 5 -6\"/>\n</g>\n"},
      {"a wire of one point draws nothing", "GRID MM;\nWIRE (1 1);\nWIRE (2 2) (2 2);\n", ""},
      {"command over several lines, abbreviated, any letter case, hairline width",
       "grid mm;\nchang layer 5\n;\n;    wir (   0.000000    0.000000)\n   (  10.000000    "
       "0.000000)\n ;\n",
       "<g class=\"layer-5 hairline\" id=\"layer-5\" color=\"#c83232\">\n"
       "<title>5 Route5</title>\n"
       "<path d=\"M0 0L10 0\"/>\n</g>\n"},
      {"a command word at a line's start ends the wire before it",
       "GRID MM;\n; WIrE  (5 5)\nARC CCW (0 0)(2 0)(2 0) ;\n",
       "<g class=\"layer-1 hairline\" id=\"layer-1\" color=\"#c83232\">\n"
       "<title>1 Top</title>\n"
       "<path d=\"M0 0A1 1 0 0 0 2 0\"/>\n</g>\n"},
      {"arc clockwise", "GRID MM;\nARC CW (0 0)(2 0)(2 0) ;\n",
       "<g class=\"layer-1 hairline\" id=\"layer-1\" color=\"#c83232\">\n"
       "<title>1 Top</title>\n"
       "<path d=\"M0 0A1 1 0 0 1 2 0\"/>\n</g>\n"},
      {"arc of more than a half turn, flat ends", "GRID MM;\nARC CCW FLAT (2 0)(0 0)(1 -1) ;\n",
       "<g class=\"layer-1 hairline\" id=\"layer-1\" color=\"#c83232\" "
       "stroke-linecap=\"butt\">\n<title>1 Top</title>\n<path d=\"M2 0A1 1 0 1 0 1 1\"/>\n</g>\n"},
      {"a command word inside a wire starts that command; width 0 fills a circle",
       "GRID MM;\nCHANGE WIDTH 0;\nWIRE CiRcLe (5 5)(6 5);\nCIRCLE 0.1 (5 5)(5 7);\n",
       "<g class=\"layer-1 hairline\" id=\"layer-1\" color=\"#c83232\">\n"
       "<title>1 Top</title>\n"
       "<circle cx=\"5\" cy=\"-5\" r=\"1\" fill=\"currentColor\" stroke=\"none\"/>\n</g>\n"
       "<g class=\"layer-1 w0\" color=\"#c83232\" stroke-width=\"0.1\">\n"
       "<circle cx=\"5\" cy=\"-5\" r=\"2\"/>\n</g>\n"},
      {"text with doubled apostrophes and markup characters, size, ratio, rotation",
       "GRID MM;\nCHANGE SIZE 2 ;\nCHANGE RATIO 10;\nTEXT 'it''s <b> & \"q\"' R90 (1 2);\n",
       "<g class=\"layer-1 hairline\" id=\"layer-1\" color=\"#c83232\">\n"
       "<title>1 Top</title>\n"
       "<text x=\"1\" y=\"-2\" font-family=\"monospace\" font-size=\"2.74\" fill=\"currentColor\" "
       "stroke-width=\"0.2\" transform=\"rotate(-90 1 -2)\" xml:space=\"preserve\">"
       "it&apos;s &lt;b&gt; &amp; &quot;q&quot;</text>\n</g>\n"},
      {"a text placed twice; an empty text is not placed; a text's apostrophe ends at the line",
       "GRID MM;\nCHANGE SIZE 1;\nCHANGE RATIO 0;\nTExT 'ab' (0 0) (0 5)\nTEXT '' (9 9)\nTEXT "
       "'open (1 1)\n",
       "<g class=\"layer-1 hairline\" id=\"layer-1\" color=\"#c83232\">\n"
       "<title>1 Top</title>\n"
       "<text x=\"0\" y=\"0\" font-family=\"monospace\" font-size=\"1.37\" fill=\"currentColor\" "
       "stroke=\"none\" xml:space=\"preserve\">ab</text>\n"
       "<text x=\"0\" y=\"-5\" font-family=\"monospace\" font-size=\"1.37\" fill=\"currentColor\" "
       "stroke=\"none\" xml:space=\"preserve\">ab</text>\n</g>\n"},
      {"a backslash keeps the next line's first word from being a command",
       "GRID MM;\nCHANGE SIZE 1;\nCHANGE RATIO 0;\nTEXT \\\nCIRCLE (1 1);\n",
       "<g class=\"layer-1 hairline\" id=\"layer-1\" color=\"#c83232\">\n"
       "<title>1 Top</title>\n"
       "<text x=\"1\" y=\"-1\" font-family=\"monospace\" font-size=\"1.37\" fill=\"currentColor\" "
       "stroke=\"none\" xml:space=\"preserve\">CIRCLE</text>\n</g>\n"},
      {"polygons filled: closed on the first point, or by the command's end; two corners draw "
       "nothing",
       "GRID MM;\nCHANGE WIDTH 0.1;\nPOLYGON (0 0)(4 0)(4 3)(0 0);\nPOLYGON (0 0)(4 0)(4 3);\n"
       "POLYGON (0 0)(4 0)(0 0);\n",
       "<g class=\"layer-1 w0\" id=\"layer-1\" color=\"#c83232\" stroke-width=\"0.1\">\n"
       "<title>1 Top</title>\n"
       "<path fill=\"currentColor\" d=\"M0 0L4 0 4 -3 0 0Z\"/>\n"
       "<path fill=\"currentColor\" d=\"M0 0L4 0 4 -3Z\"/>\n</g>\n"},
      {"hatched pour",
       "GRID MM;\nCHANGE POUR HATCH;\nCHANGE WIDTH 0.1;\nPOLYGON (0 0)(4 0)(4 3);\n",
       "<g class=\"layer-1 w0\" id=\"layer-1\" color=\"#c83232\" stroke-width=\"0.1\">\n"
       "<title>1 Top</title>\n"
       "<path fill=\"currentColor\" fill-opacity=\"0.4\" d=\"M0 0L4 0 4 -3Z\"/>\n</g>\n"},
      {"rectangle filled, turned about its centre",
       "GRID MM;\nRECT (1 1)(3 2);\nRECT R90 (0 0)(2 2);\n",
       "<g class=\"layer-1 hairline\" id=\"layer-1\" color=\"#c83232\">\n"
       "<title>1 Top</title>\n"
       "<path fill=\"currentColor\" d=\"M1 -1L3 -1 3 -2 1 -2Z\"/>\n"
       "<path fill=\"currentColor\" d=\"M2 0L2 -2 0 -2 0 0Z\"/>\n</g>\n"},
      {"the grid's unit: inches until GRID says otherwise, then mils, then LAST",
       "WIRE (0 0)(1 0);\nGRID MIL;\nWIRE (0 0)(1000 0);\nGRID LAST;\nWIRE (0 1)(1 1);\n",
       "<g class=\"layer-1 hairline\" id=\"layer-1\" color=\"#c83232\">\n"
       "<title>1 Top</title>\n"
       "<path d=\"M0 0L25.4 0\"/>\n<path d=\"M0 0L25.4 0\"/>\n<path d=\"M0 -25.4L25.4 "
       "-25.4\"/>\n</g>\n"},
      {"a curve between two points of a wire", "GRID MM;\nWIRE (0 0) 90 (2 0);\n",
       "<g class=\"layer-1 hairline\" id=\"layer-1\" color=\"#c83232\">\n"
       "<title>1 Top</title>\n"
       "<path d=\"M0 0A1.4142 1.4142 0 0 0 2 0\"/>\n</g>\n"},
      {"commands chained on a line; layers by number and by name; a group per change",
       "GRID MM; LAYER 120 PEN; CHANGE LAYER 16; WIRE (0 0) (1 0); CHANGE LAYER pen; "
       "WIRE (0 1) (1 1); CHANGE LAYER Bottom; WIRE (0 2) (1 2);\n",
       "<g class=\"layer-16 hairline\" id=\"layer-16\" color=\"#3232c8\">\n"
       "<title>16 Bottom</title>\n"
       "<path d=\"M0 0L1 0\"/>\n</g>\n"
       "<g class=\"layer-120 hairline\" id=\"layer-120\" color=\"#0000ff\">\n"
       "<title>120 PEN</title>\n"
       "<path d=\"M0 -1L1 -1\"/>\n</g>\n"
       "<g class=\"layer-16 hairline\" color=\"#3232c8\">\n"
       "<path d=\"M0 -2L1 -2\"/>\n</g>\n"},
      {"wire styles dashed",
       "GRID MM;\nCHANGE STYLE LongDash;\nWIRE (0 0)(10 0);\nCHANGE STYLE DASHDOT;\nWIRE (0 1)(10 "
       "1);\n",
       "<g class=\"layer-1 hairline long-dash\" id=\"layer-1\" color=\"#c83232\">\n"
       "<title>1 Top</title>\n<path d=\"M0 0L10 0\"/>\n</g>\n"
       "<g class=\"layer-1 hairline dash-dot\" color=\"#c83232\">\n<path d=\"M0 -1L10 -1\"/>\n"
       "</g>\n"},
      {"SET, WINDOW and CHANGE with a click draw nothing",
       "SET WIRE_BEND 2;\nSET OPTIMIZING OFF;\nWINDOW FIT;\nWINDOW (0 0) (5 5);\nCHANGE WIDTH 1 (3 "
       "3);\n",
       ""},
  };
  // A row has to set what it needs: without that the shapes are on layer 1, in the hairline and in
  // inches. So 1 inch gives 25.4, as 1000 mil do, and GRID LAST goes back from mils to inches.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A changed pen opens a new group instead of going back to the layer's earlier one. Layers 16,
    // 120 and 16 again give three groups, which keeps the script's order, and with it which shape
    // lies on top.
    EXPECT_EQ(drawingOf(previewOf(c.script)), c.drawing);
  }
}

// Skipped commands and unreadable values are counted apart. Lines count from 1; a line of 0 goes
// with a count of 0.
struct WarningCase {
  const char* name;
  std::string script;
  uint64_t skipped;
  // The word as it stands in the script, not a completed command name: WI fits both WIRE and
  // WINDOW and stays WI. A coordinate without a command is reported as its opening bracket.
  std::string firstSkipped;
  uint64_t skippedLine;
  uint64_t unreadable;
  uint64_t unreadableLine;
  std::string drawing;
};

// Unknown commands and values EAGLE would refuse: the rest is drawn, each kind counted with
// the line of its first.
TEST(ScriptReading, UnknownCommandsAndUnreadableValuesAreWarnedAndSkipped) {
  // The picture for rows in which one wire from (0 0) to (1 1) is all that is left. The hairline
  // class matters in the row with the overflowing width: a refused value must leave the width as
  // it was.
  const std::string wire01 =
      "<g class=\"layer-1 hairline\" id=\"layer-1\" color=\"#c83232\">\n"
      "<title>1 Top</title>\n"
      "<path d=\"M0 0L1 -1\"/>\n</g>\n";
  const std::vector<WarningCase> cases = {
      {"an unknown command", "FOO 1 (2 3);\nGRID MM;\nWIRE (0 0)(1 1);\n", 1, "FOO", 1, 0, 0,
       wire01},
      {"an ambiguous abbreviation and a command not drawn",
       "GRID MM;\nWI (5 5)(6 6);\nMOVE (0 0)(1 1);\nWIRE (0 0)(1 1);\n", 2, "WI", 2, 0, 0, wire01},
      {"a coordinate with an overflow mark ends its command; what was drawn stays",
       "GRID MM;\nWIRE (0 0)(1 1)\n   (%12345.678 1)\n   (3 3);\nWIRE (1 1) (0 0)  \n", 0, "", 0, 1,
       3,
       "<g class=\"layer-1 hairline\" id=\"layer-1\" color=\"#c83232\">\n"
       "<title>1 Top</title>\n"
       "<path d=\"M0 0L1 -1\"/>\n<path d=\"M1 -1L0 0\"/>\n</g>\n"},
      {"an overflowing width", "GRID MM;\nCHANGE WIDTH %  1.2E+05 ;\nWIRE (0 0)(1 1);\n", 0, "", 0,
       1, 2, wire01},
      {"a coordinate that is no number pair",
       "GRID MM;\nWIRE (0 0)(1 1)(@ 2);\nWIRE (1 2 3) (4 5);\nWIRE (0 0) (1 1 ;\n", 0, "", 0, 3, 2,
       wire01},
      {"a coordinate before any command", "(1 1);\nGRID MM;\nWIRE (0 0)(1 1);\n", 1, "(", 1, 0, 0,
       wire01},
  };
  for (const WarningCase& c : cases) {
    SCOPED_TRACE(c.name);
    PreviewSummary summary;
    std::string svg = previewOf(c.script, &summary);
    // The drawing is checked beside the counts, because a reader that warned correctly but
    // swallowed the next good command would pass on the counts alone.
    EXPECT_EQ(drawingOf(svg), c.drawing);
    EXPECT_EQ(summary.warnings.skippedCommands, c.skipped);
    EXPECT_EQ(summary.warnings.firstSkipped, c.firstSkipped);
    EXPECT_EQ(summary.warnings.firstSkippedLine, c.skippedLine);
    EXPECT_EQ(summary.warnings.unreadableValues, c.unreadable);
    EXPECT_EQ(summary.warnings.firstUnreadableLine, c.unreadableLine);
  }
}

// The head: millimetres, the extent with a margin of a twentieth, the hairline and the dashes
// it gives, in fields of one width (the extent is put in at the end), the legend below.
TEST(ScriptReading, ViewBoxIsTheDrawingsExtentWithMarginAndLegend) {
  // The wire spans 100 by 50 mm, so the margin is 5, a twentieth of the longer side. The left edge
  // is 10 - 5 = 5 and the width 100 + 10 = 110. The top, y 70, is drawn at -70, and the margin
  // moves it to -75. The height is 50 + 10 for the drawing and 13 for the legend: 73.
  std::string svg =
      previewOf("LAYER 101 HP101 ;\nGRID MM;\nCHANGE LAYER 101;\nWIRE (10 20)(110 70);\n");
  // Fills a number up to 21 characters. The number must already have its decimal point, as in
  // "110.", or the added zeros would multiply it, and it must not be longer than 21, since the
  // unsigned difference would wrap.
  auto zeros = [](std::string number) { return number.append(21 - number.size(), '0'); };
  // Fills a list with blanks, which do not change its meaning in the view box or the style sheet.
  // The widest field is 84, four times 21, room for lists of four numbers such as the dash-dot
  // pattern.
  auto blanks = [](std::string list, size_t field) {
    return list.append(field - list.size(), ' ');
  };
  // The background rectangle has the same four numbers as the view box, so it covers margin and
  // legend as well.
  EXPECT_EQ(svg.substr(0, svg.find("<g id=\"drawing\"")),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
                zeros("110.") + "mm\" height=\"" + zeros("73.") + "mm\" viewBox=\"" +
                blanks("5 -75 110 73", 84) +
                "\">\n"
                "<title>EAGLE script preview</title>\n"
                "<style type=\"text/css\">\n"
                ".hairline{stroke-width:" +
                blanks("0.1", 21) + "}\n.long-dash{stroke-dasharray:" + blanks("2.4 1.2", 84) +
                "}\n.short-dash{stroke-dasharray:" + blanks("0.9 0.9", 84) +
                "}\n.dash-dot{stroke-dasharray:" + blanks("2.4 0.9 0.3 0.9", 84) +
                "}\n</style>\n<rect x=\"" + zeros("5.") + "\" y=\"" + zeros("-75.") +
                "\" width=\"" + zeros("110.") + "\" height=\"" + zeros("73.") +
                "\" fill=\"#000000\"/>\n");
  // The legend begins where the lower margin ends: y 20 is drawn at -20, and 5 further down is
  // -15. Its last line gives the extent without the margin. The comparison runs to the end of the
  // picture and so takes in the closing tags.
  EXPECT_EQ(svg.substr(svg.find("<g id=\"legend\"")),
            "<g id=\"legend\" font-family=\"sans-serif\" font-size=\"2.5\" fill=\"#c8c8c8\">\n"
            "<rect x=\"10\" y=\"-15\" width=\"2.5\" height=\"2.5\" fill=\"#ffff00\"/>\n"
            "<text x=\"13.75\" y=\"-12.75\">101 HP101</text>\n"
            "<text x=\"10\" y=\"-8.75\">100 x 50 mm</text>\n</g>\n</svg>\n");
}

// Whatever the bytes, a whole picture and no crash: scripts cut from the commands' own
// characters at random (the same on every run), under the sanitizers in ./run-tests too.
TEST(ScriptReading, ArbitraryScriptBytesGiveAWholePicture) {
  // Whole commands and points stand beside halves of syntax, such as a lone bracket, apostrophe or
  // backslash, beside huge numbers, and beside characters that markup cannot hold as they are.
  // Joined without separators, they also run together into unknown words.
  const std::string pieces[] = {
      "WIRE",   "ARC",   "CW",    "CIRCLE", "TEXT",        "POLYGON",    "RECT",
      "CHANGE", "LAYER", "WIDTH", "SIZE",   "RATIO",       "STYLE",      "POUR",
      "GRID",   "MM",    "MIL",   "LAST",   "SET",         "WINDOW",     "FOO",
      "R90",    "MR45",  "(",     ")",      "(1 2)",       "(-1e300 5)", "(P 3 45)",
      "(% 1)",  "'",     "''",    "\\",     ";",           " ",          "\n",
      "\r\n",   "0",     "-7.5",  "1e308",  "99999999999", "%1.5E+05",   "@",
      ">",      "\x01",  "\x7f",  "\xe4",   "<",           "&",          "\"",
  };
  uint64_t state = 12345;
  // Unsigned arithmetic wraps at 64 bits, which this generator relies on. The low bits of such a
  // sequence repeat after short periods, so the upper 31 are used.
  auto next = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<size_t>(state >> 33);
  };
  for (int round = 0; round < 3000; ++round) {
    std::string script;
    // From 0 to 59 pieces: an empty script may come up and must give a whole picture too.
    size_t length = next() % 60;
    for (size_t i = 0; i < length; ++i) script += pieces[next() % std::size(pieces)];
    SCOPED_TRACE(script);
    std::string svg = previewOf(script);
    // ASSERT, not EXPECT: the first bad script ends the test, so one fault does not print
    // thousands of scripts.
    ASSERT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
    // A picture broken off midway can still have a good head; its end shows that the writing was
    // completed.
    ASSERT_TRUE(svg.ends_with("</g>\n</svg>\n"));
  }
}

// Wire points in the program's own coordinate fields take a fast lane; the same numbers
// written any other way ("(R x y)": relative to the mark at the origin, a readable but
// different form) take the general one. Both must draw the very same picture.
TEST(ScriptReading, FastLaneForWirePointsAgreesWithTheGeneralReading) {
  uint64_t state = 99;
  auto next = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return state >> 33;
  };
  // micro counts millionths: 1500000 gives 1.500000 with three blanks before it, 11 characters in
  // all. The blanks belong to the field and end up inside the point's brackets.
  auto field = [](long micro) {  // "####.######", as the program writes it
    char text[32];
    std::snprintf(text, sizeof text, "%11.6f", static_cast<double>(micro) / 1e6);
    return std::string(text);
  };
  // Both scripts grow side by side from the same field texts; the R before a point is what tells
  // them apart.
  std::string fast = "GRID MM;\r\n";
  std::string general = fast;
  for (int wire = 0; wire < 200; ++wire) {
    // The leading semicolon ends the wire before it where that one got no end of its own.
    fast += ";    WiRE ";
    general += ";    WiRE ";
    int points = 1 + static_cast<int>(next() % 6);
    for (int i = 0; i < points; ++i) {
      // Values across the field's whole range, negative ones, and the odd overflow.
      long x = static_cast<long>(next() % 11000000000ULL) - 1000000000L;
      long y = static_cast<long>(next() % 2000000000ULL) - 1000000000L;
      std::string fx = field(x), fy = field(y);
      // The mark goes in before the field is added to either script, so both meet the same
      // overflow, at about one point in fifty. The wire then ends there with the points read so
      // far.
      if (next() % 50 == 0) fx[0] = '%';
      fast += (i ? "   (" : "(") + fx + " " + fy + ")\r\n";
      general += (i ? "   (R " : "(R ") + fx + " " + fy + ")\r\n";
    }
    // One wire in three gets its own end; the others are ended by the semicolon before the next
    // wire, or by the end of the script.
    fast += next() % 3 ? "" : " ;\r\n";
    // The choice is read off the fast script, because another call of next() would give another
    // number. A point's line ends in a bracket and CR LF, so it cannot be mistaken for a wire's
    // end.
    general += fast.ends_with(" ;\r\n") ? " ;\r\n" : "";
  }
  PreviewSummary fastSummary, generalSummary;
  std::string fastSvg = previewOf(fast, &fastSummary);
  EXPECT_EQ(fastSvg, previewOf(general, &generalSummary));
  // Guards against two pictures that agree because both are empty.
  EXPECT_GT(fastSummary.shapes, 100u);
  // The warnings are compared too: each lane must refuse as many values as the other.
  EXPECT_EQ(fastSummary.warnings.unreadableValues, generalSummary.warnings.unreadableValues);
}

// The picture's numbers, made digit pair by digit pair, against a plain formatting of the
// same rounding: four decimals at most, no trailing zeros, no "-0", 0 for what is no size.
TEST(ScriptReading, PictureNumbersAgreeWithPlainFormatting) {
  auto plain = [](double v) {
    // Written as a negation so that NAN, for which the comparison is false, gives "0" as well.
    // Below 1e14 the scaled value stays under about 1e18, which a long long can hold.
    if (!(std::fabs(v) < 1e14)) return std::string("0");
    // Rounds halves away from zero, as the cast cuts towards zero. -0.00004 becomes -0.4 - 0.5 =
    // -0.9 and is cut to 0; the sign is then taken from that 0, so no "-0" arises.
    long long scaled = static_cast<long long>(v * 10000 + (v < 0 ? -0.5 : 0.5));
    char text[48];
    // The fraction keeps its leading zeros: a scaled value of 1 must give 0.0001, not 0.1.
    std::snprintf(text, sizeof text, "%s%lld.%04lld", scaled < 0 ? "-" : "",
                  std::llabs(scaled) / 10000, std::llabs(scaled) % 10000);
    // The zeros are taken off while the point is still there to stop them: 100.0000 becomes "100."
    // and then "100". With the point gone first, the zeros of the hundred would go too.
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
  };
  std::vector<double> values = {0,       -0.00004, 0.00005, 1,           -1,  9.99995,    10,
                                99.9999, 100,      1234.5,  -9999.99996, 1e4, 123456.789, 1e13,
                                -1e14,   1e300,    NAN,     INFINITY,    0.1, -250.25};
  uint64_t state = 7;
  for (int i = 0; i < 20000; ++i) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    // 53 bits divided by 2 to the 53rd give a value from 0 to just under 1, and a double holds it
    // exactly.
    double magnitude = static_cast<double>(state >> 11) / static_cast<double>(1ULL << 53);
    // The sign comes from the lowest bit, which alternates from step to step, and the power from
    // other bits: 0 to 11, so these values stay below 1e11.
    values.push_back((state & 1 ? -1 : 1) * magnitude * std::pow(10.0, (state >> 3) % 12));
  }
  for (double v : values) {
    std::string made;
    // The function appends, so each value starts with an empty string.
    appendSvgNumber(made, v);
    EXPECT_EQ(made, plain(v)) << v;
  }
}

// The new extension is in small letters for ".scr" and in capitals for ".SCR" and the mixed
// ".Scr".
TEST(ScriptReading, PictureNameReplacesTheScriptsExtension) {
  EXPECT_EQ(previewPathFor("BOARD.SCR"), "BOARD.SVG");
  EXPECT_EQ(previewPathFor("dir/out.scr"), "dir/out.svg");
  // The dot of a folder's name is no extension: the name after the last slash has none, so one is
  // added.
  EXPECT_EQ(previewPathFor("dir.x/PLOT"), "dir.x/PLOT.SVG");
  EXPECT_EQ(previewPathFor("A.Scr"), "A.SVG");
}

}  // namespace
}  // namespace pentrace::testing
