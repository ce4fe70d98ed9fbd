// The real program on a batch of plots, as a board's plots come from KiCad: a script named
// after each plot, collisions refused, -o DIR/, pens on layers of their own, the drawing
// placed at the origin, and a start that draws everything.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "preview/script_reader.h"
#include "reader/plot_source.h"
#include "support/corpus_files.h"
#include "support/host_files.h"
#include "support/program_test.h"

namespace pentrace::testing {
namespace {

namespace fs = std::filesystem;

using Outcome = ProgramOutcome;

const std::vector<std::string> kKicadPlots = {"kicad-stickhub-fcu.plt", "kicad-stickhub-edge.plt",
                                              "kicad-pic-silk.plt"};

const std::string kFrame = "IN;SP1;PU0,0;PD4000,0,4000,2000,0,2000,0,0;PU;\r\n";
const std::string kCross = "IN;SP1;PU0,0;PD4000,4000;PU0,4000;PD4000,0;PU;\r\n";

class BatchRunTest : public ProgramInDirectoryTest {
 protected:
  // Every file name under the working directory, sorted.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(work())) {
      if (entry.is_regular_file()) found.push_back(fs::relative(entry.path(), work()).string());
    }
    std::sort(found.begin(), found.end());
    return found;
  }
  // The kicad plots copied into the working directory; false without the sample plots.
  bool copyKicadPlots() {
    fs::path corpus = sampleCorpus();
    if (corpus.empty()) return false;
    for (const std::string& name : kKicadPlots) {
      if (!fs::exists(corpus / name)) return false;
      fs::copy_file(corpus / name, work() / name);
    }
    return true;
  }
};

TEST_F(BatchRunTest, EachPlotGetsAScriptOfItsWholeName) {
  if (!copyKicadPlots()) GTEST_SKIP() << "no sample plots";
  // Each alone, to a name of its own: the script the batch must write beside it.
  std::vector<std::string> alone;
  for (const std::string& plot : kKicadPlots) {
    ASSERT_EQ(run({"--hpgl2", "-q", "-o", "alone.scr", plot}).status, 0) << plot;
    alone.push_back(file("alone.scr"));
    fs::remove(work() / "alone.scr");
  }
  std::vector<std::string> args = {"--hpgl2", "-q"};
  args.insert(args.end(), kKicadPlots.begin(), kKicadPlots.end());
  Outcome o = run(args);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(names(),
            (std::vector<std::string>{"kicad-pic-silk.plt", "kicad-pic-silk.scr",
                                      "kicad-stickhub-edge.plt", "kicad-stickhub-edge.scr",
                                      "kicad-stickhub-fcu.plt", "kicad-stickhub-fcu.scr"}));
  for (size_t i = 0; i < kKicadPlots.size(); ++i) {
    std::string script = kKicadPlots[i].substr(0, kKicadPlots[i].size() - 4) + ".scr";
    EXPECT_EQ(file(script), alone[i]) << script;
  }

  // Into a directory, each under the same name.
  fs::create_directory(work() / "eagle");
  args.insert(args.begin(), {"-o", "eagle/"});
  EXPECT_EQ(run(args).status, 0);
  for (size_t i = 0; i < kKicadPlots.size(); ++i) {
    std::string script = kKicadPlots[i].substr(0, kKicadPlots[i].size() - 4) + ".scr";
    EXPECT_EQ(file("eagle/" + script), alone[i]) << script;
  }
}

