// The pictures themselves, judged by the host's tools: every sample plot's preview is XML
// that xmllint reads and rsvg-convert draws, with every text of its script; a rendering holds
// the ink of the script's wires (rasterised here, independently); hostile label bytes still
// make valid XML; headless Chromium shows the drawing. Tools that are missing skip the test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/code_page.h"
#include "preview_support.h"
#include "support/host_files.h"
#include "support/png_image.h"
#include "support/run_harness.h"

namespace pentrace::testing {
namespace {

namespace fs = std::filesystem;

const std::string kExampleSettings =
    "RESX 1016\r\nRESY 1016\r\n1LAYER 101\r\nSCALE 1\r\nTEXTRATIO 8\r\nENDFIT S\r\n"
    "ENDMASS 100\r\nASPRATIO 1\r\n";

class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/pentrace-preview-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
};

struct Converted {
  std::string script;  // empty when the run made none
  std::string svg;
};

// Converts a plot in memory with the example's settings and previews its script.
Converted convertAndPreview(const std::string& name, const std::string& plot) {
  RunHarness h(kExampleSettings);
  h.files.files[name] = plot;
  h.run(name);
  Converted result;
  for (const std::string& created : h.files.created) {
    if (created.ends_with(".SCR")) {
      result.script = h.files.files[created];
      writePreview(h.files, created, "OUT.SVG");
      result.svg = h.files.files["OUT.SVG"];
    }
  }
  return result;
}

std::string unescapeXml(std::string_view text) {
  static const std::map<std::string, char> kEntities = {
      {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    bool replaced = false;
    if (text[i] == '&') {
      for (const auto& [entity, c] : kEntities) {
        if (text.substr(i, entity.size()) == entity) {
          out += c;
          i += entity.size() - 1;
          replaced = true;
          break;
        }
      }
    }
    if (!replaced) out += text[i];
  }
  return out;
}

// The characters of every <text> of the drawing.
std::multiset<std::string> svgTexts(const std::string& svg) {
  std::multiset<std::string> texts;
  std::string drawing = drawingOf(svg);
  for (size_t at = 0; (at = drawing.find("<text ", at)) != std::string::npos;) {
    size_t start = drawing.find('>', at) + 1;
    size_t stop = drawing.find("</text>", start);
    texts.insert(unescapeXml(std::string_view(drawing).substr(start, stop - start)));
    at = stop;
  }
  return texts;
}

// The label texts of the program's script lines "TExT '...' (x y)", as characters: code
// page 437, control bytes as their pictures. Texts at an overflowing point are not placed.
std::multiset<std::string> scriptTexts(const std::string& script) {
  std::multiset<std::string> texts;
  for (size_t at = 0; (at = script.find("TExT '", at)) != std::string::npos;) {
    size_t i = at + 6;
    std::string bytes;
    while (i < script.size() && script[i] != '\n') {
      if (script[i] == '\'') {
        if (i + 1 < script.size() && script[i + 1] == '\'') {
          bytes += '\'';
          i += 2;
          continue;
        }
        break;
      }
      bytes += script[i++];
    }
    size_t lineEnd = script.find('\n', i);
    std::string rest = script.substr(i, lineEnd - i);
    at = i;
    if (bytes.empty() || rest.find('%') != std::string::npos) continue;
    std::string characters;
    for (char c : cp437ToUtf8(bytes)) {
      unsigned char u = static_cast<unsigned char>(c);
      if (u < 0x20) {
        characters += "\xE2\x90";
        characters += static_cast<char>(0x80 + u);
      } else if (u == 0x7f) {
        characters += "\xE2\x90\xA1";
      } else {
        characters += c;
      }
    }
    texts.insert(characters);
  }
  return texts;
}

TEST_F(PictureTest, EveryCorpusPreviewIsXmlThatRendersWithAllItsTexts) {
  fs::path corpus = corpusDirectory();
  if (corpus.empty()) GTEST_SKIP() << "no sample plots";
  if (!hostHasTool("xmllint") || !hostHasTool("rsvg-convert")) {
    GTEST_SKIP() << "xmllint or rsvg-convert missing";
  }
  int previews = 0;
  for (const auto& entry : fs::directory_iterator(corpus)) {
    std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || name == "README.md") continue;
    SCOPED_TRACE(name);
    Converted c = convertAndPreview("PLOT.PLT", readFile(entry.path()));
    if (c.script.empty()) continue;
    ++previews;
    fs::path svg = dir_ / (name + ".svg");
    writeFile(svg, c.svg);
    EXPECT_EQ(runQuietly("xmllint --noout '" + svg.string() + "'"), 0);
    EXPECT_EQ(
        runQuietly("rsvg-convert -w 300 -o '" + svg.string() + ".png' '" + svg.string() + "'"), 0);
    PngImage png;
    std::string error;
    EXPECT_TRUE(readPng(readFile(svg.string() + ".png"), png, error)) << error;
    EXPECT_EQ(svgTexts(c.svg), scriptTexts(c.script));
  }
  EXPECT_GE(previews, 25);
}

struct Segment {
  Point a;
  Point b;
};

// The program's wires and circles, read here on their own: a wire is "WIRE" (any case) and
// the points after it up to ";" or a line that starts with another word.
std::vector<Segment> scriptSegments(const std::string& script) {
  std::vector<Segment> segments;
  bool inWire = false;
  bool havePoint = false;
  Point last;
  size_t i = 0;
  bool lineStart = true;
  auto lower = [](std::string word) {
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
  };
  while (i < script.size()) {
    char c = script[i];
    if (c == '\n') {
      lineStart = true;
      ++i;
    } else if (c == ' ' || c == '\r') {
      ++i;
    } else if (c == ';') {
      inWire = havePoint = false;
      ++i;
      lineStart = false;
    } else if (c == '\'') {
      size_t close = script.find_first_of("'\n", i + 1);
      while (close != std::string::npos && script[close] == '\'' && close + 1 < script.size() &&
             script[close + 1] == '\'') {
        close = script.find_first_of("'\n", close + 2);
      }
      i = close == std::string::npos ? script.size() : close + 1;
      lineStart = false;
    } else if (c == '(') {
      size_t close = script.find(')', i);
      std::string inside = script.substr(i + 1, close - i - 1);
      i = close + 1;
      lineStart = false;
      if (!inWire) continue;
      if (inside.find('%') != std::string::npos) {
        inWire = havePoint = false;
        continue;
      }
      Point p;
      std::sscanf(inside.c_str(), "%lf %lf", &p.x, &p.y);
      if (havePoint) segments.push_back({last, p});
      last = p;
      havePoint = true;
    } else {
      size_t end = script.find_first_of(" \r\n;('", i);
      std::string word = lower(script.substr(i, end - i));
      i = end;
      if (word == "wire") {
        inWire = true;
        havePoint = false;
      } else if (lineStart || inWire) {
        inWire = havePoint = false;
      }
      lineStart = false;
    }
  }
  return segments;
}

struct ViewBox {
  double x = 0, y = 0, width = 0, height = 0;
};

ViewBox viewBoxOf(const std::string& svg) {
  ViewBox box;
  size_t at = svg.find("viewBox=\"");
  std::sscanf(svg.c_str() + at + 9, "%lf %lf %lf %lf", &box.x, &box.y, &box.width, &box.height);
  return box;
}

bool inkNear(const PngImage& png, double px, double py, int reach) {
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      int x = static_cast<int>(std::lround(px)) + dx;
      int y = static_cast<int>(std::lround(py)) + dy;
      if (x < 0 || y < 0 || x >= png.width || y >= png.height) continue;
      const uint8_t* p = png.pixel(x, y);
      if (std::max({p[0], p[1], p[2]}) > 60) return true;
    }
  }
  return false;
}

