/*
 * Holds two constant tables of expectations, one row a plot, and works out from a row which text
 * hp2xx is to render. A caller takes a row, by name through corpusExpectation or by walking one of
 * the spans, and passes it with the plot's path to referenceText; the result goes to the
 * comparison as the reference, while pentrace converts the plot as it stands. Nothing here changes
 * after compilation, so the calls need no order; only referenceText touches the disk.
 */
#include "drawing/expectations.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

namespace pentrace::drawing {
namespace {

// Rows are filled by position: one that stops after the reason takes the header's bars of 0.98,
// 0.80 and 0.90. The shuttle.hpgl row repeats those bars and an empty reference only to reach
// `from` and `to` behind them, so a field added to Expectation before these would shift its
// values. The size must follow the rows: one row too many does not compile, while one too few
// leaves a last row with an empty file name. A row marked false needs a reason that explains it,
// since drawing_compare shows that text for the file it leaves out.
constexpr std::array<Expectation, 30> kCorpus = {{
    {"acad.hp", true, "AutoCAD: PA lists, pens, SC without IP"},
    {"acadpe.plt", false,
     "its PE data are not valid: every byte above 127 is stored as two (0xC3 and a second "
     "byte, as if re-encoded as UTF-8), so hp2xx, like any plotter, draws a few stray lines"},
    {"arcs.hp", true, "AA, CI and PR after arcs, SC with the default P1 and P2"},
    {"ascii.hp", true, "labels only: every printable character, SR, SL, ES"},
    {"bird.hpgl", true, "PM/EP polygons, LT"},
    {"colors.hp", true, "seven pens"},
    {"dt.plt", true, "DT terminators, CO comment, PCL entry"},
    {"fill.plt", true, "PM/FP/EP with fill types, EA, IW, SI"},
    {"gnuplot-pcl5.plt", true,
     "8-bit PE inside PCL5; hp2xx's 3,202 'error in PE data' are the line feeds within the PE "
     "data, which it skips, so its drawing is sound"},
    {"gnuplot.hpgl", true, "SC, SR, DI, ETX labels, device control"},
    {"graph.hpgl", true, "IP/SC, DR, CI markers, EA frame"},
    {"hp8595e.hpgl", true, "many labels, LT;;, OP"},
    {"inkcut.hpgl", true, "cutter output, one PD a point"},
    {"inkscape-about.hpgl", true, "over 1 MB of PU/PD"},
    {"inkscape-car.hpgl", true, "long PD lists"},
    {"inkscape-tess.hpgl", true, "over 1 MB of PU/PD"},
    {"inter.hp", true, "trailing commas, decimals, ten pens"},
    {"kicad-coldfire-bcu.plt", false,
     "hp2xx crashes (status 139): its polygon buffer is smaller than the copper zone's "
     "24,612 vertices"},
    {"kicad-pic-silk.plt", true, "PM/FP/EP pads, CI, AA"},
    {"kicad-stickhub-edge.plt", true, "board outline with AA corners"},
    {"kicad-stickhub-fcu.plt", true, "copper: PM0/PM2/FP/EP, CI, AA"},
    {"pic2plot.hpgl", true, "IP/SC, EA boxes, CI, AA"},
    {"rsanalyzer.hpgl", true, "SC user units, labels"},
    {"sheet286.hpg", false,
     "after RO 90 its landscape frame (x to +-5720) lies beyond its portrait IP/SC window "
     "(x to +-3850); hp2xx clips it there and loses two frame edges and the hatch ends, a "
     "clipping the mode need not do"},
    {"shuttle.hpgl",
     true,
     "SC, then IP with P1 only, one PD a point; hp2xx drops the scaling when IP follows SC, so "
     "it renders the file with IP before SC (the same scaling)",
     0.98,
     0.80,
     0.90,
     {},
     "SC0,2247,0,1800;\nIP3500,300;",
     "IP3500,300;\nSC0,2247,0,1800;"},
    {"spectrum.plt", true, "HP-GL/2 in PCL: RO 90, IP/SC, RR, ER, CI, LO, labels"},
    {"tektronix.hpgl", true, "SC to 1.8 million user units"},
    {"uc1152.plt", true, "negative coordinates"},
    {"uhpgl-aa.hpgl", true, "AA with chord angles"},
    {"win1.hp", true, "IW windows, CP, DI, ETX labels, PR"},
}};

// This and the next constant are the reasons of two feature rows. They say what hp2xx gets wrong,
// and both rows therefore name a reference plot.
constexpr std::string_view kDrawnByAa = "hp2xx draws AT through wrong points";
constexpr std::string_view kDrawnByPa = "hp2xx multiplies PE fractions instead of dividing";
// Relative to the directory of the plot, to which referenceText joins it.
constexpr std::string_view kHatchSpeltOut = "reference/fill-hatch.plt";

// The feature plots are small and drawn exactly by hp2xx: the script may add next to nothing.
constexpr Expectation feature(std::string_view file, std::string_view what,
                              std::string_view reference = {}) {
  // Marks every feature row as sound and raises precision from the default 0.80 to 0.98: of 1,000
  // points sampled on the script's lines, at most 20 may lie away from the reference. `from` and
  // `to` stay empty, so a feature plot is replaced by a whole file or not at all.
  return {file, true, what, 0.98, 0.98, 0.90, reference};
}

// A plot added to the fixture directory needs a row here and a larger size, because a test
// compares the number of files there with the number of rows. It does not descend into
// subdirectories, so the plots under reference/ need no rows.
constexpr std::array<Expectation, 34> kFeatures = {
    feature("fill-holes.plt",
            "FP even-odd: a square with a hole, nested holes and islands, a ring of two CI in "
            "PM, a bar with four holes"),
    feature("fill-rules.plt",
            "FP and FP1 on crossing and overlapping subpolygons and a bow tie (hp2xx fills FP1 "
            "even-odd: it renders the FP1 areas spelt out as single outlines)",
            "reference/fill-rules.plt"),
    feature("fill-hatch.plt",
            "FT 3 and FT 4 at several spacings and angles in polygons, RA, RR and WG; AC, AC and "
            "FT alone back to the defaults (hp2xx measures a slanted hatch's spacing upright and "
            "lays it from the figure's right edge: it renders the hatch lines as the reference "
            "says, worked out apart from the program and spelt out as lines)",
            kHatchSpeltOut),
    feature("fill-shading.plt",
            "FT 10 at 0, 30, 60 and 100 percent; FT 11 and FT 21 drawn solid (hp2xx shades "
            "solid at any level: it renders the hatches the mode draws, spelt out as lines)",
            "reference/fill-shading.plt"),
    feature("fill-window.plt",
            "IW cutting a polygon with a hole, a hatched RA and a ring (hp2xx does not cut fills "
            "at the window: it renders the areas already cut)",
            "reference/fill-window.plt"),
    feature("scaling-mirrored.plt",
            "SC with X, then Y, running backwards: arcs and circles turn the other way"),
    feature("rotate-180.plt", "RO 180 on lines, a circle and a label"),
    feature("rotate-270.plt", "RO 270 on lines, an arc and a label"),
    feature("labels-8bit.plt", "labels with bytes above 127 (Latin-1 letters, the degree sign)"),
    feature("scaling-anisotropic-arcs.plt",
            "CI, AA, AR, WG, EW in anisotropic user units: ellipses, as the plotter computes the "
            "arc in "
            "user units"),
    feature("polygon-pen-up.plt",
            "subpolygons through pen-up moves, PM1, a polygon left open by PU before PM2"),
    feature("label-origins.plt",
            "LO 1 to 9 and 11 to 19, DI at a slope, a centred label of two lines"),
    feature("syntax.plt",
            "instructions not drawn (SI, VS, FT, MC, TR) leave the pen alone; lower case, blanks, "
            "no separators"),
    feature("pe-7bit.plt", "PE in 7-bit form: absolute and relative, pen up and down, PR after"),
    feature("pe-8bit.plt", "PE in 8-bit form with a pen change inside"),
    feature("pe-fraction.plt", kDrawnByPa, "reference/pe-fraction.plt"),
    feature("polygon.plt", "PM0/PM1/PM2 with an arc and a circle inside, FP, EP"),
    feature("rectangles.plt", "RA, RR filled; EA, ER edged; the pen stays where it was"),
    feature("wedges.plt", "WG filled, EW edged, a whole turn"),
    feature("arcs.plt", "AA, AR, chord angle, PR after arcs"),
    feature("arc-three-point.plt", kDrawnByAa, "reference/arc-three-point.plt"),
    feature("circles.plt", "CI with and without chord angle; the pen stays at the centre"),
    feature("scaling.plt", "IP, SC isotropic, anisotropic, point factor, SC off"),
    feature("rotate-90.plt", "RO 90 on lines and a label"),
    feature("labels.plt", "LB with SI, SR, DI, DR, LO, CP, DT, CR LF inside a label"),
    feature("pen-width.plt", "PW for all pens and for one"),
    feature("line-types.plt", "LT patterns and back to solid"),
    feature("pjl-pcl.plt", "PJL job, PCL reset and orientation, two HP-GL/2 blocks"),
    feature("window.plt",
            "IW in plotter and user units on lines, polylines that leave and come back, EP edges "
            "and a label outside; IW alone and DF put it away (hp2xx cuts arcs, circles and RA "
            "wrongly at a window)"),
    feature("bezier-curves.plt",
            "BZ and BR with several sets, in PM with EP, in anisotropic user units; hp2xx draws a "
            "BZ with the pen up, which the plotter only moves along",
            "reference/bezier-curves.plt"),
    feature("bezier-window.plt",
            "BZ and BR cut by IW, and drawn whole after IW alone (hp2xx keeps or drops the chords "
            "that cross the window's edge whole: a few millimetres there)"),
    feature("ticks.plt",
            "XT and YT with TL's defaults, one part, both parts and none above, with the pen up "
            "and down, in user units on a moved P1 and P2"),
    feature("pen-zero.plt",
            "PC gives pen 0 a colour: SP0 draws, lines and a circle; a pen turned white draws"),
    feature("label-boxes.plt",
            "labels of narrow SI and SR cells (22.6 mm high in 5.9 mm cells), turned, centred, "
            "widened by ES, of wide cells and of two lines: each text as long as its line"),
};

}  // namespace

// Includes the rows whose reference is not sound; a caller that judges must filter on
// referenceSound. The span points into a static table and stays valid for the whole run.
std::span<const Expectation> corpusExpectations() { return kCorpus; }

std::span<const Expectation> featureExpectations() { return kFeatures; }

// A reference file goes before a replacement, and with neither the result is none, which differs
// from an empty text.
std::optional<std::string> referenceText(const Expectation& expected,
                                         const std::filesystem::path& plot) {
  // Binary mode keeps each byte as it is, which 8-bit PE data and labels with bytes above 127
  // depend on. A file that cannot be opened gives an empty string.
  auto read = [](const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
  };
  if (!expected.reference.empty()) return read(plot.parent_path() / expected.reference);
  // Must come before the search: an empty `from` would be found at position 0 and `to` put in
  // front of the plot.
  if (expected.from.empty()) return std::nullopt;
  std::string text = read(plot);
  std::size_t at = text.find(expected.from);
  // Only the first match is replaced, byte for byte with its line feed. In shuttle.hpgl the 28
  // characters of SC, line feed and IP give way to the same 28 with IP first. Without a match the
  // text stays that of the plot.
  if (at != std::string::npos) text.replace(at, expected.from.size(), expected.to);
  return text;
}

// Expects the bare file name, without a directory and in the same case.
std::optional<Expectation> corpusExpectation(std::string_view file) {
  auto found = std::find_if(kCorpus.begin(), kCorpus.end(),
                            [&](const Expectation& e) { return e.file == file; });
  if (found == kCorpus.end()) return std::nullopt;
  // A copy, whose string views still point to literals, so it may be kept or altered freely.
  return *found;
}

}  // namespace pentrace::drawing
