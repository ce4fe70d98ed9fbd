// The HP-GL/2 drawing mode, feature by feature: plot text in (HPGL2 1, 1016 units per inch,
// scale 1, so 40 plotter units are a millimetre), the script lines between the prologue and
// the epilogue out, and the mode's report on the console (the status lines of the pens apart).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "control/option_run.h"
#include "control/options.h"
#include "support/run_harness.h"

namespace pentrace::testing {
namespace {

struct ModeRun {
  int status = -1;
  std::string drawing;   // the script's lines of the drawing, LF line ends
  std::string report;    // the console lines of the mode's report
  std::string penLines;  // the status lines of new pens before it, each ended by CR
};

ModeRun runMode(const std::string& plot, const std::string& moreSettings = "") {
  RunHarness h(kBoardSettings + "ASPRATIO 1\r\nHPGL2 1\r\n" + moreSettings);
  h.files.files["BOARD.PLT"] = plot;
  ModeRun result;
  result.status = h.run("BOARD.PLT", "\n\n\n\n");
  std::string script = h.script();
  const std::string start = "SET UNDO_LOG OFF;\r\n";
  const std::string end = " ;\r\nSET UNDO_LOG ON;";
  size_t from = script.find(start);
  size_t to = script.rfind(end);
  if (from == std::string::npos || to == std::string::npos || to < from) return result;
  from += start.size();
  for (char c : script.substr(from, to - from)) {
    if (c != '\r') result.drawing.push_back(c);
  }
  // The report stands between the dialogue's last answer and the closing lines.
  const std::string& console = h.transcript;
  size_t reportEnd = console.rfind("Starten Sie EAGLE");
  size_t reportStart = console.rfind("1:[", reportEnd);
  if (reportStart != std::string::npos && reportEnd != std::string::npos) {
    size_t at = console.find('\n', reportStart) + 1;
    while (at < reportEnd && console[at] == '\n') ++at;
    // The pen's status lines, each written over by what follows, come first.
    for (size_t cr = console.find('\r', at); cr != std::string::npos && cr < reportEnd;
         cr = console.find('\r', at)) {
      result.penLines += console.substr(at, cr + 1 - at);
      at = cr + 1;
    }
    for (size_t i = at; i < reportEnd; ++i) {
      if (console[i] != '\n' || (!result.report.empty() && result.report.back() != '\n'))
        result.report.push_back(console[i]);
    }
  }
  return result;
}

// Numbers of an encoded polyline, in base 64 (or 32): sign in the lowest bit, low digits
// first, the last digit in the upper range.
std::string encoded(std::initializer_list<long> values, int base = 64) {
  std::string out;
  for (long value : values) {
    unsigned long n = value >= 0 ? 2ul * static_cast<unsigned long>(value)
                                 : 2ul * static_cast<unsigned long>(-value) + 1;
    for (; n >= static_cast<unsigned long>(base); n /= base)
      out.push_back(static_cast<char>(63 + n % base));
    out.push_back(static_cast<char>((base == 64 ? 191 : 95) + n));
  }
  return out;
}

struct ModeCase {
  const char* name;
  std::string plot;
  std::string drawing;
  std::string report = "";
  std::string penLines = "";
  std::string settings = "";  // more lines of PENTRACE.DEF
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class Hpgl2ModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(Hpgl2ModeTest, DrawsWhatThePlotDraws) {
  const ModeCase& c = GetParam();
  ModeRun run = runMode(c.plot, c.settings);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.drawing, c.drawing);
  EXPECT_EQ(run.report, c.report);
  EXPECT_EQ(run.penLines, c.penLines);
}

std::string caseName(const ::testing::TestParamInfo<ModeCase>& info) { return info.param.name; }

// Instructions in either case, separated by commas, blanks or nothing; each takes its own
// parameters; what the mode does not draw never moves the pen.
const ModeCase kSyntaxCases[] = {
    {"consecutive_pen_down_moves_form_one_wire", "IN;PA100,200;PD300,200,300,400;PU;",
     "WIRE (    2.500000     5.000000)\n (    7.500000     5.000000)\n"
     " (    7.500000    10.000000);\n"},
    {"lower_case_and_blanks", "in pa 100 200 pd 300 200 pu",
     "WIRE (    2.500000     5.000000)\n (    7.500000     5.000000);\n"},
    {"unknown_instruction_is_skipped_and_reported", "PU0,0;PD;ZZ500,500;PA100,0;PU;ZZ;",
     "WIRE (    0.000000     0.000000)\n (    2.500000     0.000000);\n",
     "Nicht gezeichnet | not drawn:\n  ZZ 2\n"},
    {"polygon_mode_after_pen_down_draws_no_wire_to_the_origin",
     "PU100,0;PD;PM0;PD200,0,200,100;PM2;EP;PU;",
     "WIRE (    2.500000     0.000000)\n (    5.000000     0.000000)\n"
     " (    5.000000     2.500000)\n (    2.500000     0.000000);\n"},
    {"page_and_pen_zero_end_nothing_but_the_drawing_in_between",
     "SP1;PD100,0;SP0;PD200,0;SP3;PD300,0;PG;SP3;PD400,0;",
     "LAYER  101 HP101 ;\nchange Layer  101 ;\nWIRE (    0.000000     0.000000)\n"
     " (    2.500000     0.000000);\nLAYER  103 HP103 ;\nchange Layer  103 ;\n"
     "WIRE (    5.000000     0.000000)\n (    7.500000     0.000000);\n"
     "WIRE (    7.500000     0.000000)\n (   10.000000     0.000000);\n",
     "ohne Stift nicht gezeichnet (SP0) | not drawn without a pen (SP0): 1\n",
     "LAYER  101 HP101\rLAYER  103 HP103\r"},
    {"pjl_and_pcl_around_the_plot",
     "\x1b"
     "E\x1b%-12345X@PJL ENTER LANGUAGE=HPGL2\r\n\x1b%0BIN;PU0,0;PD100,0;\x1b%0A"
     "\x1b*b3Wab;PD\x1b%0BPD200,0;\x1b%-12345X",
     "WIRE (    0.000000     0.000000)\n (    2.500000     0.000000)\n"
     " (    5.000000     0.000000);\n"},
    {"ctrl_z_is_data_as_in_binary_pcl", std::string("PU0,0;PD40,0;\x1a;PD80,0;"),
     "WIRE (    0.000000     0.000000)\n (    1.000000     0.000000)\n"
     " (    2.000000     0.000000);\n"},
    {"comment_running_to_the_semicolon", "COno PD here;PU0,0;PD40,0;",
     "WIRE (    0.000000     0.000000)\n (    1.000000     0.000000);\n"},
};
INSTANTIATE_TEST_SUITE_P(Syntax, Hpgl2ModeTest, ::testing::ValuesIn(kSyntaxCases), caseName);

// Relative moves start from the exact current point, also after arcs and labels; encoded
// polylines in both forms.
const ModeCase kMotionCases[] = {
    {"relative_move_after_a_quarter_arc", "PU200,100;PD;AA100,100,90;PR-100,0;PU;",
     "ARC CCW (    5.000000     2.500000) (    0.000000     2.500000) "
     "(    2.500000     5.000000);\nWIRE (    2.500000     5.000000)\n"
     " (    0.000000     5.000000);\n"},
    {"encoded_eight_bit_relative_pen_up_then_pr",
     "PU400,400;PE" + encoded({400, 0, 0, 400}) + "<" + encoded({400, 0, 0, -400}) + ";PR-400,0;",
     "WIRE (   10.000000    10.000000)\n (   20.000000    10.000000)\n"
     " (   20.000000    20.000000);\nWIRE (   30.000000    20.000000)\n"
     " (   30.000000    10.000000)\n (   20.000000    10.000000);\n"},
    {"encoded_seven_bit_absolute_fraction_and_pen",
     "PE7<=" + encoded({0, 0}, 32) + ">" + encoded({1, 800, 0}, 32) + ":" +
         encoded({2, 0, 800}, 32) + ";PU;",
     "WIRE (    0.000000     0.000000)\n (   10.000000     0.000000);\n"
     "LAYER  102 HP102 ;\nchange Layer  102 ;\nWIRE (   10.000000     0.000000)\n"
     " (   10.000000    10.000000);\n",
     "", "LAYER  102 HP102\r"},
    {"encoded_data_cut_short", "PU0,0;PE" + encoded({1, 0}) + "?",
     "WIRE (    0.000000     0.000000)\n (    0.025000     0.000000);\n",
     "PE-Daten abgebrochen | encoded polylines cut short: 1\n"},
};
INSTANTIATE_TEST_SUITE_P(Motion, Hpgl2ModeTest, ::testing::ValuesIn(kMotionCases), caseName);

// Circles about the pen, which stays at the centre; arcs as EAGLE arcs; polygons, rectangles
// and wedges, filled or edged, none of them ending the run.
const ModeCase kShapeCases[] = {
    {"circle_leaves_the_pen_at_its_centre", "PU400,400;CI40;PD;PR40,0;",
     "CIRCLE (   10.000000    10.000000) (   11.000000    10.000000);\n"
     "WIRE (   10.000000    10.000000)\n (   11.000000    10.000000);\n"},
    {"three_point_arc_clockwise", "PU0,0;PD;AT100,100,200,0;",
     "ARC CW (    0.000000     0.000000) (    5.000000     0.000000) "
     "(    5.000000     0.000000);\n"},
    {"arc_with_pen_up_only_moves", "PU200,100;AR-100,0,180;PD;PR0,40;",
     "WIRE (    0.000000     2.500000)\n (    0.000000     3.500000);\n"},
    {"filled_and_edged_subpolygons",
     "PU0,0;PM0;PD400,0,400,400;PM1;PU800,0;PD1200,0,1200,400;PM2;FP;EP;",
     "POLYGON (    0.000000     0.000000)\n (   10.000000     0.000000)\n"
     " (   10.000000    10.000000)\n (    0.000000     0.000000);\n"
     "POLYGON (   20.000000     0.000000)\n (   30.000000     0.000000)\n"
     " (   30.000000    10.000000)\n (   20.000000     0.000000);\n"
     "WIRE (    0.000000     0.000000)\n (   10.000000     0.000000)\n"
     " (   10.000000    10.000000)\n (    0.000000     0.000000);\n"
     "WIRE (   20.000000     0.000000)\n (   30.000000     0.000000)\n"
     " (   30.000000    10.000000)\n (   20.000000     0.000000);\n"},
    {"closing_edge_with_the_pen_up_is_filled_not_edged", "PU0,0;PM0;PD400,0,400,400;PU;PM2;EP;FP;",
     "WIRE (    0.000000     0.000000)\n (   10.000000     0.000000)\n"
     " (   10.000000    10.000000);\n"
     "POLYGON (    0.000000     0.000000)\n (   10.000000     0.000000)\n"
     " (   10.000000    10.000000)\n (    0.000000     0.000000);\n"},
    {"pen_up_move_inside_polygon_mode_starts_a_subpolygon",
     "PU0,0;PM0;PD400,0,400,400,0,0;PU800,0;PD1200,0,1000,400,800,0;PM2;EP;",
     "WIRE (    0.000000     0.000000)\n (   10.000000     0.000000)\n"
     " (   10.000000    10.000000)\n (    0.000000     0.000000);\n"
     "WIRE (   20.000000     0.000000)\n (   30.000000     0.000000)\n"
     " (   25.000000    10.000000)\n (   20.000000     0.000000);\n"},
    {"polygon_of_two_points_becomes_a_wire", "PU0,0;PM0;PD400,0;PM2;FP;",
     "WIRE (    0.000000     0.000000)\n (   10.000000     0.000000);\n"},
    {"rectangles_filled_and_edged_the_pen_stays",
     "PU0,0;RA400,200;PD;PR0,100;PU;RR-100,-100;ER-40,-40;",
     "RECT (    0.000000     0.000000) (   10.000000     5.000000);\n"
     "WIRE (    0.000000     0.000000)\n (    0.000000     2.500000);\n"
     "RECT (    0.000000     2.500000) (   -2.500000     0.000000);\n"
     "WIRE (    0.000000     2.500000)\n (   -1.000000     2.500000)\n"
     " (   -1.000000     1.500000)\n (    0.000000     1.500000)\n"
     " (    0.000000     2.500000);\n"},
    {"wedge_filled", "PU400,400;WG40,0,90;",
     "POLYGON (   10.000000    10.000000)\n (   11.000000    10.000000)\n"
     " (   10.951056    10.309017)\n (   10.809017    10.587786)\n"
     " (   10.587786    10.809017)\n (   10.309017    10.951056)\n"
     " (   10.000000    11.000000)\n"
     " (   10.000000    10.000000);\n"},
    {"unbalanced_polygon_mode_is_reported", "PM0;PD100,0;PM0;PM2;PM1;EP;", "",
     "Polygonmodus unvollstaendig | polygon mode unbalanced: 2\n"},
};
INSTANTIATE_TEST_SUITE_P(Shapes, Hpgl2ModeTest, ::testing::ValuesIn(kShapeCases), caseName);

// Cubic Béziers from the pen as chords within the tolerance (a tenth of the pen's width; after
// PW5, 0.5 mm): BR's sets each relative to their own start, the pen up only moving, an
// incomplete set drawing nothing, PM collecting the chords.
const ModeCase kCurveCases[] = {
    {"straight_bezier_is_one_chord", "PU0,0;PD;BZ400,0,800,0,1200,0;",
     "WIRE (    0.000000     0.000000)\n"
     " (   30.000000     0.000000);\n"},
    {"relative_sets_start_where_the_last_ended",
     "PU0,0;PD;BR400,0,800,0,1200,0,0,400,0,800,0,1200;",
     "WIRE (    0.000000     0.000000)\n"
     " (   30.000000     0.000000)\n"
     " (   30.000000    30.000000);\n"},
    {"chords_counted_from_the_pen_width", "PW5;PU0,0;PD;BZ0,400,400,400,400,0;",
     "CHANGE WIDTH   5.000000;\n"
     "WIRE (    0.000000     0.000000)\n"
     " (    1.040000     4.800000)\n"
     " (    3.520000     7.200000)\n"
     " (    6.480000     7.200000)\n"
     " (    8.960000     4.800000)\n"
     " (   10.000000     0.000000);\n"},
    {"pen_up_moves_to_the_end_and_an_incomplete_set_draws_nothing",
     "PU0,0;BZ400,0,800,0,1200,0;PD;PR0,400;BZ1,2,3,4,5;PR400,0;",
     "WIRE (   30.000000     0.000000)\n"
     " (   30.000000    10.000000)\n"
     " (   40.000000    10.000000);\n"},
    {"polygon_mode_collects_the_chords",
     "PW5;PU0,0;PM0;PD;BR0,400,400,400,400,0;PD400,-400;PM2;EP;",
     "CHANGE WIDTH   5.000000;\n"
     "WIRE (    0.000000     0.000000)\n"
     " (    1.040000     4.800000)\n"
     " (    3.520000     7.200000)\n"
     " (    6.480000     7.200000)\n"
     " (    8.960000     4.800000)\n"
     " (   10.000000     0.000000)\n"
     " (   10.000000   -10.000000)\n"
     " (    0.000000     0.000000);\n"},
};
INSTANTIATE_TEST_SUITE_P(Curves, Hpgl2ModeTest, ::testing::ValuesIn(kCurveCases), caseName);

// XT and YT through the pen, whatever its state: TL's parts in percent of P2 - P1 (on A0
// upright 0.5 % is 5.94 mm up and down, 4.2 mm across); a tick ends the open wire and the pen
// stays.
const ModeCase kTickCases[] = {
    {"defaults_half_a_percent_both_ways", "PU400,400;XT;YT;",
     "WIRE (   10.000000    15.940001)\n"
     " (   10.000000     4.060000);\n"
     "WIRE (   14.200000    10.000000)\n"
     " (    5.800000    10.000000);\n"},
    {"one_part_given_leaves_none_below", "PU400,400;TL2;PD;PR400,0;XT;PR400,0;",
     "WIRE (   10.000000    10.000000)\n"
     " (   20.000000    10.000000);\n"
     "WIRE (   20.000000    33.760002)\n"
     " (   20.000000    10.000000);\n"
     "WIRE (   20.000000    10.000000)\n"
     " (   30.000000    10.000000);\n"},
    {"both_parts_and_tl_alone_restores", "PU400,400;TL1,3;YT;TL;XT;",
     "WIRE (   18.400000    10.000000)\n"
     " (  -15.200000    10.000000);\n"
     "WIRE (   10.000000    15.940001)\n"
     " (   10.000000     4.060000);\n"},
};
INSTANTIATE_TEST_SUITE_P(Ticks, Hpgl2ModeTest, ::testing::ValuesIn(kTickCases), caseName);

// Pen 0 draws once PC gives it a colour, on the layer below pen 1's; PC alone takes the colours
// back; a pen in white draws and is reported once per colour given.
const ModeCase kPenCases[] = {
    {"pen_zero_with_a_colour_draws_below_pen_one",
     "PC0,0,0,255;SP0;PD400,0;PC;PD800,0;CI40;SP1;PD1200,0;",
     "LAYER  100 HP100 ;\n"
     "change Layer  100 ;\n"
     "WIRE (    0.000000     0.000000)\n"
     " (   10.000000     0.000000);\n"
     "LAYER  101 HP101 ;\n"
     "change Layer  101 ;\n"
     "WIRE (   20.000000     0.000000)\n"
     " (   30.000000     0.000000);\n",
     "ohne Stift nicht gezeichnet (SP0) | not drawn without a pen (SP0): 2\n",
     "LAYER  100 HP100\rLAYER  101 HP101\r"},
    {"colour_given_after_sp0_takes_effect_at_once", "SP0;PD400,0;PC0,10,20,30;PD800,0;",
     "LAYER  100 HP100 ;\n"
     "change Layer  100 ;\n"
     "WIRE (   10.000000     0.000000)\n"
     " (   20.000000     0.000000);\n",
     "ohne Stift nicht gezeichnet (SP0) | not drawn without a pen (SP0): 1\n",
     "LAYER  100 HP100\r"},
    {"white_pen_drawn_and_reported", "SP2;PC2,255,255,255;PD400,0;SP3;SP2;PC2;SP2;PC2,255,255,255;",
     "LAYER  102 HP102 ;\n"
     "change Layer  102 ;\n"
     "WIRE (    0.000000     0.000000)\n"
     " (   10.000000     0.000000);\n"
     "LAYER  103 HP103 ;\n"
     "change Layer  103 ;\n"
     "LAYER  102 HP102 ;\n"
     "change Layer  102 ;\n",
     "Stifte in Weiss gezeichnet | pens in white drawn: 2\n",
     "LAYER  102 HP102\rLAYER  103 HP103\rLAYER  102 HP102\r"},
};
INSTANTIATE_TEST_SUITE_P(Pens, Hpgl2ModeTest, ::testing::ValuesIn(kPenCases), caseName);

// User units on P1 and P2 (A0 upright by default), the isotropic and point-factor forms, and
// the turned axes.
const ModeCase kFrameCases[] = {
    {"scaling_on_the_scaling_points_then_off",
     "IP0,0,4000,4000;SC0,100,0,100;PU0,0;PD50,50;PU;SC;PU0,0;PD400,0;",
     "WIRE (    0.000000     0.000000)\n (   50.000000    50.000000);\n"
     "WIRE (    0.000000     0.000000)\n (   10.000000     0.000000);\n"},
    {"isotropic_on_the_default_sheet_then_new_scaling_points",
     "SC0,100,0,100,1;PU0,0;PD100,100;PU;IP0,0,4000,8000;PD0,0;",
     "WIRE (    0.000000   174.000000)\n (  840.000000  1014.000000);\n"
     "WIRE (  840.000000  1014.000000)\n (    0.000000    50.000000);\n"},
    {"point_factor", "SC-10,2.5,0,4,2;PU-10,0;PD30,100;",
     "WIRE (    0.000000     0.000000)\n (    2.500000    10.000000);\n"},
    {"turned_axes_and_their_scaling_points", "RO90;PU0,0;PD400,0;PU;IP;SC0,10,0,10;PD10,10;",
     "WIRE (    0.000000     0.000000)\n (    0.000000    10.000000);\n"
     "WIRE (    0.000000    10.000000)\n ( -840.000000  1188.000000);\n"},
    {"beyond_eagles_area_brought_to_its_edge", "PU0,0;PD500000,0;",
     "WIRE (    0.000000     0.000000)\n ( 6710.000000     0.000000);\n",
     "Punkte ausserhalb der EAGLE-Flaeche | points beyond EAGLE's area: 1\n"
     "  an den Rand gesetzt: bitte einpassen (E) | moved to its edge: please fit (E)\n"},
};
INSTANTIATE_TEST_SUITE_P(Frame, Hpgl2ModeTest, ::testing::ValuesIn(kFrameCases), caseName);

// The window (IW): what lies outside it is not drawn, lines are cut at its edges, arcs and
// circles keep their pieces inside as arcs, filled outlines and rectangles the area inside.
const ModeCase kWindowCases[] = {
    {"line_across_the_window_is_cut_at_its_edges", "IW400,400,800,800;PU0,600;PD1200,600;",
     "WIRE (   10.000000    15.000000)\n (   20.000000    15.000000);\n"},
    {"polyline_that_leaves_and_comes_back_is_two_wires",
     "IW400,400,800,800;PU500,500;PD500,1000,700,1000,700,500;",
     "WIRE (   12.500000    12.500000)\n (   12.500000    20.000000);\n"
     "WIRE (   17.500000    20.000000)\n (   17.500000    12.500000);\n"},
    {"outside_nothing_is_drawn_and_the_pen_moves_on", "IW400,400,800,800;PU0,0;PD200,0;PR400,600;",
     "WIRE (   11.666667    10.000000)\n (   15.000000    15.000000);\n"},
    {"arc_across_the_edge_keeps_its_pieces_and_its_end",
     "IW0,0,800,600;PU800,400;PD;AA400,400,180;PR0,-200;",
     "ARC CCW (   20.000000    10.000000) (    0.000000    10.000000) "
     "(   18.660254    15.000000);\n"
     "ARC CCW (    1.339746    15.000000) (   18.660254     5.000000) "
     "(    0.000000    10.000000);\n"
     "WIRE (    0.000000    10.000000)\n (    0.000000     5.000000);\n"},
    {"circle_across_the_edge_becomes_the_arc_inside", "IW0,0,800,600;PU400,400;CI400;",
     "ARC CCW (    1.339746    15.000000) (   18.660254     5.000000) "
     "(   18.660254    15.000000);\n"},
    {"filled_polygon_keeps_the_area_inside", "IW0,0,400,400;PU0,0;PM0;PD800,0,800,800;PM2;FP;",
     "POLYGON (   10.000000    10.000000)\n (    0.000000     0.000000)\n"
     " (   10.000000     0.000000)\n (   10.000000    10.000000);\n"},
    {"filled_rectangle_cut_edged_rectangle_keeps_its_edges_inside",
     "IW0,0,400,400;PU200,200;RA800,800;EA800,800;",
     "RECT (    5.000000     5.000000) (   10.000000    10.000000);\n"
     "WIRE (    5.000000     5.000000)\n (   10.000000     5.000000);\n"
     "WIRE (    5.000000    10.000000)\n (    5.000000     5.000000);\n"},
    {"label_wholly_outside_is_left_out_one_across_the_edge_stays",
     "IW0,0,400,400;SI0.4,0.5;PU1000,1000;LBOUT\x03PU300,300;LBIN\x03",
     "CHANGE SIZE   5.000000;\nTEXT 'IN' R0 (    7.500000     7.500000);\n"},
    {"user_units_bound_to_plotter_units_by_the_next_sc",
     "IP0,0,4000,4000;SC0,100,0,100;IW10,10,20,20;SC;PU0,600;PD1200,600;",
     "WIRE (   10.000000    15.000000)\n (   20.000000    15.000000);\n"},
    {"user_units_follow_new_scaling_points",
     "IP0,0,4000,4000;SC0,40,0,40;IW10,10,30,30;IP0,0,8000,8000;PU0,0;PD40,40;",
     "WIRE (   50.000000    50.000000)\n (  150.000000   150.000000);\n"},
    {"user_units_bound_by_sc_stay_when_the_scaling_points_move",
     "IP0,0,4000,4000;SC0,40,0,40;IW10,10,30,30;SC0,40,0,40;IP0,0,8000,8000;PU0,0;PD40,40;",
     "WIRE (   25.000000    25.000000)\n (   75.000000    75.000000);\n"},
    {"turns_with_the_axes", "IW400,400,800,800;RO90;PU0,600;PD1200,600;",
     "WIRE (  -15.000000    10.000000)\n (  -15.000000    20.000000);\n"},
    {"iw_alone_df_in_and_a_new_sheet_put_it_away",
     "IW400,400,800,800;IW;PU0,600;PD1200,600;IW400,400,800,800;DF;PU0,700;PD1200,700;"
     "IW400,400,800,800;IN;PU0,800;PD1200,800;IW400,400,800,800;PS8000,8000;PU0,900;"
     "PD1200,900;",
     "WIRE (    0.000000    15.000000)\n (   30.000000    15.000000);\n"
     "WIRE (    0.000000    17.500000)\n (   30.000000    17.500000);\n"
     "WIRE (    0.000000    20.000000)\n (   30.000000    20.000000);\n"
     "WIRE (    0.000000    22.500000)\n (   30.000000    22.500000);\n"},
};
INSTANTIATE_TEST_SUITE_P(Window, Hpgl2ModeTest, ::testing::ValuesIn(kWindowCases), caseName);

// Labels: size, direction, origin, line breaks inside, the terminator, the moves by cells.
const ModeCase kLabelCases[] = {
    {"size_and_the_pen_after_the_label", "PU400,400;SI0.4,0.5;LBAB\x03PD;PR100,0;",
     "CHANGE SIZE   5.000000;\nTEXT 'AB' R0 (   10.000000    10.000000);\n"
     "WIRE (   22.000000    10.000000)\n (   24.500000    10.000000);\n"},
    {"direction", "PU400,400;SI0.4,0.5;DI0,1;LBAB\x03",
     "CHANGE SIZE   5.000000;\nTEXT 'AB' R90 (   10.000000    10.000000);\n"},
    {"centred_origin_moves_the_pen_half_the_cells", "PU400,400;SI0.4,0.5;LO5;LBABC\x03PD;PR100,0;",
     "CHANGE SIZE   5.000000;\nTEXT 'ABC' R0 (    2.000000     6.666667);\n"
     "WIRE (   19.000000    10.000000)\n (   21.500000    10.000000);\n"},
    {"line_breaks_inside_a_label", "PU400,400;SI0.4,0.5;LBAB\r\nCD\x03LBE\x03",
     "CHANGE SIZE   5.000000;\nTEXT 'AB' R0 (   10.000000    10.000000);\n"
     "TEXT 'CD' R0 (   10.000000     0.000000);\nCHANGE SIZE   4.878049;\n"
     "TEXT 'E' R0 (   22.000000     0.000000);\n"},
    {"terminator_apostrophe_character_moves_and_leading_blank",
     "PU400,400;SI0.4,0.5;DT#;LBIt's#CP2,1;LB x\x03",
     "CHANGE SIZE   5.000000;\nTEXT 'It''s' R0 (   10.000000    10.000000);\n"
     "CHANGE SIZE   4.878049;\nTEXT 'x' R0 (   52.000000    20.000000);\n"},
    {"defaults_restore_the_terminator_and_the_size", "SI1,1;DT#;DF;PU400,400;LBab#c\x03",
     "CHANGE SIZE   7.042683;\nTEXT 'ab#c' R0 (   10.000000    10.000000);\n"},
    // Cells of 5.9 mm under a 22.6 mm height: the text keeps the line's 103.25 mm.
    {"narrow_cells_make_the_text_smaller", "PU400,400;SI0.59,2.26;LBNARROW CELLS\x03",
     "CHANGE SIZE  10.492887;\nTEXT 'NARROW CELLS' R0 (   10.000000    10.000000);\n"},
    {"relative_size_and_direction", "IP0,0,10000,20000;SR1,2;DR1,1;PU0,0;LBA\x03",
     "CHANGE SIZE   3.048780;\nTEXT 'A' R63.4 (    0.000000     0.000000);\n"},
};
INSTANTIATE_TEST_SUITE_P(Labels, Hpgl2ModeTest, ::testing::ValuesIn(kLabelCases), caseName);

// Pen widths for all pens and for one, line types as EAGLE's wire styles.
const ModeCase kLineCases[] = {
    {"widths_and_styles",
     "PW0.5;PU0,0;PD100,0;LT3;PD200,0;LT;PD300,0;SP2;PW1,2;PD400,0;SP1;PD500,0;",
     "CHANGE WIDTH   0.500000;\nWIRE (    0.000000     0.000000)\n"
     " (    2.500000     0.000000);\nCHANGE STYLE LongDash;\n"
     "WIRE (    2.500000     0.000000)\n (    5.000000     0.000000);\n"
     "CHANGE STYLE Continuous;\nWIRE (    5.000000     0.000000)\n"
     " (    7.500000     0.000000);\nLAYER  102 HP102 ;\nchange Layer  102 ;\n"
     "CHANGE WIDTH   1.000000;\nWIRE (    7.500000     0.000000)\n"
     " (   10.000000     0.000000);\nLAYER  101 HP101 ;\nchange Layer  101 ;\n"
     "CHANGE WIDTH   0.500000;\nWIRE (   10.000000     0.000000)\n"
     " (   12.500000     0.000000);\n",
     "", "LAYER  102 HP102\rLAYER  101 HP101\r"},
};
INSTANTIATE_TEST_SUITE_P(Lines, Hpgl2ModeTest, ::testing::ValuesIn(kLineCases), caseName);

// Bad input ends with a report, never with a failure.
const ModeCase kBadInputCases[] = {
    {"garbage_between_instructions", "PU0,0;PD1e5,x,,,4@@;;\xff\xfePD100,200",
     "WIRE (    0.000000     0.000000)\n (    2.500000     5.000000);\n",
     "Bytes ausserhalb von Befehlen | bytes outside instructions: 8\n"},
    {"numbers_too_long_for_any_sheet", "PU0,0;PD" + std::string(500, '9') + ",0;",
     "WIRE (    0.000000     0.000000)\n ( 6710.000000     0.000000);\n",
     "Punkte ausserhalb der EAGLE-Flaeche | points beyond EAGLE's area: 1\n"
     "  an den Rand gesetzt: bitte einpassen (E) | moved to its edge: please fit (E)\n"},
    {"scaling_that_cannot_scale", "SC5,5,0,10;PU0,0;PD40,0;",
     "WIRE (    0.000000     0.000000)\n (    1.000000     0.000000);\n",
     "SC ohne Wirkung | scalings refused: 1\n"},
};
INSTANTIATE_TEST_SUITE_P(BadInput, Hpgl2ModeTest, ::testing::ValuesIn(kBadInputCases), caseName);

// What EAGLE 4 to 9 would misread is never written: a width of 0 (it fills circles), a point
// EAGLE takes as the one before it (two clicks there end a wire or close a polygon), shapes of
// no size to EAGLE, texts above its largest, layers it has not got.
const ModeCase kEagleLimitCases[] = {
    {"width_0_is_the_thinnest_line", "PW0;PU0,0;PD100,0;",
     "CHANGE WIDTH   0.001000;\nWIRE (    0.000000     0.000000)\n (    2.500000     0.000000);\n"},
    {"wire_points_eagle_takes_as_one_are_left_out", "PU0,0;PD100,0,100.001,0,200,0;",
     "WIRE (    0.000000     0.000000)\n (    2.500000     0.000000)\n"
     " (    5.000000     0.000000);\n"},
    {"polygon_corners_eagle_takes_as_one_are_left_out",
     "PU0,0;PM0;PD400,0,400.001,0,400,400,0,0.001;PM2;FP;",
     "POLYGON (   10.000000    10.000000)\n (    0.000000     0.000025)\n"
     " (   10.000025     0.000000)\n (   10.000000    10.000000);\n"},
    {"polygon_that_eagle_sees_as_a_line_is_a_wire", "PU0,0;PM0;PD400,0,400,0.001;PM2;FP;",
     "WIRE (    0.000000     0.000000)\n (   10.000000     0.000000);\n"},
    // The fill of an outline on one line covers nothing.
    {"polygon_on_one_line_fills_nothing", "PU0,0;PM0;PD400,0,800,0;PM2;FP;", ""},
    {"shapes_of_no_size_to_eagle_are_left_out", "PU400,400;CI0.001;RA400.001,800;", ""},
    {"text_heights_within_eagles_largest", "SI10,10;PU0,0;LBA\x03",
     "CHANGE SIZE  50.800000;\nTEXT 'A' R0 (    0.000000     0.000000);\n",
     "Texthoehen auf 50.8 mm gesetzt (bitte verkleinern) | text heights set to 50.8 mm (please "
     "scale down): 1\n"},
    {"pens_beyond_layer_255_draw_on_it", "SP1;PU0,0;PD100,0;SP9;PD200,0;",
     "LAYER  250 HP250 ;\nchange Layer  250 ;\nWIRE (    0.000000     0.000000)\n (    2.500000    "
     " 0.000000);\n"
     "LAYER  255 HP255 ;\nchange Layer  255 ;\n"
     "WIRE (    2.500000     0.000000)\n (    5.000000     0.000000);\n",
     "Stifte ausserhalb der Layer 1-255 (auf dem naechsten) | pens beyond EAGLE's layers 1-255 "
     "(on the nearest): 1\n",
     "LAYER  250 HP250\rLAYER  255 HP255\r", "1LAYER 250\r\n"},
};
INSTANTIATE_TEST_SUITE_P(EagleLimits, Hpgl2ModeTest, ::testing::ValuesIn(kEagleLimitCases),
                         caseName);

// For EAGLE 6 and later a label's backslashes and exclamation marks are escaped.
TEST(Hpgl2Mode, TextsForEagleSixShowTheirMarks) {
  const std::string plot = "IN;SP1;SI0.5,0.5;PA400,400;LB[\\]!RESET\x03";
  EXPECT_NE(runMode(plot).drawing.find("TEXT '[\\]!RESET' R0"), std::string::npos);
  EXPECT_NE(runMode(plot, "EAGLEVERSION 9\r\n").drawing.find("TEXT '[\\\\]\\!RESET' R0"),
            std::string::npos);
}

TEST(Hpgl2Mode, HugePolygonIsCutAtItsBoundAndReported) {
  // A ring of 140,000 corners: what the buffer holds is filled, the rest counted.
  std::string plot = "PU100000,0;PM0;PD";
  for (int i = 0; i < 140000; ++i) {
    const double a = 2 * 3.14159265358979 * i / 140000;
    plot += std::to_string(std::lround(100000 * std::cos(a))) + "," +
            std::to_string(std::lround(100000 * std::sin(a))) + ",";
  }
  plot += ";PM2;FP;";
  ModeRun run = runMode(plot);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.drawing.substr(0, 8), "POLYGON ");
  EXPECT_EQ(run.report, "Polygonpunkte verworfen | polygon points dropped: 8930\n");
}

// Circles that the scaling turns into ellipses are drawn as chords; past an allowance the
// chords stay within two for each byte of plot, each curve keeps at least eight, and the
// curves drawn coarser are counted.
TEST(Hpgl2Mode, ChordsOfCurvesStayWithinTheirBound) {
  std::string plot = "IP0,0,4000,2000;SC0,1000,0,1000;PU500,500;";
  constexpr size_t kCircles = 2000;
  for (size_t i = 0; i < kCircles; ++i) plot += "CI10000;";
  ModeRun run = runMode(plot);
  EXPECT_EQ(run.status, 0);
  const size_t lines =
      static_cast<size_t>(std::count(run.drawing.begin(), run.drawing.end(), '\n'));
  // A wire a circle: its first point and one a chord.
  EXPECT_LE(lines, 65536 + 2 * plot.size() + kCircles);
  EXPECT_GE(lines, 65536 + kCircles * 9);
  // Before the bound bites, 629 chords, counted for the longer axis, keep an ellipse of radii
  // 1000 and 500 mm within 0.5 units.
  ASSERT_EQ(run.drawing.compare(0, 4, "WIRE"), 0);
  const size_t second = run.drawing.find("WIRE", 4);
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(std::count(run.drawing.begin(), run.drawing.begin() + second, '\n'), 630);
  EXPECT_EQ(run.report.substr(0, run.report.find(':')),
            "Kurven groeber gezeichnet | curves drawn coarser");
}

// A buffer filled again unchanged, alike, adds no ink and is not written again; a new fill
// type or rule is a new fill.
TEST(Hpgl2Mode, RepeatedFillOfAnUnchangedBufferIsWrittenOnce) {
  const std::string square = "PU0,0;PM0;PD400,0,400,400,0,400;PM2;";
  ModeRun run = runMode(square + "FP;FP;FP0;PU;FP;" + "FP1;FP1;FT;FP;");
  EXPECT_EQ(run.status, 0);
  const std::string polygon =
      "POLYGON (    0.000000     0.000000)\n (   10.000000     0.000000)\n"
      " (   10.000000    10.000000)\n (    0.000000    10.000000)\n"
      " (    0.000000     0.000000);\n";
  // FP (FP0 and FP after a pen-up move are the same fill), FP1 (FP1 again adds nothing), and
  // FP after FT alone: FT changed nothing, but the last fill was FP1's.
  EXPECT_EQ(run.drawing, polygon + polygon + polygon);
  EXPECT_EQ(run.report, "");
}

// Filling one buffer again and again with new settings writes within a bound of the points
// the plot gave; the fills past it are counted.
TEST(Hpgl2Mode, FillsPastTheirBoundAreLeftOutAndReported) {
  std::string plot = "PU0,0;PM0;PD19000,0,19000,19000,0,19000;PM2;";
  for (int i = 0; i < 30; ++i) plot += i % 2 == 0 ? "FT3,1,0;FP;" : "FT3,1.001,0;FP;";
  ModeRun run = runMode(plot);
  EXPECT_EQ(run.status, 0);
  size_t wires = 0;
  for (size_t at = run.drawing.find("WIRE"); at != std::string::npos;
       at = run.drawing.find("WIRE", at + 1)) {
    ++wires;
  }
  // Two ends a wire, at most 16 a point given (4 here) and 1,048,576 besides.
  EXPECT_LE(2 * wires, 16 * 4 + 1048576u);
  EXPECT_GT(wires, 0u);
  EXPECT_EQ(run.report.find("Fuellungen ausgelassen | fills left out: "), 0u) << run.report;
}

// A buffer whose edges cross each other millions of times would keep the fill's geometry
// busy for hours: it is left out and reported, the rest of the plot drawn.
TEST(Hpgl2Mode, FillOfEndlesslyCrossingEdgesIsLeftOutAndReported) {
  std::string plot = "PU0,0;PM0;PD";
  for (int i = 0; i < 140000; ++i)
    plot += std::to_string(i % 1000) + "," + std::to_string(i % 7) + ",";
  plot += ";PM2;FP;PU0,0;PD400,0;";
  ModeRun run = runMode(plot);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.drawing, "WIRE (    0.000000     0.000000)\n (   10.000000     0.000000);\n");
  EXPECT_EQ(run.report,
            "Polygonpunkte verworfen | polygon points dropped: 8930\n"
            "Fuellungen ausgelassen | fills left out: 1\n");
}