// Recall of the script's ink: points every half pixel along every wire of the script, found
// inked in rsvg-convert's rendering (within a pixel or two, for the stroke's width).
TEST_F(PictureTest, RenderedPreviewHoldsTheInkOfTheScriptsWires) {
  fs::path corpus = corpusDirectory();
  if (corpus.empty()) GTEST_SKIP() << "no sample plots";
  if (!hostHasTool("rsvg-convert")) GTEST_SKIP() << "rsvg-convert missing";
  double shiftedRecall = 0;
  int files = 0;
  for (const char* name : {"acad.hp", "inter.hp", "colors.hp", "kicad-stickhub-edge.plt",
                           "tektronix.hpgl", "win1.hp", "sheet286.hpg"}) {
    SCOPED_TRACE(name);
    fs::path plot = corpus / name;
    if (!fs::exists(plot)) continue;
    Converted c = convertAndPreview("PLOT.PLT", readFile(plot));
    ASSERT_FALSE(c.script.empty());
    fs::path svg = dir_ / (std::string(name) + ".svg");
    fs::path png = dir_ / (std::string(name) + ".png");
    writeFile(svg, c.svg);
    const int kWidth = 1200;
    ASSERT_EQ(runQuietly("rsvg-convert -w " + std::to_string(kWidth) + " -o '" + png.string() +
                         "' '" + svg.string() + "'"),
              0);
    PngImage image;
    std::string error;
    ASSERT_TRUE(readPng(readFile(png), image, error)) << error;
    ViewBox box = viewBoxOf(c.svg);
    double scale = image.width / box.width;
    std::vector<Segment> segments = scriptSegments(c.script);
    ASSERT_FALSE(segments.empty());
    // The same wires moved by a few pixels find far less ink (below): the comparison can fail.
    auto recall = [&](double shift) {
      long samples = 0, inked = 0;
      for (const Segment& s : segments) {
        double ax = (s.a.x - box.x) * scale + shift, ay = (-s.a.y - box.y) * scale + shift;
        double bx = (s.b.x - box.x) * scale + shift, by = (-s.b.y - box.y) * scale + shift;
        int steps = std::max(1, static_cast<int>(std::hypot(bx - ax, by - ay) * 2));
        for (int k = 0; k <= steps; ++k) {
          double t = static_cast<double>(k) / steps;
          ++samples;
          if (inkNear(image, ax + (bx - ax) * t, ay + (by - ay) * t, 1)) ++inked;
        }
      }
      return static_cast<double>(inked) / static_cast<double>(samples);
    };
    EXPECT_GE(recall(0), 0.95);
    shiftedRecall += recall(7);
    ++files;
    std::printf("%s: recall %.4f, moved %.4f\n", name, recall(0), recall(7));
  }
  ASSERT_GT(files, 0);
  EXPECT_LT(shiftedRecall / files, 0.6);
}

