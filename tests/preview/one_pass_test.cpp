// The picture is drawn in the pass that finds its extent: the head, written first with room
// for the extent, is written over at the end, long after it reached the file. A picture that
// cannot be written over (a pipe) gets the extent from a pass of its own; both are the same.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/errors.h"
#include "preview_support.h"

namespace pentrace::testing {
namespace {

// Wires in the program's own form, far more than one buffer of picture and enough shapes to
// be drawn in a thread of their own, spreading out to (-50 -20) .. (250 130) only at the
// end, on two layers with a name given late.
std::string largeScript() {
  std::string script = "LAYER 101 HP101 ;\r\nGRID MM 1 ON;\r\nCHANGE LAYER 101 ;\r\n";
  char line[64];
  for (int wire = 0; wire < 60000; ++wire) {
    if (wire == 30000) script += "CHANGE LAYER 102 ;\r\nCHANGE WIDTH 0.05 ;\r\n";
    script += ";    WiRE ";
    for (int i = 0; i < 4; ++i) {
      std::snprintf(line, sizeof line, "%s(%11.6f %11.6f)\r\n", i ? "   " : "",
                    (wire * 7 + i * 13) % 100 + 0.125, (wire * 3 + i * 29) % 100 + 0.5);
      script += line;
    }
  }
  script += "LAYER 102 PEN2 ;\r\nWIRE (-50 -20) (250 130);\r\n";
  return script;
}

struct Drawn {
  std::string svg;
  MemoryFileSystem files;
  PreviewSummary summary;
};

void draw(Drawn& d, const std::string& script, bool pipe) {
  d.files.files["T.SCR"] = script;
  if (pipe) d.files.unseekable.insert("T.SVG");
  d.summary = writePreview(d.files, "T.SCR", "T.SVG");
  d.svg = d.files.files["T.SVG"];
}

TEST(OnePass, HeadFlushedEarlyIsWrittenOverWithTheExtent) {
  Drawn d;
  draw(d, largeScript(), false);
  size_t headSize = d.svg.find('\n', d.svg.find("<g id=\"drawing\"")) + 1;
  ASSERT_EQ(d.files.overwrites.size(), 1u);
  EXPECT_EQ(d.files.overwrites[0].path, "T.SVG");
  EXPECT_EQ(d.files.overwrites[0].offset, 0u);
  EXPECT_EQ(d.files.overwrites[0].size, headSize);
  EXPECT_EQ(d.files.overwrites[0].fileSize, d.svg.size());  // the head was long gone
  EXPECT_GT(d.svg.size(), 2u << 16);
  // Extent (-50 -20) .. (250 130) and half the width 0.05: 300.05 x 150.05, margin 15.0025,
  // the legend three rows of 1.6 x 7.50125.
  size_t box = d.svg.find("viewBox=\"") + 9;
  EXPECT_EQ(d.svg.substr(box, d.svg.find('"', box) - box).substr(0, 40),
            "-65.0275 -145.0275 330.055 231.0635     ");
  EXPECT_NE(d.svg.find(".hairline{stroke-width:0.3001 "), std::string::npos);
  EXPECT_NE(d.svg.find("<style type=\"text/css\">\n.w0{stroke-width:0.3001}\n</style>\n</g>\n"
                       "<g id=\"legend\""),
            std::string::npos);
  EXPECT_EQ(d.summary.width, 300.05);
  EXPECT_EQ(d.summary.layers, 2u);
  // The first group of layer 102 came before its name; the legend has the name.
  EXPECT_NE(d.svg.find("<g class=\"layer-102 w0\" id=\"layer-102\" color=\"#ffffff\" "
                       "stroke-width=\"0.05\">\n<title>102</title>"),
            std::string::npos);
  EXPECT_NE(d.svg.find(">102 PEN2</text>"), std::string::npos);
}

TEST(OnePass, PictureThatCannotBeWrittenOverIsTheSameFromTwoPasses) {
  for (const std::string& script :
       {largeScript(), std::string("GRID MM;\nCHANGE STYLE SHORTDASH;\nWIRE (1 1) (5 3);\n"),
        std::string("")}) {
    Drawn once, twice;
    draw(once, script, false);
    draw(twice, script, true);
    EXPECT_TRUE(twice.files.overwrites.empty());
    EXPECT_EQ(twice.files.opened, (std::vector<std::string>{"T.SCR", "T.SCR"}));
    EXPECT_EQ(once.files.opened, (std::vector<std::string>{"T.SCR"}));
    EXPECT_EQ(once.svg, twice.svg);
    EXPECT_EQ(once.summary.shapes, twice.summary.shapes);
  }
}

// Writing fails in the thread that writes the picture: the reading stops, the failure is the
// preview's, nothing is put in place.
TEST(OnePass, PictureThatFailsWhileStreamingIsReportedAndNotPutInPlace) {
  for (bool large : {true, false}) {
    MemoryFileSystem files;
    files.files["T.SCR"] = large ? largeScript() : "GRID MM;\nWIRE (0 0) (1 1);\n";
    files.writeErrors["T.SVG"] = kDiskFull;
    try {
      writePreview(files, "T.SCR", "T.SVG");
      ADD_FAILURE() << "no failure";
    } catch (const PentraceError& error) {
      EXPECT_EQ(error.code, kDiskFull);
    }
    EXPECT_EQ(files.files.count("T.SVG"), 0u);
    EXPECT_TRUE(files.putInPlace.empty());
  }
}

}  // namespace
}  // namespace pentrace::testing