TEST(Hpgl2Mode, FittingMeasuresCirclesAndLabels) {
  // A circle of radius 1000 and a label left of it: 4000 plotter units (100 mm at scale 1)
  // from the label's left edge to the circle's right, fitted to 200 mm; the answer E is
  // enough, with EAGLEFIT or without.
  for (const std::string fitKey : {"EAGLEFIT 1\r\n", ""}) {
    RunHarness h(kBoardSettings + "ASPRATIO 1\r\nHPGL2 1\r\nENDMASS 200\r\n" + fitKey);
    h.files.files["BOARD.PLT"] = "PU0,0;CI1000;PU-3000,0;SI1,1;LBX\x03";
    EXPECT_EQ(h.run("BOARD.PLT", "\ne\n\n\n"), 0);
    const std::string script = h.script();
    EXPECT_NE(script.find("CIRCLE (    0.000000     0.000000) (   50.000000     0.000000);"),
              std::string::npos)
        << fitKey << script;
    EXPECT_NE(script.find("CHANGE SIZE  20.000000;\r\nTEXT 'X' R0 ( -150.000000     0.000000);"),
              std::string::npos)
        << fitKey;
  }
}

// A new pen shows the status line that the default conversion shows for it, in a fitted run
// once a pass, as there.
// Pen 1 on layer 1 leaves no layer below it: pen 0 then draws on pen 1's.
TEST(Hpgl2Mode, PenZeroDrawsOnPenOnesLayerWhereNoneIsBelow) {
  RunHarness h("RESX 1016\r\nRESY 1016\r\n1LAYER 1\r\nSCALE 1\r\nASPRATIO 1\r\nHPGL2 1\r\n");
  h.files.files["BOARD.PLT"] = "PC0,0,0,255;SP0;PD400,0;SP2;PD800,0;";
  ASSERT_EQ(h.run("BOARD.PLT", "\n\n\n\n"), 0);
  const std::string script = h.script();
  // Layer 1 is one of EAGLE's own: selected, not renamed.
  EXPECT_NE(script.find("UNDO_LOG OFF;\r\nchange Layer  1 ;\r\nWIRE"), std::string::npos) << script;
  EXPECT_EQ(script.find("Layer  0"), std::string::npos) << script;
}