// The HP-GL/2 mode's filled areas come out as EAGLE fills them: a square's hole and the middle
// of an even-odd star stay empty, the rest is inked.
TEST_F(PictureTest, FilledAreasOfTheHpgl2ModeKeepTheirHoles) {
  if (!hostHasTool("rsvg-convert")) GTEST_SKIP() << "rsvg-convert missing";
  RunHarness h(kExampleSettings + "HPGL2 1\r\n");
  h.files.files["FILL.PLT"] =
      "IN;SP1;PA0,0;PM0;PD4000,0,4000,4000,0,4000,0,0;PM1;PU1000,1000;"
      "PD3000,1000,3000,3000,1000,3000,1000,1000;PM2;FP;PU;PA7000,4400;PM0;"
      "PD5614,2000,8386,2000,7000,4400;PM1;PU7000,800;PD8386,3200,5614,3200,7000,800;PM2;FP;PU;";
  ASSERT_EQ(h.run("FILL.PLT", "\n\n\n\n"), 0);
  writePreview(h.files, "FILL.SCR", "FILL.SVG");
  const std::string svg = h.files.files["FILL.SVG"];
  fs::path svgFile = dir_ / "fill.svg";
  fs::path png = dir_ / "fill.png";
  writeFile(svgFile, svg);
  ASSERT_EQ(runQuietly("rsvg-convert -w 800 -o '" + png.string() + "' '" + svgFile.string() + "'"),
            0);
  PngImage image;
  std::string error;
  ASSERT_TRUE(readPng(readFile(png), image, error)) << error;
  ViewBox box = viewBoxOf(svg);
  const double scale = image.width / box.width;
  auto inked = [&](double xMm, double yMm) {
    return inkNear(image, (xMm - box.x) * scale, (-yMm - box.y) * scale, 0);
  };
  EXPECT_TRUE(inked(12.5, 50)) << "the square's ring";
  EXPECT_TRUE(inked(87.5, 87.5)) << "the square's ring";
  EXPECT_FALSE(inked(50, 50)) << "the square's hole";
  EXPECT_FALSE(inked(40, 40)) << "the square's hole";
  EXPECT_TRUE(inked(175, 95)) << "a point of the star";
  EXPECT_FALSE(inked(175, 65)) << "the star's middle";
}

