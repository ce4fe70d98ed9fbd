/*
 * Runs pentrace and hp2xx on one plot in a temporary directory and measures how far their drawings
 * agree. compareFile leads: it reads pentrace's script back and turns its filled areas into lines,
 * gets hp2xx's drawing from renderReference and thins its dense fills, then hands both to
 * compareLines and each label to judgeLabel. compareLines may move the script's drawing, so the
 * miss lists and label verdicts have to be taken after it. When hp2xx's drawing is unsound, the
 * work stops before any agreement is measured, and only the counts, the status and the note tell
 * what happened.
 */
#include "drawing/comparison.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "drawing/hp2xx_output.h"
#include "drawing/reference_plot.h"
#include "drawing/script_drawing.h"

namespace pentrace::drawing {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a program that wrote no output does
// not stop the comparison here. Binary mode keeps control characters and line ends as they are.
std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void writeAll(const fs::path& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
}

// Makes one shell word of the text. Inside single quotes only the quote itself is special, so each
// one closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Turns the wait status of system() into one number: the exit code, or 128 plus the signal number,
// as shells report it (signal 9 gives 137), or -1 when no child could be run.
int shell(const std::string& command) {
  int status = std::system(command.c_str());
  if (status == -1) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + WTERMSIG(status);
}

// A directory of its own for one comparison, removed afterwards.
struct WorkDirectory {
  WorkDirectory() {
    std::string pattern = (fs::temp_directory_path() / "drawing-compare-XXXXXX").string();
    // mkdtemp writes the name it chose over the X's, hence the writable buffer. The path is set
    // only on success, which the destructor checks before it removes anything.
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~WorkDirectory() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
  }
  fs::path path;
};

// The drawing is filled only when the status is 0 and an origin was found, so both have to be
// tested before it is used.
struct Rendering {
  int status = -1;
  std::optional<Point> origin;
  Hp2xxDrawing drawing;
};

// Runs hp2xx inside the directory on files named after `name`, which goes into the command
// unquoted and so must be a plain word. Two renderings in one directory need different names, or
// the second overwrites the first.
Rendering render(const fs::path& dir, const std::string& name, const std::string& plot,
                 int labelPen, const ComparisonSettings& settings,
                 const std::vector<std::string>& labelTexts = {}) {
  Rendering result;
  writeAll(dir / (name + ".PLT"), plot);
  std::string command = "cd " + quoted(dir.string()) + " && timeout 300 " + settings.hp2xx +
                        " -t -m hpgl -f " + name + ".OUT " + name + ".PLT >" + name + ".LOG 2>&1";
  result.status = shell(command);
  // The log takes both output streams of hp2xx. The origin found in it is needed to read the
  // coordinates of the output file.
  result.origin = coordinateOrigin(readAll(dir / (name + ".LOG")));
  if (result.status == 0 && result.origin) {
    result.drawing =
        readHp2xxOutput(readAll(dir / (name + ".OUT")), *result.origin, labelPen, labelTexts);
  }
  return result;
}

std::vector<std::array<long long, 4>> rounded(const std::vector<Segment>& a,
                                              const std::vector<Segment>& b) {
  std::vector<std::array<long long, 4>> out;
  for (const auto* side : {&a, &b}) {
    for (const Segment& s : *side) {
      out.push_back({std::llround(s.a.x * 1e4), std::llround(s.a.y * 1e4),
                     std::llround(s.b.x * 1e4), std::llround(s.b.y * 1e4)});
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

// hp2xx's lines, with the label strokes apart where a free pen lets them be told apart and
// drawing them with it changes nothing else.
void renderReference(const fs::path& dir, const std::string& plot,
                     const ComparisonSettings& settings, Comparison& result, Drawing& reference) {
  ReferencePlot solid = referencePlot(plot, 0);
  // This first rendering has no pen set apart for labels. It is the yardstick for the second one,
  // and stays the reference whenever the labels cannot be told apart.
  Rendering plain = render(dir, "REF", solid.text, 0, settings);
  if (plain.status != 0 || !plain.origin || !plain.drawing.sound) {
    result.referenceSound = false;
    result.note = plain.status != 0 ? "hp2xx failed (status " + std::to_string(plain.status) + ")"
                  : !plain.origin   ? "hp2xx gave no extent"
                                    : "hp2xx wrote coordinates that are not numbers";
    return;
  }
  reference = plain.drawing.drawing;
  if (solid.labels == 0) return;
  int labelPen = 0;
  // Pens are tried from 8 down to 1. One that occurs in the plot or in hp2xx's output is passed
  // over, since its lines would be taken for label strokes: with 8 and 6 in use, 7 is chosen.
  for (int pen = 8; pen >= 1 && labelPen == 0; --pen) {
    if (!solid.pens.contains(pen) && !plain.drawing.pens.contains(pen)) labelPen = pen;
  }
  if (labelPen == 0) {
    result.note = "labels counted as lines (no free pen)";
    return;
  }
  Rendering marked =
      render(dir, "LBL", referencePlot(plot, labelPen).text, labelPen, settings, solid.labelTexts);
  const Hp2xxDrawing& m = marked.drawing;
  // The second rendering counts only if its lines and label strokes together are exactly the lines
  // of the first. Otherwise the plain drawing stays, with its labels among the lines.
  if (marked.status != 0 || !m.sound ||
      rounded(m.drawing.lines, m.labelStrokes) != rounded(plain.drawing.drawing.lines, {})) {
    result.note = "labels counted as lines (a label pen changes hp2xx's drawing)";
    return;
  }
  reference = m.drawing;
}

// The longest segments of `from` that lie mostly (at over half their samples) away from `onto`.
std::vector<Segment> longestUncovered(const std::vector<Segment>& from,
                                      const std::vector<Coverage>& perSegment) {
  std::vector<std::pair<double, Segment>> found;
  // perSegment runs parallel to `from`: entry i is the coverage of segment i. Segments under 1 mm
  // are passed over, and at most three are returned.
  for (std::size_t i = 0; i < from.size(); ++i) {
    const Segment& s = from[i];
    double length = std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
    if (length >= 1 && perSegment[i].share() < 0.5) found.push_back({length, s});
  }
  std::sort(found.begin(), found.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<Segment> out;
  for (std::size_t i = 0; i < found.size() && i < 3; ++i) out.push_back(found[i].second);
  return out;
}

// Counts the missed points by 10 mm square and returns the five fullest squares at most. Rounding
// down keeps negative coordinates apart from positive ones: x = -3 falls in the square that begins
// at -10, x = 3 in the one at 0.
std::vector<MissRegion> missRegions(const std::vector<Point>& missed) {
  constexpr double kSquare = 10;
  std::map<std::pair<long long, long long>, std::size_t> counts;
  for (Point p : missed) {
    ++counts[{static_cast<long long>(std::floor(p.x / kSquare)),
              static_cast<long long>(std::floor(p.y / kSquare))}];
  }
  std::vector<MissRegion> regions;
  for (const auto& [square, count] : counts) {
    regions.push_back({{double(square.first) * kSquare, double(square.second) * kSquare}, count});
  }
  std::sort(regions.begin(), regions.end(),
            [](const MissRegion& a, const MissRegion& b) { return a.points > b.points; });
  if (regions.size() > 5) regions.resize(5);
  return regions;
}

// The lower left corner of the segments' extent.
std::optional<Point> extentOf(const std::vector<Segment>& segments) {
  // Without segments there is no corner, and compareLines then leaves the script where it is.
  if (segments.empty()) return std::nullopt;
  Point low{1e300, 1e300};
  for (const Segment& s : segments) {
    low = {std::min({low.x, s.a.x, s.b.x}), std::min({low.y, s.a.y, s.b.y})};
  }
  return low;
}

// Moves a copy, lines and text origins only. Filled areas keep their coordinates; compareFile has
// added their ink to the lines before this is called.
Drawing movedBy(const Drawing& drawing, Point shift) {
  Drawing moved = drawing;
  auto move = [&](Point& p) { p = {p.x + shift.x, p.y + shift.y}; };
  for (Segment& s : moved.lines) {
    move(s.a);
    move(s.b);
  }
  for (TextMark& t : moved.texts) move(t.origin);
  return moved;
}

}  // namespace

LineAgreement compareLines(const std::vector<Segment>& reference, Drawing& script) {
  LineAgreement result{coverage(reference, script.lines), coverage(script.lines, reference), {}};
  auto referenceExtent = extentOf(reference);
  auto scriptExtent = extentOf(script.lines);
  // A fully covered side has a share of exactly 1 (n / n), so comparing the sum with 2 is exact. A
  // perfect match needs no move.
  if (!referenceExtent || !scriptExtent || result.recall.share() + result.precision.share() == 2) {
    return result;
  }
  Point shift{referenceExtent->x - scriptExtent->x, referenceExtent->y - scriptExtent->y};
  if (std::hypot(shift.x, shift.y) <= kTolerance) return result;
  Drawing moved = movedBy(script, shift);
  Coverage recall = coverage(reference, moved.lines);
  Coverage precision = coverage(moved.lines, reference);
  // The two shares together must gain more than 0.01, so that chance does not move the script:
  // from 0.90 + 0.88 = 1.78 they have to rise above 1.79. Only then is the caller's drawing
  // replaced.
  if (recall.share() + precision.share() >
      result.recall.share() + result.precision.share() + 0.01) {
    script = std::move(moved);
    result = {recall, precision, shift};
  }
  return result;
}

std::string comparisonSettings(bool hpgl2) {
  std::string settings =
      "RESX 1016\r\nRESY 1016\r\nSCALE 1\r\nENDFIT S\r\nASPRATIO 1\r\nPENRATIO 0.5\r\n"
      "SETWIREB 4\r\n1LAYER 1\r\nTEXTRATIO 8\r\n";
  if (hpgl2) settings += "HPGL2 1\r\n";
  return settings;
}

namespace {

// A narrow glyph ('.', '1') sits inside its character cell, away from the cell's corner that
// a text's origin marks: the box is widened by half the text's size as well.
bool atLabel(const LabelBox& label, const TextMark& t) {
  // For a box 3 mm high and a text of size 4 the margin is max(0.5, 1.5, 2) = 2 mm, on all four
  // sides.
  double margin = std::max({0.5, (label.high.y - label.low.y) / 2, t.size / 2});
  return t.origin.x >= label.low.x - margin && t.origin.x <= label.high.x + margin &&
         t.origin.y >= label.low.y - margin && t.origin.y <= label.high.y + margin;
}

}  // namespace

bool textAtLabel(const LabelBox& label, const std::vector<TextMark>& texts) {
  return std::any_of(texts.begin(), texts.end(),
                     [&](const TextMark& t) { return atLabel(label, t); });
}

namespace {

// A text of the script is part of a label when, blanks at its ends aside, it stands in the
// label's text without its control characters.
bool partOfLabel(const LabelBox& label, const TextMark& t) {
  // A label whose text is not known accepts any text, so it is not reported as mistexted.
  if (label.text.empty()) return true;
  std::string printed;
  for (char c : label.text) {
    // The cast matters where char is signed: characters above 127 would be negative and be dropped
    // as control characters.
    if (static_cast<unsigned char>(c) >= ' ') printed += c;
  }
  std::string text = t.text;
  // A text of blanks only becomes empty here, as the search returns npos and everything is erased.
  // An empty text is found in any label.
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return printed.find(text) != std::string::npos;
}

}  // namespace

// Picks one text for the label, then judges it. The verdict points into `texts`, so that vector
// must outlive it unchanged. With no text at the label, the verdict keeps its defaults.
LabelVerdict judgeLabel(const LabelBox& label, const std::vector<TextMark>& texts) {
  LabelVerdict verdict;
  Point middle{(label.low.x + label.high.x) / 2, (label.low.y + label.high.y) / 2};
  auto distance = [&](const TextMark& m) {
    return std::hypot(m.origin.x - middle.x, m.origin.y - middle.y);
  };
  // The text judged: one that is part of the label before one that is not, then the nearest.
  const TextMark* chosen = nullptr;
  // Counts every text at the label, not just the chosen one. Several may be the lines of one
  // label, whose box says nothing about the size of a single line.
  std::size_t inBox = 0;
  for (const TextMark& t : texts) {
    if (!atLabel(label, t)) continue;
    ++inBox;
    if (chosen == nullptr) {
      chosen = &t;
      continue;
    }
    bool part = partOfLabel(label, t);
    bool chosenPart = partOfLabel(label, *chosen);
    // Belonging to the label outweighs nearness: a matching text 5 mm from the middle beats a
    // foreign one at 1 mm. At equal distance the earlier text stays.
    if ((part && !chosenPart) || (part == chosenPart && distance(t) < distance(*chosen))) {
      chosen = &t;
    }
  }
  if (chosen == nullptr) return verdict;
  verdict.placed = true;
  verdict.text = chosen;
  verdict.mistexted = !partOfLabel(label, *chosen);
  if (label.direction >= 0) {
    // Both angles are axes, so they are compared modulo 180. The inner fmod may be negative, which
    // the added 180 mends: -90 becomes 90. The smaller way round counts: 178 against 2 differs by
    // 176, hence by 4.
    double off = std::fabs(std::fmod(std::fmod(chosen->angle, 180) + 180, 180) - label.direction);
    verdict.turned = std::min(off, 180 - off) > 10;
  }
  if (label.length > 0 && inBox == 1) {
    std::string shown = chosen->text;
    shown.erase(0, shown.find_first_not_of(' '));
    shown.erase(shown.find_last_not_of(' ') + 1);
    // Ten characters of size 2 come to 10 * 0.82 * 2 = 16.4 mm. On a label 13 mm long the limit is
    // 16.25, so that text counts as lengthened.
    const double length = double(shown.size()) * kVectorFontAdvance * chosen->size;
    verdict.lengthened = length > 1.25 * label.length;
    // A text made smaller to keep to its line is sized right when it does.
    const double ratio = chosen->size / label.height;
    // Over twice the height is wrong at any length. Under half is wrong only if the text also
    // stays below three quarters of the label's line, 15 mm for one of 20 mm.
    verdict.sized = ratio > 2 || (ratio < 0.5 && length < 0.75 * label.length);
  } else if (label.height > 0 && inBox == 1) {
    double ratio = chosen->size / label.height;
    verdict.sized = ratio < 0.5 || ratio > 2;
  }
  return verdict;
}

Comparison compareFile(const fs::path& plotPath, const ComparisonSettings& settings,
                       const std::optional<std::string>& referencePlot) {
  Comparison result;
  result.name = plotPath.filename().string();
  WorkDirectory work;
  const fs::path& dir = work.path;
  std::string plot = readAll(plotPath);

  writeAll(dir / "PENTRACE.DEF", comparisonSettings(settings.hpgl2));
  writeAll(dir / "PLOT.PLT", plot);
  // 32 empty lines answer up to 32 questions; after them the program reads the end of its input.
  writeAll(dir / "ANSWERS", std::string(32, '\n'));
  // The shell changes directory first, so the program's path must be absolute or found through
  // PATH. A failing run does not end the comparison: its status is kept and a missing script is
  // read as empty text.
  result.status = shell("cd " + quoted(dir.string()) + " && timeout 300 " +
                        quoted(settings.pentrace) + " PLOT.PLT <ANSWERS >CONSOLE 2>&1");
  ScriptDrawing script = readScript(readAll(dir / "PLOT.SCR"));
  // Done before the counts and the comparison, so scriptSegments includes the ink of filled areas.
  appendInk(script.drawing.areas, script.drawing.lines);
  if (settings.details) {
    std::string console = readAll(dir / "CONSOLE");
    result.console = console.size() > 600 ? console.substr(console.size() - 600) : console;
  }

  Drawing reference;
  // A separate reference plot goes to hp2xx only; pentrace has converted the plot file itself.
  renderReference(dir, referencePlot.value_or(plot), settings, result, reference);
  thinDenseFills(reference.lines);

  result.referenceSegments = reference.lines.size();
  result.scriptSegments = script.drawing.lines.size();
  result.texts = script.drawing.texts.size();
  result.overflowMarks = script.overflowMarks;
  result.unknownCommands = script.unknown;
  // Recall and precision have no samples at this point, and their share() then reads 1. Callers
  // must look at referenceSound before they trust either.
  if (!result.referenceSound) return result;
  LineAgreement lines = compareLines(reference.lines, script.drawing);
  result.recall = lines.recall;
  result.precision = lines.precision;
  if (lines.shift.x != 0 || lines.shift.y != 0) {
    char note[120];
    std::snprintf(note, sizeof note, "moved by (%.2f %.2f) mm onto hp2xx's extent", lines.shift.x,
                  lines.shift.y);
    result.note += (result.note.empty() ? "" : "; ") + std::string(note);
  }
  std::vector<Point> missing;
  std::vector<Point> extra;
  if (settings.details) {
    std::vector<Coverage> missingPerSegment;
    std::vector<Coverage> extraPerSegment;
    // Measured again because compareLines keeps totals only. The script may have been moved since,
    // so the misses are those of the position that was judged.
    coverage(reference.lines, script.drawing.lines, kTolerance, &missing, &missingPerSegment);
    coverage(script.drawing.lines, reference.lines, kTolerance, &extra, &extraPerSegment);
    result.longestMissing = longestUncovered(reference.lines, missingPerSegment);
    result.longestExtra = longestUncovered(script.drawing.lines, extraPerSegment);
  }
  result.missingFromScript = missRegions(missing);
  result.extraInScript = missRegions(extra);
  result.labels = reference.labels.size();
  for (const LabelBox& label : reference.labels) {
    LabelVerdict verdict = judgeLabel(label, script.drawing.texts);
    result.labelsPlaced += verdict.placed ? 1 : 0;
    result.labelsTurned += verdict.turned ? 1 : 0;
    result.labelsSized += verdict.sized ? 1 : 0;
    result.labelsMistexted += verdict.mistexted ? 1 : 0;
    result.labelsLengthened += verdict.lengthened ? 1 : 0;
    // One label can raise several of the counts above, yet it gets a single entry in the problem
    // list.
    if (settings.details && (!verdict.placed || verdict.turned || verdict.sized ||
                             verdict.mistexted || verdict.lengthened)) {
      char text[300];
      std::snprintf(text, sizeof text,
                    "label '%s' in x %.2f..%.2f, y %.2f..%.2f mm, line at %.0f deg, %.2f mm high: ",
                    label.text.substr(0, 40).c_str(), label.low.x, label.high.x, label.low.y,
                    label.high.y, label.direction, label.height);
      std::string problem = text;
      if (!verdict.placed) {
        problem += "no text there";
      } else {
        // A placed verdict always carries its text, so the pointer can be followed. The buffer is
        // free for reuse, its first content being copied into `problem`.
        std::snprintf(text, sizeof text, "text '%s' at (%.2f %.2f) R%.0f size %.2f",
                      verdict.text->text.c_str(), verdict.text->origin.x, verdict.text->origin.y,
                      verdict.text->angle, verdict.text->size);
        problem += text;
      }
      result.labelProblems.push_back(problem);
    }
  }
  return result;
}

}  // namespace pentrace::drawing