TEST(Hpgl2Mode, NewPenShowsTheStatusLineOfTheDefaultConversion) {
  const std::string plot = "SP1;PU0,0;PD400,0;SP2;PD400,400;SP3;PD0,0;SP1;PU;";
  for (const std::string typed : {"\n\n\n\n", "\nE\n100\n\n"}) {
    std::string shown[2];
    for (const bool hpgl2 : {false, true}) {
      RunHarness h(kBoardSettings + "ASPRATIO 1\r\nEAGLEFIT 1\r\nENDMASS 100\r\n" +
                   (hpgl2 ? "HPGL2 1\r\n" : ""));
      h.files.files["BOARD.PLT"] = plot;
      ASSERT_EQ(h.run("BOARD.PLT", typed), 0);
      const size_t from = h.transcript.rfind("1:[");
      const size_t to = h.transcript.rfind("Starten Sie EAGLE");
      ASSERT_LT(from, to);
      shown[hpgl2] = h.transcript.substr(from, to - from);
    }
    EXPECT_EQ(shown[1], shown[0]);
    EXPECT_NE(shown[0].find("LAYER  101 HP101\rLAYER  102 HP102\rLAYER  103 HP103\r"),
              std::string::npos)
        << shown[0];
  }
}

TEST(Hpgl2Mode, FittingMeasuresOnlyWhatTheWindowLetsThrough) {
  // 100 mm of a 200 mm line lie inside the window: they are what is fitted to 50 mm.
  RunHarness h(kBoardSettings + "ASPRATIO 1\r\nHPGL2 1\r\nENDMASS 50\r\nEAGLEFIT 1\r\n");
  h.files.files["BOARD.PLT"] = "IW0,0,4000,4000;PU0,0;PD8000,0;";
  EXPECT_EQ(h.run("BOARD.PLT", "\ne\n\n\n"), 0);
  EXPECT_NE(h.script().find("WIRE (    0.000000     0.000000)\r\n (   50.000000     0.000000);"),
            std::string::npos)
      << h.script();
}

