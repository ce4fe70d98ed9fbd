// A plot converted in chunks on several cores writes, shows and leaves what the conversion in
// order does; chunks are taken where a board plot's lines allow, and whatever a chunk must
// not take for granted sends it back to be converted in order.
#include "classic/chunked_conversion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/errors.h"
#include "base/posix_process.h"
#include "bench/plot_generator.h"
#include "classic/conversion_state.h"
#include "classic/plot_loop.h"
#include "support/corpus_files.h"
#include "support/plot_harness.h"
#include "support/state_fields.h"

namespace pentrace::testing {
namespace {

std::string boardLines(uint64_t seed, size_t size) {
  return bench::generatedPlot(size, seed, false);
}

// Everything a conversion leaves that the rest of the run sees: the whole state, field by
// field, and how it stopped.
std::string leftState(PlotHarness& h) {
  return describe(stateOf(h.interpreter())) + "|" + std::to_string(h.stopCode) + " " +
         std::to_string(h.ended) + " " + std::to_string(h.status);
}

// "" where the texts are the same, else the first place where they differ, with a little of
// each around it: scripts of megabytes are compared.
std::string difference(const std::string& a, const std::string& b) {
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  if (at == a.size() && at == b.size()) return "";
  const size_t from = at > 40 ? at - 40 : 0;
  return "first difference at byte " + std::to_string(at) + " of " + std::to_string(a.size()) +
         " and " + std::to_string(b.size()) + ":\n  [" + a.substr(from, 80) + "]\n  [" +
         b.substr(from, 80) + "]";
}

struct ChunkCase {
  const char* name;
  std::string plot;
  size_t chunkSize;
  bool someTaken;          // at least one chunk went into the script whole
  bool someRedone;         // one went back to be converted in order
  float eagleVersion = 0;  // the EAGLE the texts are for
  std::vector<std::pair<int, int16_t>> penLayers = {};  // pens on layers of their own
};

// Converts the case in order and in chunks of its size, and of a board line's length (mostly a
// chunk for each line): both must write, show and leave what the conversion in order does.
void expectSameAsInOrder(const ChunkCase& c, const std::string& typed = "") {
  PlotHarness inOrder(0.025f, typed);
  for (auto [pen, layer] : c.penLayers) inOrder.script.penLayers[static_cast<size_t>(pen)] = layer;
  inOrder.script.eagleVersion = c.eagleVersion;
  const std::string expected = inOrder.convert(c.plot);
  for (size_t size : {c.chunkSize, size_t{90}}) {
    SCOPED_TRACE("chunks of " + std::to_string(size));
    PlotHarness chunked(0.025f, typed);
    chunked.script.penLayers = inOrder.script.penLayers;
    chunked.script.eagleVersion = c.eagleVersion;
    chunked.plan.chunkSize = size;
    chunked.plan.keepChunking = true;
    ChunkStats stats;
    chunked.chunkStats = &stats;
    EXPECT_EQ(difference(chunked.convert(c.plot), expected), "");
    EXPECT_EQ(chunked.consoleText(), inOrder.consoleText());
    EXPECT_EQ(leftState(chunked), leftState(inOrder));
    if (usableCores() < 2) continue;  // no chunks on one core
    EXPECT_EQ(stats.taken > 0, c.someTaken) << stats.taken << " taken";
    if (size == c.chunkSize) {
      EXPECT_EQ(stats.redone > 0, c.someRedone) << stats.redone << " redone";
    }
  }
}

const std::string kBoard = boardLines(1, 60'000);
std::string repeated(std::string_view text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

// A plot of board lines with text spliced in at the middle, after a line end.
std::string withMiddle(std::string_view middle) {
  std::string plot = kBoard;
  const size_t at = plot.find('\n', plot.size() / 2) + 1;
  return plot.insert(at, middle);
}

TEST(ChunkedConversion, SameAsInOrder) {
  const ChunkCase cases[] = {
      {"board lines", kBoard, 500, true, false},
      {"chunks of the size used for large plots", boardLines(2, 300'000), kPlotChunkSize, true,
       false},
      // A chunk that finds no line to end before within twice its size ends anywhere, and
      // the next starts from a state only guessed.
      {"chunks ending anywhere", kBoard, 2, true, true},
      {"a chunk's text longer than a block of the script", boardLines(4, 1'000'000), 500'000, true,
       false},
      {"the extremes in the middle", withMiddle("PU1,1;PD-50,-60,17000,17500;\n"), 500, true,
       false},
      // Numbers too wide for their fields are counted in the chunks as in order.
      {"points beyond the fields", withMiddle("PU1,1;PD900000,5,-900000,7;\n"), 500, true, false},
      // Lines of ticks write about eighteen bytes for each they take: a chunk of them would
      // hold a text of more than 64 KB.
      {"ticks drawing much from few bytes",
       withMiddle(repeated("PU1,1;PD2,2;" + repeated("XT;YT;", 40) + "PD3,3;\n", 100)), 5000, true,
       true},
      {"scaling sets the extents", withMiddle("SC-500,100,-700,100;"), 500, true, true},
      // The layers drawn on are merged as the extents are: a pen change sends nothing back.
      {"a pen change is shown on the console", withMiddle("SP2;"), 500, true, false},
      {"a relative stretch inside a chunk", withMiddle("PR;PU10,10;PD5,5,-3,2;PA;\n"), 500, true,
       false},
      {"relative moves to the end", withMiddle("PR;"), 500, true, true},
      {"a label and its terminator", withMiddle("DT*;PU5,5;LBTEXT*;\n"), 500, true, true},
      // The chunks write texts for the EAGLE the script is for, as the conversion in order.
      {"labels for EAGLE 6", repeated("PU5,5;LBR/!W\\x\x03;\n" + kBoard.substr(0, 3000), 20), 500,
       true, true, 9},
      {"a rejected byte", withMiddle("\x7f"), 500, true, true},
      {"minus zero at a line's end", withMiddle("PU1,1;PD-0,5,7,-0;\n"), 500, true, false},
      {"an odd count of numbers", withMiddle("PU1,1;PD1,2,3;\n"), 500, true, false},
      {"a pen-down line without its semicolon", withMiddle("PU1,1;PD2,2\n"), 500, true, false},
      {"a run-ending instruction", withMiddle("EA10,20;"), 500, true, true},
      // The chunk that holds it is converted in order, which ends there.
      {"a Ctrl-Z ends the data", withMiddle("\x1aPU1,1;PD2,2;\n"), 500, true, true},
      {"data ending inside a number", kBoard + "PU12", 500, true, true},
  };
  for (const ChunkCase& c : cases) {
    SCOPED_TRACE(c.name);
    expectSameAsInOrder(c);
  }
}

// Pen changes and shown values all through the plot: their chunks are taken, and what they
// show reaches the console in order. Both pens come first, so that no chunk guesses the
// layers drawn on wrong (pen 1 would draw on layer 0, which the tally counts as none).
TEST(ChunkedConversion, WhatChunksShowIsShownInOrder) {
  std::string plot = "SP3;SP2;\n";
  std::string lines = boardLines(5, 200'000);
  lines.erase(0, lines.find('\n') + 1);  // its "IN;SP1;"
  const char* between[] = {"SP3;PU0,0;PD1,1;\n", "CA5;AS10;SP2;PU0,0;PD1,1;\n"};
  size_t from = 0;
  for (int i = 0; from < lines.size(); ++i) {
    const size_t at = lines.find("\nPU", from + 3000);
    const size_t to = at == std::string::npos ? lines.size() : at + 1;
    plot.append(lines, from, to - from);
    plot += between[i % 2];
    from = to;
  }
  // The layers a chunk draws on are merged when it is taken: none goes back for them.
  expectSameAsInOrder({"pen changes throughout", plot, 2000, true, false});
  expectSameAsInOrder(
      {"pen changes onto layers of their own", plot, 2000, true, false, 0, {{2, 21}, {3, 120}}});
  if (usableCores() < 2) return;
  PlotHarness chunked(0.025f);
  chunked.plan.chunkSize = 2000;
  chunked.plan.keepChunking = true;
  ChunkStats stats;
  chunked.chunkStats = &stats;
  chunked.convert(plot);
  EXPECT_GT(stats.taken, 20 * stats.redone) << stats.taken << " taken, " << stats.redone;
}

// Inkscape writes its plots without line ends ("...;PU435,7033;PD434,7028,..."): they are cut
// right after a pen-down line's semicolon, and most chunks are taken.
TEST(ChunkedConversion, APlotWithoutLineEndsIsCutAfterSemicolons) {
  const std::filesystem::path sample = sampleCorpus() / "inkscape-tess.hpgl";
  if (!std::filesystem::is_regular_file(sample)) GTEST_SKIP() << "no sample corpus";
  std::ifstream in(sample, std::ios::binary);
  const std::string once((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(once.find('\n'), std::string::npos);
  expectSameAsInOrder({"Inkscape's plot", once, 24 * 1024, true, false});
  if (usableCores() < 2) return;
  PlotHarness chunked(0.025f);
  chunked.plan.chunkSize = 24 * 1024;
  chunked.plan.keepChunking = true;
  ChunkStats stats;
  chunked.chunkStats = &stats;
  chunked.convert(once);
  EXPECT_GT(stats.taken, 10 * stats.redone) << stats.taken << " taken, " << stats.redone;
}

// A comma waits for ENTER: the answer is read once, in order.
TEST(ChunkedConversion, AQuestionIsAskedInOrder) {
  expectSameAsInOrder({"comma", withMiddle(","), 500, true, true}, "typed\n");
}

// The plot file fails to read in the middle, once, and then seems to end: the script holds
// what it holds in order, and the same failure stops the run.
class FailingInput : public InputFile {
 public:
  FailingInput(std::string data, size_t failAt) : data_(std::move(data)), failAt_(failAt) {}
  size_t read(char* buffer, size_t size) override {
    if (pos_ >= failAt_ && !failed_) {
      failed_ = true;
      throw PentraceError{kDeviceIoError};
    }
    if (failed_) return 0;
    const size_t count = data_.copy(buffer, std::min(size, failAt_ - pos_), pos_);
    pos_ += count;
    return count;
  }
  bool isCharacterDevice() const override { return false; }
  // A bad place of the file: reads reach it, and fail there every time.
  bool readAt(uint64_t offset, char* buffer, size_t size, size_t& got) override {
    if (offset >= failAt_) throw PentraceError{kDeviceIoError};
    got = data_.copy(buffer, std::min<uint64_t>(size, failAt_ - offset), offset);
    return true;
  }

 private:
  std::string data_;
  size_t failAt_;
  size_t pos_ = 0;
  bool failed_ = false;
};

std::string convertFailing(PlotHarness& h, const std::string& plot, size_t failAt) {
  h.reader.source.open(std::make_unique<FailingInput>(plot, failAt));
  h.script.writer.open(h.files.createFile("BOARD.SCR"));
  try {
    Interpreter in = h.interpreter();
    interpretPlotFile(in, h.plan, h.chunkStats);
  } catch (const PentraceError& error) {
    h.stopCode = error.code;
  }
  h.script.writer.close();
  return h.files.files["BOARD.SCR"];
}

TEST(ChunkedConversion, AFailedReadShowsWhereItDoesInOrder) {
  // The plot file is read in buffers of 256 KB.
  const std::string plot = boardLines(3, 600'000);
  for (size_t failAt : {size_t{0}, size_t{70'000}, size_t{1} << 18, size_t{400'001}}) {
    SCOPED_TRACE("failing at " + std::to_string(failAt));
    PlotHarness inOrder;
    const std::string expected = convertFailing(inOrder, plot, failAt);
    PlotHarness chunked;
    chunked.plan.chunkSize = 700;
    chunked.plan.keepChunking = true;
    ChunkStats stats;
    chunked.chunkStats = &stats;
    EXPECT_EQ(difference(convertFailing(chunked, plot, failAt), expected), "");
    EXPECT_EQ(chunked.stopCode, kDeviceIoError);
    EXPECT_EQ(leftState(chunked), leftState(inOrder));
    if (failAt != 0 && usableCores() > 1) {
      EXPECT_GT(stats.taken, 0u);
    }
  }
}

}  // namespace
}  // namespace pentrace::testing