// Label bytes that XML forbids or that are markup: the picture is still valid XML, and the
// label's characters come back out of it.
TEST_F(PictureTest, HostileLabelBytesGiveValidXml) {
  if (!hostHasTool("xmllint")) GTEST_SKIP() << "xmllint missing";
  std::string label = "<a href=\"x\">&amp; ]]> ''";
  for (int c = 1; c < 0x20; ++c) label += static_cast<char>(c == '\n' ? ' ' : c);
  label += "\x7f\x80\xe4\xff";
  std::string quoted;
  for (char c : label) {
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  std::string svgText = previewOf("GRID MM;\nTEXT '" + quoted + "' (0 0);\nTEXT '\x01<&' (0 5);\n");
  fs::path svg = dir_ / "hostile.svg";
  writeFile(svg, svgText);
  EXPECT_EQ(runQuietly("xmllint --noout '" + svg.string() + "'"), 0) << svgText;
  std::string expected = "<a href=\"x\">&amp; ]]> ''";
  for (int c = 1; c < 0x20; ++c) {
    if (c == '\n') {
      expected += ' ';
    } else {
      expected += "\xE2\x90";
      expected += static_cast<char>(0x80 + c);
    }
  }
  expected += "\xE2\x90\xA1\u00C7\u03A3\u00A0";
  int status = 0;
  std::string text = outputOf(
      "xmllint --xpath \"string(//*[local-name()='text'][1])\" '" + svg.string() + "'", status);
  EXPECT_EQ(status, 0);
  if (text.ends_with('\n')) text.pop_back();  // xmllint's own line end
  EXPECT_EQ(text, expected);
  if (hostHasTool("rsvg-convert")) {
    EXPECT_EQ(runQuietly("rsvg-convert -o '" + svg.string() + ".png' '" + svg.string() + "'"), 0);
  }
}

// Headless Chromium opens a preview as a page: the screenshot shows the drawing in its
// layer's colour where the script put it, on the black of the picture.
TEST_F(PictureTest, ChromiumScreenshotShowsTheDrawing) {
  std::string browser = hostHasTool("chromium")           ? "chromium"
                        : hostHasTool("chromium-browser") ? "chromium-browser"
                                                          : "";
  if (browser.empty()) GTEST_SKIP() << "chromium missing";
  // 25.4 mm wide: 96 CSS pixels to the inch makes the picture's millimetres easy to place.
  std::string script =
      "LAYER 101 HP101;\nGRID MM;\nCHANGE LAYER 101;\nCHANGE WIDTH 1;\n"
      "WIRE (0 0) (50 0) (50 50) (0 50) (0 0);\nRECT (10 10) (40 40);\n";
  std::string svgText = previewOf(script);
  fs::path svg = dir_ / "page.svg";
  fs::path shot = dir_ / "shot.png";
  writeFile(svg, svgText);
  int status = runQuietly("timeout 90 " + browser +
                          " --headless --no-sandbox --disable-gpu --hide-scrollbars "
                          "--user-data-dir='" +
                          (dir_ / "profile").string() + "' --window-size=400,500 --screenshot='" +
                          shot.string() + "' 'file://" + svg.string() + "'");
  ASSERT_EQ(status, 0) << "chromium failed";
  PngImage image;
  std::string error;
  ASSERT_TRUE(readPng(readFile(shot), image, error)) << error;
  ViewBox box = viewBoxOf(svgText);
  double pixelsPerMm = 96 / 25.4;
  auto at = [&](double x, double y) {
    return image.pixel(static_cast<int>((x - box.x) * pixelsPerMm),
                       static_cast<int>((-y - box.y) * pixelsPerMm));
  };
  auto yellow = [](const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] < 80; };
  auto black = [](const uint8_t* p) { return p[0] < 40 && p[1] < 40 && p[2] < 40; };
  EXPECT_TRUE(yellow(at(25, 25))) << "the rectangle's middle";
  EXPECT_TRUE(yellow(at(50, 25))) << "the wire's right side";
  EXPECT_TRUE(yellow(at(25, 0))) << "the wire's bottom";
  EXPECT_TRUE(black(at(5, 25))) << "between wire and rectangle";
  EXPECT_TRUE(black(at(25, 45))) << "between rectangle and wire";
}

}  // namespace
}  // namespace pentrace::testing