// A fill is measured by what it fills: here the half of a hatched bar that the window keeps,
// fitted to 50 mm.
TEST(Hpgl2Mode, FittingMeasuresTheFilledArea) {
  RunHarness h(kBoardSettings + "ASPRATIO 1\r\nHPGL2 1\r\nENDMASS 50\r\nEAGLEFIT 1\r\n");
  h.files.files["BOARD.PLT"] =
      "IW0,0,3950,4000;FT3,100,90;PU50,0;PM0;PD8000,0,8000,400,50,400;PM2;FP;";
  EXPECT_EQ(h.run("BOARD.PLT", "\ne\n\n\n"), 0);
  const std::string script = h.script();
  // Upright lines every 100 units from x = 100 to 3900: 3800 units wide, fitted to 50 mm; the
  // last of them, and none beyond.
  EXPECT_NE(script.find("WIRE (   51.315788     0.000000)\r\n (   51.315788     5.263158);"),
            std::string::npos)
      << script;
  EXPECT_EQ(script.find("WIRE (   52."), std::string::npos) << script;
}

// --hpgl2 in an option run: standard error names what was left out and counts what was drawn.
TEST(Hpgl2Mode, OptionRunNamesWhatWasLeftOutAndCountsTheFigures) {
  MemoryFileSystem files;
  files.files["BOARD.PLT"] = "IN;ZZ1;PU0,0;PD400,0;RA800,400;PM0;PD0,400,400,400;PM2;FP;CI40;";
  Options options;
  std::string error;
  const std::vector<std::string_view> args = {"--hpgl2", "BOARD.PLT"};
  ASSERT_TRUE(parseOptions(args, options, error)) << error;
  std::vector<std::string> messages;
  EXPECT_EQ(runOptions(options, files, [&](const std::string& line) { messages.push_back(line); }),
            0);
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "BOARD.PLT: not drawn: ZZ 1",
                          "BOARD.PLT -> BOARD.SCR: 1 wire, 0 arcs, 1 circle, 0 texts, 1 polygon, "
                          "1 rectangle, layer 101, 20.0 x 11.0 mm"}));
}

}  // namespace
}  // namespace pentrace::testing