// The extension's letters decide the script's: capitals (or a mixture) give .SCR; a name
// without an extension keeps its whole name; the script stands beside its plot.
TEST_F(BatchRunTest, ScriptNamesFollowThePlotsLetters) {
  reset({{"BOARD.PLT", kFrame},
         {"Board-B_Cu.Plt", kFrame},
         {"sub/outline.gbr.hpgl", kFrame},
         {"layout", kFrame},
         {"LAYOUT2", kFrame}});
  Outcome o =
      run({"-q", "BOARD.PLT", "Board-B_Cu.Plt", "sub/outline.gbr.hpgl", "layout", "LAYOUT2"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(names(),
            (std::vector<std::string>{"BOARD.PLT", "BOARD.SCR", "Board-B_Cu.Plt", "Board-B_Cu.SCR",
                                      "LAYOUT2", "LAYOUT2.SCR", "layout", "layout.scr",
                                      "sub/outline.gbr.hpgl", "sub/outline.gbr.scr"}));
}

// Two plots that would write one script: the second is refused and the first's script stays.
TEST_F(BatchRunTest, ASecondPlotOfTheSameScriptIsRefused) {
  reset({{"board.plt", kFrame}, {"board.hpgl", kCross}, {"other.plt", kCross}});
  ASSERT_EQ(run({"-q", "-o", "first.scr", "board.plt"}).status, 0);
  const std::string first = file("first.scr");

  Outcome o = run({"-q", "board.plt", "board.hpgl", "other.plt"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err,
            "pentrace: board.hpgl: not converted: its script board.scr would replace that of "
            "board.plt\n");
  EXPECT_EQ(file("board.scr"), first);
  EXPECT_TRUE(has("other.scr")) << "the run goes on after the refusal";

  // Plots of one name from two directories, into one directory.
  reset({{"a/board.plt", kFrame}, {"b/board.plt", kCross}});
  fs::create_directory(work() / "out");
  o = run({"-q", "-o", "out/", "a/board.plt", "b/board.plt"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err,
            "pentrace: b/board.plt: not converted: its script out/board.scr would replace that "
            "of a/board.plt\n");
  EXPECT_EQ(file("out/board.scr"), first);
  EXPECT_EQ(names(), (std::vector<std::string>{"a/board.plt", "b/board.plt", "out/board.scr"}));

  // The same plot named twice, once through another path.
  reset({{"board.plt", kFrame}});
  o = run({"-q", "board.plt", "./board.plt"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err,
            "pentrace: ./board.plt: not converted: its script ./board.scr would replace that of "
            "board.plt\n");
  EXPECT_EQ(file("board.scr"), first);
}

TEST_F(BatchRunTest, OutputDirectoryTakesEveryScript) {
  reset({{"a.plt", kFrame}, {"sub/B.PLT", kCross}});
  fs::create_directory(work() / "out");
  Outcome o = run({"-o", "out/", "a.plt", "sub/B.PLT"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err.substr(0, o.err.find(':')), "a.plt -> out/a.scr");
  EXPECT_NE(o.err.find("\nsub/B.PLT -> out/B.SCR: "), std::string::npos) << o.err;
  EXPECT_EQ(names(), (std::vector<std::string>{"a.plt", "out/B.SCR", "out/a.scr", "sub/B.PLT"}));

  // A directory that is not there: each script fails, nothing is made.
  o = run({"-q", "-o", "missing/", "a.plt"});
  EXPECT_EQ(o.status, 1);
  EXPECT_FALSE(has("missing"));
}

// Without settings, and with the ones --init writes, a KiCad plot is drawn to its end; the
// classic conversion stops at its first EP.
TEST_F(BatchRunTest, TheStartDrawsAKicadPlotWhole) {
  if (!copyKicadPlots()) GTEST_SKIP() << "no sample plots";
  const std::string plot = "kicad-stickhub-fcu.plt";
  const std::string drawn =
      "kicad-stickhub-fcu.plt -> kicad-stickhub-fcu.scr: 960 wires, 82 arcs, 0 circles, 0 "
      "texts, 462 polygons, layer 101, 16.2 x 39.2 mm\n";
  Outcome classic = run({"--classic", plot});
  EXPECT_EQ(classic.status, 1);
  EXPECT_EQ(classic.err,
            "kicad-stickhub-fcu.plt: unknown instruction PM left out, 2 times\n"
            "kicad-stickhub-fcu.plt: unknown instruction FP left out\n"
            "kicad-stickhub-fcu.plt: instruction EP cannot be converted and ends the conversion\n");

  // An option run without an option: "--" alone.
  Outcome builtIn = run({"--", plot});
  EXPECT_EQ(builtIn.status, 0);
  EXPECT_EQ(builtIn.err, "kicad-stickhub-fcu.plt: not drawn: VS 1\n" + drawn);
  const std::string script = file("kicad-stickhub-fcu.scr");
  EXPECT_TRUE(script.ends_with("SET OPTIMIZING ON;\r\n"));
  EXPECT_FALSE(has("kicad-stickhub-fcu.svg"));

  ASSERT_EQ(run({"--init"}).status, 0);
  Outcome init = run({"--", plot});
  EXPECT_EQ(init.status, 0);
  EXPECT_EQ(init.err.substr(0, init.err.find("kicad-stickhub-fcu.scr -> ")),
            "kicad-stickhub-fcu.plt: not drawn: VS 1\n" + drawn);
  EXPECT_EQ(file("kicad-stickhub-fcu.scr"), script);
  EXPECT_TRUE(has("kicad-stickhub-fcu.svg")) << "the template asks for the picture";
}

// Every line of a script that changes or names a layer, in order, one a line.
std::string layerLines(const std::string& script) {
  std::string lines;
  for (size_t start = 0; start < script.size();) {
    size_t end = script.find("\r\n", start);
    if (end == std::string::npos) end = script.size();
    std::string line = script.substr(start, end - start);
    if (line.find("AYER") != std::string::npos || line.find("ayer") != std::string::npos) {
      lines += line + "\n";
    }
    start = end + 2;
  }
  return lines;
}

// Four pens, each drawing one side of a square; pen 12 only in the HP-GL/2 mode.
const std::string kFourPens =
    "IN;SP1;PU0,0;PD400,0;SP2;PD400,400;SP3;PD0,400;SP4;PD0,0;SP12;PD200,200;PU;\r\n";

// Pen 1 on Top (1), pen 2 on tPlace (21), pen 3 on a free layer (120): EAGLE's own layers are
// selected, never renamed; pen 4 counts on from pen 1's 1LAYER.
TEST_F(BatchRunTest, PensGoOnTheLayersOfTheMap) {
  const std::string ownLayers =
      "CHANGE LAYER  1  ;\n"
      "SET FILL_LAYER  1 1;\n"
      "change Layer  1 ;\n"
      "change Layer  21 ;\n"
      "LAYER  120 HP120 ;\n"
      "change Layer  120 ;\n"
      "LAYER  104 HP104 ;\n"
      "change Layer  104 ;\n";
  struct MapCase {
    const char* name;
    std::string settings;  // empty: none
    std::vector<std::string> options;
    std::string layers;
  };
  const std::vector<MapCase> cases = {
      {"Option", "", {"--pen-layer", "1=1,2=21,3=120,12=16"}, ownLayers + "change Layer  16 ;\n"},
      {"Key",
       "RESX 1016\r\nRESY 1016\r\n1LAYER 101\r\nHPGL2 1\r\nPENLAYER 1=1 2=21\r\n"
       "PENLAYER 3=120 12=16\r\n",
       {"-q"},
       ownLayers + "change Layer  16 ;\n"},
      {"OptionOverTheKey",
       "RESX 1016\r\nRESY 1016\r\n1LAYER 101\r\nHPGL2 1\r\nPENLAYER 1=1 2=21 3=5\r\n",
       {"--pen-layer=3=120"},
       ownLayers + "LAYER  112 HP112 ;\nchange Layer  112 ;\n"},
      {"Classic",
       "",
       {"--classic", "--pen-layer", "1=1,2=21,3=120"},
       // The classic conversion reads one digit of SP12: pen 1.
       ownLayers + "change Layer  1 ;\n"},
  };
  for (const MapCase& c : cases) {
    SCOPED_TRACE(c.name);
    reset({{"P.PLT", kFourPens}});
    if (!c.settings.empty()) writeFile(work() / "PENTRACE.DEF", c.settings);
    std::vector<std::string> args = c.options;
    args.push_back("P.PLT");
    Outcome o = run(args);
    EXPECT_EQ(o.status, 0) << o.err;
    const std::string script = file("P.SCR");
    EXPECT_EQ(layerLines(script), c.layers);
    if (!c.settings.empty()) {
      // The dialogue reads the key as well: the same script.
      writeFile(work() / "PENTRACE.DEF", c.settings + "PENLAYER 3=120\r\n");
      std::vector<std::string> dialogueArgs = {"P.PLT"};
      EXPECT_EQ(run(dialogueArgs).status, 0);
      EXPECT_EQ(file("P.SCR"), script);
    }
  }
}

// One line each, status 2, nothing converted.
TEST_F(BatchRunTest, BadMapsAndOriginsAreUsageErrors) {
  reset({{"P.PLT", kFourPens}});
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--pen-layer", "1=256", "P.PLT"},
       "bad value '1=256' for --pen-layer (pen=layer pairs, each from 1 to 255)"},
      {{"--pen-layer=0=1", "P.PLT"},
       "bad value '0=1' for --pen-layer (pen=layer pairs, each from 1 to 255)"},
      {{"--pen-layer", "1=1;2=21", "P.PLT"},
       "bad value '1=1;2=21' for --pen-layer (pen=layer pairs, each from 1 to 255)"},
      {{"--pen-layer", "", "P.PLT"},
       "bad value '' for --pen-layer (pen=layer pairs, each from 1 to 255)"},
      {{"--pen-layer"}, "option --pen-layer needs a value"},
      {{"--origin=", "P.PLT"}, "bad value '' for --origin (X,Y in millimetres)"},
      {{"--origin=10", "P.PLT"}, "bad value '10' for --origin (X,Y in millimetres)"},
      {{"--origin=10,", "P.PLT"}, "bad value '10,' for --origin (X,Y in millimetres)"},
      {{"--origin=,5", "P.PLT"}, "bad value ',5' for --origin (X,Y in millimetres)"},
      {{"--origin=1,2,3", "P.PLT"}, "bad value '1,2,3' for --origin (X,Y in millimetres)"},
      {{"--origin=x,y", "P.PLT"}, "bad value 'x,y' for --origin (X,Y in millimetres)"},
  };
  for (const auto& [args, message] : cases) {
    Outcome o = run(args);
    EXPECT_EQ(o.status, 2) << message;
    EXPECT_EQ(o.err, "pentrace: " + message + "\nTry 'pentrace --help' for more information.\n");
    EXPECT_FALSE(has("P.SCR"));
  }
  // In the settings file a bad map is the file's fault.
  writeFile(work() / "PENTRACE.DEF", "RESX 1016\r\nRESY 1016\r\nPENLAYER 1=1 2=300\r\n");
  Outcome o = run({"-q", "P.PLT"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "pentrace: PENTRACE.DEF: Illegal function call ***\n");
  EXPECT_FALSE(has("P.SCR"));
}

// The extent of a script's geometry as EAGLE reads it (through the preview's reader): the
// points of wires, polygons and rectangles, circles and arcs to their outermost points, the
// places of texts; a wire of one point draws nothing, and widths are left aside.
class GeometrySink final : public ShapeSink {
 public:
  void beginPath(const Pen&, Point start, bool filled) override {
    start_ = start;
    startPending_ = !filled;
    if (filled) add(start);
  }
  void lineTo(Point to) override {
    takeStart();
    add(to);
  }
  void arcTo(const ArcPiece& arc) override {
    takeStart();
    add(arc.start);
    add(arc.end);
    const double from = std::min(arc.startDegrees, arc.startDegrees + arc.sweepDegrees);
    const double to = std::max(arc.startDegrees, arc.startDegrees + arc.sweepDegrees);
    for (double quarter = std::ceil(from / 90) * 90; quarter <= to; quarter += 90) {
      const double r = quarter * std::numbers::pi / 180;
      add({arc.centre.x + arc.radius * std::cos(r), arc.centre.y + arc.radius * std::sin(r)});
    }
  }
  void endPath() override { startPending_ = false; }
  void circle(const Pen&, Point centre, double radius) override {
    add({centre.x - radius, centre.y - radius});
    add({centre.x + radius, centre.y + radius});
  }
  void text(const Pen&, const TextShape& text) override { add(text.origin); }

  bool empty = true;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;

 private:
  void takeStart() {
    if (startPending_) add(start_);
    startPending_ = false;
  }
  void add(Point p) {
    minX = empty ? p.x : std::min(minX, p.x);
    minY = empty ? p.y : std::min(minY, p.y);
    maxX = empty ? p.x : std::max(maxX, p.x);
    maxY = empty ? p.y : std::max(maxY, p.y);
    empty = false;
  }
  Point start_;
  bool startPending_ = false;
};

GeometrySink geometryOf(const std::string& script) {
  TextInput input(script);
  GeometrySink sink;
  ScriptReader reader(input, sink);
  reader.readAll();
  return sink;
}

// Wires, arcs of each form, circles and labels, all well away from the plot's origin.
const std::string kAwayPlot =
    "IN;SP1;PU4000,3000;PD5000,3000,5000,4000;PU;\r\n"
    "SP2;PU6000,5000;CI300;PU6500,5200;CI50;\r\n"
    "PU7000,6000;AA7100,6000,90;PU;PA8000,7000;AA8000,7100,180;PU;\r\n"
    "PU4400,4400;AA4500,4500,45,5;PU;PA4100,3100;LBLOW LEFT\x03;\r\n"
    "SP3;PR;PU10,10;PD100,0,0,100;PU;PA;\r\n";

// The corner of what the script draws lands on the point asked, scaled or fitted, in both
// modes; without --origin it lies where the plot had it.
TEST_F(BatchRunTest, OriginPutsTheDrawingsCornerThere) {
  fs::path corpus = sampleCorpus();
  const bool haveKicad = !corpus.empty() && fs::exists(corpus / "kicad-stickhub-fcu.plt");
  struct OriginCase {
    const char* name;
    std::string plot;
    std::vector<std::string> options;
  };
  std::vector<OriginCase> cases = {
      {"classic, scaled", kAwayPlot, {"--classic", "-s", "2"}},
      {"classic, fitted", kAwayPlot, {"--classic", "-f", "80"}},
      {"HP-GL/2, scaled", kAwayPlot, {"--hpgl2", "-s", "2"}},
      {"HP-GL/2, fitted", kAwayPlot, {"--hpgl2", "-f", "80"}},
      // After SP2 the classic conversion opens a wire of one point, which draws nothing.
      {"classic, a wire of one point",
       "IN;SP1;PU1000,1000;PD2000,1000;SP2;PD500,500;PU;SP1;PU3000,3000;PD3500,3500;PU;\r\n",
       {"--classic", "-s", "1"}},
  };
  if (haveKicad) {
    const std::string board = readFile(corpus / "kicad-stickhub-fcu.plt");
    cases.push_back({"KiCad board, scaled", board, {"-s", "1"}});
    cases.push_back({"KiCad board, fitted", board, {"-f", "30", "-a", "1.5"}});
  }
  for (const OriginCase& c : cases) {
    for (const auto& [origin, x, y] :
         {std::tuple{"--origin", 0.0, 0.0}, std::tuple{"--origin=12.5,-40", 12.5, -40.0}}) {
      SCOPED_TRACE(std::string(c.name) + ", " + origin);
      reset({{"P.PLT", c.plot}});
      std::vector<std::string> args = c.options;
      args.push_back("-q");
      args.push_back("P.PLT");
      ASSERT_EQ(run(args).status, 0);
      const std::string unplaced = file("P.SCR");
      const GeometrySink before = geometryOf(unplaced);
      ASSERT_FALSE(before.empty);
      EXPECT_FALSE(std::fabs(before.minX - x) < 1 && std::fabs(before.minY - y) < 1)
          << "the plot lies away from the point";

      args.insert(args.begin(), origin);
      Outcome o = run(args);
      EXPECT_EQ(o.status, 0) << o.err;
      const std::string placed = file("P.SCR");
      const GeometrySink after = geometryOf(placed);
      EXPECT_NEAR(after.minX, x, 0.001);
      EXPECT_NEAR(after.minY, y, 0.001);
      // Moved, not changed: the same size, line for line as many lines.
      EXPECT_NEAR(after.maxX - after.minX, before.maxX - before.minX, 0.002);
      EXPECT_NEAR(after.maxY - after.minY, before.maxY - before.minY, 0.002);
      EXPECT_EQ(std::count(placed.begin(), placed.end(), '\n'),
                std::count(unplaced.begin(), unplaced.end(), '\n'));
    }
  }
}

// The plots of one board placed in one run keep their places to each other: the corner of
// all of them goes to the point.
TEST_F(BatchRunTest, PlotsPlacedTogetherStayAligned) {
  std::vector<std::pair<std::string, std::string>> plots = {
      {"outline.plt", "IN;SP1;PU4000,2000;PD8000,2000,8000,6000,4000,6000,4000,2000;PU;"},
      {"copper.plt", "IN;SP1;PU5000,3000;PD7000,5000;PU5000,5000;PD7000,3000;PU;"}};
  fs::path corpus = sampleCorpus();
  for (const char* name : {"kicad-stickhub-fcu.plt", "kicad-stickhub-edge.plt"}) {
    if (!corpus.empty() && fs::exists(corpus / name)) {
      plots.push_back({name, readFile(corpus / name)});
    }
  }
  reset(plots);
  std::vector<std::string> args = {"-q", "-o", "apart/"};
  for (const auto& [name, content] : plots) args.push_back(name);
  fs::create_directory(work() / "apart");
  ASSERT_EQ(run(args).status, 0);
  args[2] = "placed/";
  args.insert(args.begin(), "--origin=5,5");
  fs::create_directory(work() / "placed");
  Outcome o = run(args);
  ASSERT_EQ(o.status, 0) << o.err;
  // The outline's corner at 5,5, and every plot moved by the same.
  const GeometrySink outlineApart = geometryOf(file("apart/outline.scr"));
  const GeometrySink outlinePlaced = geometryOf(file("placed/outline.scr"));
  EXPECT_NEAR(outlinePlaced.minX, 5, 0.001);
  EXPECT_NEAR(outlinePlaced.minY, 5, 0.001);
  const double dx = outlinePlaced.minX - outlineApart.minX;
  const double dy = outlinePlaced.minY - outlineApart.minY;
  for (const auto& [name, content] : plots) {
    SCOPED_TRACE(name);
    const std::string script = name.substr(0, name.size() - 4) + ".scr";
    const GeometrySink apart = geometryOf(file("apart/" + script));
    const GeometrySink placed = geometryOf(file("placed/" + script));
    EXPECT_NEAR(placed.minX - apart.minX, dx, 0.001);
    EXPECT_NEAR(placed.minY - apart.minY, dy, 0.001);
    EXPECT_NEAR(placed.maxX - apart.maxX, dx, 0.001);
    EXPECT_NEAR(placed.maxY - apart.maxY, dy, 0.001);
  }
}

}  // namespace
}  // namespace pentrace::testing
