// The HP-GL/2 drawing mode against hp2xx: every corpus file that hp2xx renders soundly, and the
// plots of tests/fixtures/hpgl2/ (one a feature), converted with `HPGL2 1` to their end, their
// lines drawn completely (recall) and nothing much else (precision), their labels in place.
// PENTRACE_PROGRAM names another build of pentrace to judge.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "drawing/comparison.h"
#include "drawing/expectations.h"
#include "drawing/report.h"
#include "support/corpus_files.h"

namespace pentrace::drawing {
namespace {

namespace fs = std::filesystem;

}  // namespace

void PrintTo(const Expectation& expectation, std::ostream* out) { *out << expectation.file; }

namespace {

std::string programUnderTest() {
  const char* given = std::getenv("PENTRACE_PROGRAM");
  return given != nullptr ? std::string(given) : std::string(PENTRACE_BINARY);
}

bool hp2xxInstalled() { return std::system("command -v hp2xx >/dev/null 2>&1") == 0; }

std::optional<fs::path> corpusDirectory() {
  const fs::path corpus = pentrace::testing::sampleCorpus();
  if (corpus.empty()) return std::nullopt;
  return corpus;
}

// Tests run in processes side by side: each writes its plots under a name of its own.
fs::path writeProbe(const std::string& name, const std::string& plot) {
  fs::path path = fs::temp_directory_path() / (std::to_string(getpid()) + "-" + name);
  FILE* out = std::fopen(path.c_str(), "wb");
  std::fwrite(plot.data(), 1, plot.size(), out);
  std::fclose(out);
  return path;
}

#define SKIP_WITHOUT_HP2XX() \
  if (!hp2xxInstalled()) GTEST_SKIP() << "hp2xx is not installed"

void expectDrawnLikeHp2xx(const Comparison& row, const Expectation& expected) {
  std::string table = reportTable({row});
  EXPECT_TRUE(row.referenceSound) << table;
  EXPECT_EQ(row.status, 0) << table;
  EXPECT_GE(row.recall.share(), expected.recall) << table;
  EXPECT_GE(row.precision.share(), expected.precision) << table;
  // The script stays loadable: every coordinate fits its field, every command is EAGLE's.
  EXPECT_EQ(row.overflowMarks, 0u) << table;
  EXPECT_TRUE(row.unknownCommands.empty()) << table;
  if (row.labels > 0) {
    EXPECT_GE(double(row.labelsPlaced) / double(row.labels), expected.labelsPlaced) << table;
    EXPECT_LE(
        double(row.labelsTurned + row.labelsSized + row.labelsMistexted + row.labelsLengthened) /
            double(row.labels),
        1 - expected.labelsPlaced)
        << table;
  }
}

// The comparison's own ground: without the mode, a plain plot comes out in millimetres at the
// place hp2xx draws it, and what the default mode loses shows as missing recall.
TEST(DrawingComparisonTest, DefaultModeDrawsAPlainPlotAtHp2xxsPlace) {
  SKIP_WITHOUT_HP2XX();
  fs::path plot = writeProbe("pentrace-plain.plt",
                             "IN;SP1;PU1000,1000;PD2000,1000,2000,3000;PU-400,-800;PD-400,200;");
  Comparison row = compareFile(plot, {PENTRACE_BINARY, false});
  fs::remove(plot);
  EXPECT_EQ(row.status, 0);
  EXPECT_EQ(row.referenceSegments, 3u);
  EXPECT_DOUBLE_EQ(row.recall.share(), 1.0) << reportTable({row});
  EXPECT_DOUBLE_EQ(row.precision.share(), 1.0) << reportTable({row});
}

TEST(DrawingComparisonTest, DefaultModeLosesTheLinesAfterAnEdgedRectangle) {
  SKIP_WITHOUT_HP2XX();
  fs::path plot = writeProbe(
      "pentrace-edged.plt", "IN;SP1;PU0,0;PD4000,0;PU;PA0,400;EA4000,800;PU;PA0,1200;PD4000,1200;");
  Comparison row = compareFile(plot, {PENTRACE_BINARY, false});
  fs::remove(plot);
  EXPECT_EQ(row.status, 1);
  // Of 100 mm, a 100 by 10 mm rectangle and 100 mm, only the first line is drawn.
  EXPECT_NEAR(row.recall.share(), 100.0 / 420.0, 0.005) << reportTable({row});
  EXPECT_DOUBLE_EQ(row.precision.share(), 1.0) << reportTable({row});
}

TEST(DrawingComparisonTest, LabelsAreComparedByPlaceNotAsLines) {
  SKIP_WITHOUT_HP2XX();
  fs::path plot =
      writeProbe("pentrace-label.plt", "IN;SP1;PU0,0;PD4000,0,4000,2000;PU400,400;LBHELLO\x03;");
  Comparison row = compareFile(plot, {PENTRACE_BINARY, false});
  fs::remove(plot);
  EXPECT_EQ(row.referenceSegments, 2u) << reportTable({row});
  EXPECT_EQ(row.labels, 1u);
  EXPECT_EQ(row.texts, 1u);
  EXPECT_EQ(row.note, "");
  EXPECT_EQ(row.labelsPlaced, 1u);
}

// The comparison sees what the mode could get wrong in curves, ticks, pen 0 and label boxes:
// each plot is converted as it stands while hp2xx renders the plot as it should have been.
struct KnownWrong {
  const char* name;
  const char* converted;
  const char* rendered;
};

TEST(DrawingComparisonTest, SeesCurvesTicksAndPenZeroDrawnWrong) {
  SKIP_WITHOUT_HP2XX();
  const KnownWrong cases[] = {
      {"bezier-as-control-polygon", "IN;SP1;PU2000,2000;PD2000,6000,6000,6000,6000,2000;",
       "IN;SP1;PU2000,2000;PD;BZ2000,6000,6000,6000,6000,2000;"},
      {"tick-of-the-default-length", "IN;SP1;PU4000,4000;XT;YT;", "IN;SP1;PU4000,4000;TL4;XT;YT;"},
      {"pen-zero-put-away", "IN;SP0;PU2000,2000;PD6000,2000,6000,6000;",
       "IN;PC0,0,0,255;SP0;PU2000,2000;PD6000,2000,6000,6000;"},
  };
  for (const KnownWrong& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path plot = writeProbe(std::string("pentrace-") + c.name + ".plt", c.converted);
    Comparison row = compareFile(plot, {programUnderTest(), true}, std::string(c.rendered));
    fs::remove(plot);
    EXPECT_LT(row.recall.share(), 0.9) << reportTable({row});
  }
}

// A text as high as the cells but longer than the plotter's line: hp2xx strokes the label in
// cells half as wide as the converted plot's.
TEST(DrawingComparisonTest, SeesATextLongerThanItsLine) {
  SKIP_WITHOUT_HP2XX();
  fs::path plot =
      writeProbe("pentrace-long-label.plt", "IN;SP1;PU2000,2000;SI1.2,2.26;LBNARROW\x03");
  Comparison row = compareFile(plot, {programUnderTest(), true},
                               std::string("IN;SP1;PU2000,2000;SI0.59,2.26;LBNARROW\x03"));
  fs::remove(plot);
  EXPECT_EQ(row.labelsPlaced, 1u) << reportTable({row});
  EXPECT_EQ(row.labelsLengthened, 1u) << reportTable({row});
}

// A stand-in for the program that writes a given script, to judge a known drawing.
fs::path scriptWriter(const std::string& name, const std::string& script) {
  fs::path saved = writeProbe(name + ".SCR", script);
  fs::path program = writeProbe(name + ".sh", "#!/bin/sh\ncp '" + saved.string() + "' PLOT.SCR\n");
  fs::permissions(program, fs::perms::owner_all);
  return program;
}

// Filled areas are judged by the ink inside them: a hole filled in, or a hatch drawn solid, as
// every filled area was written before the fill was computed, falls far below the bar.
TEST(DrawingComparisonTest, FilledAreasAreJudgedByTheInkInsideThem) {
  SKIP_WITHOUT_HP2XX();
  struct Case {
    const char* what;
    std::string plot;
    std::string script;  // the script of a known-wrong drawing
  };
  const Case cases[] = {
      {"a square with a hole, the hole written as a polygon of its own",
       "IN;SP1;PA0,0;PM0;PD4000,0,4000,4000,0,4000,0,0;PM1;PU500,500;"
       "PD3500,500,3500,3500,500,3500,500,500;PM2;FP;PU;",
       "POLYGON (0 0) (100 0) (100 100) (0 100) (0 0);\n"
       "POLYGON (12.5 12.5) (87.5 12.5) (87.5 87.5) (12.5 87.5) (12.5 12.5);\n"},
      {"a hatched square drawn solid", "IN;SP1;FT3,200,0;PA100,100;RA4100,4100;",
       "RECT (2.5 2.5) (102.5 102.5);\n"},
      {"a star filled even-odd drawn as two whole triangles",
       "IN;SP1;PA2000,4400;PM0;PD614,2000,3386,2000,2000,4400;PM1;PU2000,800;"
       "PD3386,3200,614,3200,2000,800;PM2;FP;PU;",
       "POLYGON (50 110) (15.35 50) (84.65 50) (50 110);\n"
       "POLYGON (50 20) (84.65 80) (15.35 80) (50 20);\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path plot = writeProbe("pentrace-known-wrong.plt", c.plot);
    fs::path program = scriptWriter("pentrace-known-wrong", c.script);
    Comparison wrong = compareFile(plot, {program.string(), true});
    Comparison right = compareFile(plot, {programUnderTest(), true});
    fs::remove(plot);
    fs::remove(program);
    fs::remove(fs::path(program).replace_extension(".SCR"));
    EXPECT_LT(wrong.precision.share(), 0.8) << reportTable({wrong});
    EXPECT_GE(wrong.recall.share(), 0.98) << reportTable({wrong});
    EXPECT_GE(right.precision.share(), 0.98) << reportTable({right});
    EXPECT_GE(right.recall.share(), 0.98) << reportTable({right});
  }
}

class CorpusFileInHpgl2Mode : public ::testing::TestWithParam<Expectation> {};

TEST_P(CorpusFileInHpgl2Mode, IsDrawnLikeHp2xxDrawsIt) {
  SKIP_WITHOUT_HP2XX();
  auto corpus = corpusDirectory();
  if (!corpus) GTEST_SKIP() << "no corpus beside the repository (set PENTRACE_CORPUS)";
  const Expectation& expected = GetParam();
  fs::path plot = *corpus / expected.file;
  expectDrawnLikeHp2xx(compareFile(plot, {programUnderTest(), true}, referenceText(expected, plot)),
                       expected);
}

std::vector<Expectation> soundCorpusFiles() {
  std::vector<Expectation> sound;
  for (const Expectation& e : corpusExpectations()) {
    if (e.referenceSound) sound.push_back(e);
  }
  return sound;
}

std::string testName(const ::testing::TestParamInfo<Expectation>& info) {
  std::string name;
  for (char c : info.param.file) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusFileInHpgl2Mode, ::testing::ValuesIn(soundCorpusFiles()),
                         testName);

class FeaturePlotInHpgl2Mode : public ::testing::TestWithParam<Expectation> {};

TEST_P(FeaturePlotInHpgl2Mode, IsDrawnLikeHp2xxDrawsIt) {
  SKIP_WITHOUT_HP2XX();
  const Expectation& expected = GetParam();
  fs::path dir = fs::path(PENTRACE_SOURCE_DIR) / "tests" / "fixtures" / "hpgl2";
  ASSERT_TRUE(fs::is_regular_file(dir / expected.file));
  fs::path plot = dir / expected.file;
  expectDrawnLikeHp2xx(compareFile(plot, {programUnderTest(), true}, referenceText(expected, plot)),
                       expected);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FeaturePlotInHpgl2Mode,
                         ::testing::ValuesIn(featureExpectations()), testName);

// Each feature plot is one that hp2xx draws, so that it can judge the mode.
TEST(FeaturePlotTest, Hp2xxRendersEveryFeaturePlot) {
  SKIP_WITHOUT_HP2XX();
  fs::path dir = fs::path(PENTRACE_SOURCE_DIR) / "tests" / "fixtures" / "hpgl2";
  std::size_t listed = 0;
  for (const Expectation& e : featureExpectations()) {
    SCOPED_TRACE(std::string(e.file));
    fs::path plot = dir / e.file;
    Comparison row = compareFile(plot, {PENTRACE_BINARY, false}, referenceText(e, plot));
    EXPECT_TRUE(row.referenceSound) << row.note;
    EXPECT_EQ(row.note.find("labels counted as lines"), std::string::npos) << row.note;
    EXPECT_GT(row.referenceSegments + row.labels, 0u);
    ++listed;
  }
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(dir)) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, listed) << "every plot in " << dir << " has its row";
}

}  // namespace
}  // namespace pentrace::drawing
