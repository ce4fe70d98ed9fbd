#include "drawing/comparison.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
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

std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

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
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~WorkDirectory() {
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
  }
  fs::path path;
};

struct Rendering {
  int status = -1;
  std::optional<Point> origin;
  Hp2xxDrawing drawing;
};

Rendering render(const fs::path& dir, const std::string& name, const std::string& plot,
                 int labelPen, const ComparisonSettings& settings) {
  Rendering result;
  writeAll(dir / (name + ".PLT"), plot);
  std::string command = "cd " + quoted(dir.string()) + " && timeout 300 " + settings.hp2xx +
                        " -t -n -m hpgl -f " + name + ".OUT " + name + ".PLT >" + name +
                        ".LOG 2>&1";
  result.status = shell(command);
  result.origin = coordinateOrigin(readAll(dir / (name + ".LOG")));
  if (result.status == 0 && result.origin) {
    result.drawing = readHp2xxOutput(readAll(dir / (name + ".OUT")), *result.origin, labelPen);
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
  Rendering plain = render(dir, "REF", solid.text, 0, settings);
  if (plain.status != 0 || !plain.origin || !plain.drawing.sound) {
    result.referenceSound = false;
    result.note = plain.status != 0 ? "hp2xx failed (status " + std::to_string(plain.status) + ")"
                  : !plain.origin  ? "hp2xx gave no extent"
                                   : "hp2xx wrote coordinates that are not numbers";
    return;
  }
  reference = plain.drawing.drawing;
  if (solid.labels == 0) return;
  int labelPen = 0;
  for (int pen = 8; pen >= 1 && labelPen == 0; --pen) {
    if (!solid.pens.contains(pen) && !plain.drawing.pens.contains(pen)) labelPen = pen;
  }
  if (labelPen == 0) {
    result.note = "labels counted as lines (no free pen)";
    return;
  }
  Rendering marked = render(dir, "LBL", referencePlot(plot, labelPen).text, labelPen, settings);
  const Hp2xxDrawing& m = marked.drawing;
  if (marked.status != 0 || !m.sound ||
      rounded(m.drawing.lines, m.labelStrokes) != rounded(plain.drawing.drawing.lines, {})) {
    result.note = "labels counted as lines (a label pen changes hp2xx's drawing)";
    return;
  }
  reference = m.drawing;
}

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

}  // namespace

std::string comparisonSettings(bool hpgl2) {
  std::string settings =
      "RESX 1016\r\nRESY 1016\r\nSCALE 1\r\nENDFIT S\r\nASPRATIO 1\r\nPENRATIO 0.5\r\n"
      "SETWIREB 4\r\n1LAYER 1\r\nTEXTRATIO 8\r\n";
  if (hpgl2) settings += "HPGL2 1\r\n";
  return settings;
}

bool textAtLabel(const LabelBox& label, const std::vector<TextMark>& texts) {
  double margin = std::max(0.5, (label.high.y - label.low.y) / 2);
  return std::any_of(texts.begin(), texts.end(), [&](const TextMark& t) {
    return t.origin.x >= label.low.x - margin && t.origin.x <= label.high.x + margin &&
           t.origin.y >= label.low.y - margin && t.origin.y <= label.high.y + margin;
  });
}

Comparison compareFile(const fs::path& plotPath, const ComparisonSettings& settings,
                       const fs::path& referencePath) {
  Comparison result;
  result.name = plotPath.filename().string();
  WorkDirectory work;
  const fs::path& dir = work.path;
  std::string plot = readAll(plotPath);

  writeAll(dir / "PENTRACE.DEF", comparisonSettings(settings.hpgl2));
  writeAll(dir / "PLOT.PLT", plot);
  writeAll(dir / "ANSWERS", std::string(32, '\n'));
  result.status = shell("cd " + quoted(dir.string()) + " && timeout 300 " +
                        quoted(settings.pentrace) + " PLOT.PLT <ANSWERS >CONSOLE 2>&1");
  ScriptDrawing script = readScript(readAll(dir / "PLOT.SCR"));
  if (settings.details) {
    std::string console = readAll(dir / "CONSOLE");
    result.console = console.size() > 600 ? console.substr(console.size() - 600) : console;
  }

  Drawing reference;
  renderReference(dir, referencePath.empty() ? plot : readAll(referencePath), settings, result,
                  reference);

  result.referenceSegments = reference.lines.size();
  result.scriptSegments = script.drawing.lines.size();
  result.texts = script.drawing.texts.size();
  result.overflowMarks = script.overflowMarks;
  result.unknownCommands = script.unknown;
  if (!result.referenceSound) return result;
  std::vector<Point> missing;
  std::vector<Point> extra;
  result.recall =
      coverage(reference.lines, script.drawing.lines, kTolerance, settings.details ? &missing : nullptr);
  result.precision =
      coverage(script.drawing.lines, reference.lines, kTolerance, settings.details ? &extra : nullptr);
  result.missingFromScript = missRegions(missing);
  result.extraInScript = missRegions(extra);
  result.labels = reference.labels.size();
  for (const LabelBox& label : reference.labels) {
    if (textAtLabel(label, script.drawing.texts)) ++result.labelsPlaced;
    else if (settings.details) result.labelsWithoutText.push_back(label);
  }
  return result;
}

}  // namespace pentrace::drawing
