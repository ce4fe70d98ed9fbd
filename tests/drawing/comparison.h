// One plot file converted by pentrace and rendered by hp2xx, and how well the two drawings
// agree: recall (the share of hp2xx's lines that the script draws) and precision (the share of
// the script's lines that hp2xx draws), each within kTolerance; labels separately, by place.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "drawing/coverage.h"
#include "drawing/drawing.h"

namespace pentrace::drawing {

struct MissRegion {
  Point low;               // lower left corner of a 10 mm square
  std::size_t points = 0;  // sample points missed in it (one every 0.1 mm)
};

struct ComparisonSettings {
  std::string pentrace;  // the program to run
  bool hpgl2 = false;    // adds `HPGL2 1` to PENTRACE.DEF
  bool details = false;  // fills the miss lists of the comparison
  std::string hp2xx = "hp2xx";
};

struct Comparison {
  std::string name;
  int status = -1;             // pentrace's exit status
  bool referenceSound = true;  // hp2xx rendered the file
  std::string note;            // why the reference is unsound, or how labels were handled
  std::string leftOut;         // why a corpus file whose reference is unsound is not judged
  std::size_t referenceSegments = 0;
  std::size_t scriptSegments = 0;
  Coverage recall;
  Coverage precision;
  std::size_t labels = 0;           // hp2xx's labels with strokes
  std::size_t labelsPlaced = 0;     // of them, those with a script text at their place
  std::size_t labelsTurned = 0;     // placed, but the text's angle is off the strokes' by over 10°
  std::size_t labelsSized = 0;      // placed, but the text's size is off by more than a factor 2
  std::size_t labelsMistexted = 0;  // placed, but the text is no part of the label's
  std::size_t labelsLengthened = 0;  // placed, but the text runs beyond the label's line
  std::size_t texts = 0;             // texts of the script
  std::size_t overflowMarks = 0;
  std::map<std::string, std::size_t> unknownCommands;
  // With details: where the misses lie, the 10 mm squares with the most of them first.
  std::vector<MissRegion> missingFromScript;  // hp2xx draws there, the script does not
  std::vector<MissRegion> extraInScript;      // the script draws there, hp2xx does not
  std::vector<Segment> longestMissing;        // the longest hp2xx segments the script misses
  std::vector<Segment> longestExtra;          // the longest script segments hp2xx lacks
  std::vector<std::string> labelProblems;     // labels without text, turned or sized wrong
  std::string console;                        // the end of pentrace's console text
};

// PENTRACE.DEF of the comparison runs: 40 units to the millimetre, scale 1, so the script's
// coordinates are millimetres of the plot.
std::string comparisonSettings(bool hpgl2);

// Converts `plot` in a fresh directory (every question answered with ENTER) and compares the
// script with hp2xx's rendering of `reference` (the plot itself when none is given).
Comparison compareFile(const std::filesystem::path& plot, const ComparisonSettings& settings,
                       const std::optional<std::string>& reference = std::nullopt);

// Recall and precision of the script's lines against hp2xx's. hp2xx turns RO 90 about the
// origin, a plotter about the page, so a drawing may come out moved as a whole, which does not
// matter in EAGLE: the script, laid onto hp2xx's extent (lower left corners together), is judged
// there when it agrees better there; `script` is then moved, texts included.
struct LineAgreement {
  Coverage recall;
  Coverage precision;
  Point shift;  // how far the script was moved, (0 0) when it was not
};
LineAgreement compareLines(const std::vector<Segment>& reference, Drawing& script);

// A script text stands at a label's place when its origin lies in the box of the label's
// strokes, widened by half the box's height or half the text's size (at least 0.5 mm).
bool textAtLabel(const LabelBox& label, const std::vector<TextMark>& texts);

// How far a character of EAGLE's vector font takes a line on, in units of the text's size.
inline constexpr double kVectorFontAdvance = 0.82;

struct LabelVerdict {
  bool placed = false;
  bool turned = false;  // the text's angle (modulo 180°) is off the strokes' axis by over 10°
  bool sized = false;   // a one-line label whose text size is under half or over twice the
                        // strokes' height across their axis
  // A one-line label whose text, as long as EAGLE's vector font makes it, runs more than a
  // quarter beyond the strokes' length along their axis.
  bool lengthened = false;
  bool mistexted = false;  // the text (blanks at its ends aside) is no part of the label's text
                           // (control characters aside): each line of a label is a text
  const TextMark* text = nullptr;
};
// Judged by the text at the label's place nearest the middle of its box; direction only where
// the strokes have one, size only where one text stands in the box, text where the label's is
// known.
LabelVerdict judgeLabel(const LabelBox& label, const std::vector<TextMark>& texts);

}  // namespace pentrace::drawing
