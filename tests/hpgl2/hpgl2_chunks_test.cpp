// The HP-GL/2 mode in chunks: the places a chunk is cut at (after a pen-up move to one plain
// pair, the same place whichever chunk looks for it), and a plot converted in chunks writes
// and reports what the conversion in order does, chunks taken where the plot allows and sent
// back where a guess of the state was wrong.
#include "hpgl2/hpgl2_chunks.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "base/posix_process.h"
#include "hpgl2/hpgl2_interpreter.h"
#include "support/corpus_files.h"
#include "support/fakes.h"
#include "support/host_files.h"

namespace pentrace::testing {
namespace {

namespace fs = std::filesystem;

constexpr uint64_t kNone = std::string_view::npos;

struct PlaceCase {
  const char* name;
  std::string text;
  uint64_t base;   // where the round of chunks began
  uint64_t place;  // kNone: none
  double x, y;     // the move's pair
  bool absolute;   // PA before it
};

TEST(Hpgl2ChunkPlaces, OnlyAfterAPenUpMoveToOnePlainPair) {
  const PlaceCase cases[] = {
      {"PU and its pair", "PD1,2,3,4;PU86,7932;PD5,6;", 0, 20, 86, 7932, false},
      {"PU; PA and its pair", "PU;PA 6020,4550;PD;", 0, 16, 6020, 4550, true},
      {"PU;PA without a blank", "PU;PA6020,-4550;PD;", 0, 16, 6020, -4550, true},
      {"negative numbers", "PU-86,-7;", 0, 9, -86, -7, false},
      {"minus zero is zero", "PU-0,0;", 0, 7, 0, 0, false},
      {"the first of two", "PU1,1;PU2,2;", 0, 6, 1, 1, false},
      {"a pen-down move", "PD86,7932;", 0, kNone, 0, 0, false},
      {"PA without PU before it", "SP1;PA 6020,4550;", 0, kNone, 0, 0, false},
      {"two pairs", "PU1,2,3,4;", 0, kNone, 0, 0, false},
      {"one number", "PU12;", 0, kNone, 0, 0, false},
      {"a decimal", "PU1.5,2;", 0, kNone, 0, 0, false},
      {"ten digits", "PU1234567890,2;", 0, kNone, 0, 0, false},
      {"a blank between the numbers", "PU1, 2;", 0, kNone, 0, 0, false},
      {"a move that starts before the round", "PU1,2;", 1, kNone, 0, 0, false},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    Hpgl2Cut cut;
    const uint64_t place = hpgl2PlaceToCut({c.text, 0, c.base}, c.base, c.text.size() + 1, cut);
    EXPECT_EQ(place, c.place);
    if (place == kNone) continue;
    EXPECT_EQ(cut.pair.x, c.x);
    EXPECT_EQ(cut.pair.y, c.y);
    EXPECT_EQ(std::signbit(cut.pair.x), std::signbit(c.x));
    EXPECT_EQ(cut.setsAbsolute, c.absolute);
  }
}

// The chunk that ends at a place reads from a chunk size further back than the one that
// starts there: both must find it, with the same pair, or no chunk would ever be taken.
TEST(Hpgl2ChunkPlaces, NeighboursFindTheSamePlace) {
  const fs::path corpus = sampleCorpus();
  if (corpus.empty()) GTEST_SKIP() << "no sample plots beside the repository";
  for (const char* name : {"inkscape-tess.hpgl", "kicad-stickhub-fcu.plt"}) {
    const std::string plot = readFile(corpus / name);
    for (uint64_t size : {61u, 997u, 24'576u}) {
      for (uint64_t at = size; at + 2 * size < plot.size(); at += 3 * size + 11) {
        SCOPED_TRACE(std::string(name) + " at " + std::to_string(at) + ", chunks of " +
                     std::to_string(size));
        const uint64_t back = Hpgl2Chunks::kLookBack;
        const uint64_t ownFrom = at > back ? at - back : 0;
        const uint64_t earlierFrom = at > size + back ? at - size - back : 0;
        const auto bytesFrom = [&](uint64_t from) {
          return PlotBytes{std::string_view(plot).substr(from, at + size + 1 - from), from, 0};
        };
        Hpgl2Cut own, earlier;
        const uint64_t place = hpgl2PlaceToCut(bytesFrom(ownFrom), at, at + size, own);
        EXPECT_EQ(hpgl2PlaceToCut(bytesFrom(earlierFrom), at, at + size, earlier), place);
        EXPECT_EQ(own.pair.x, earlier.pair.x);
        EXPECT_EQ(own.pair.y, earlier.pair.y);
        if (size == 24'576u) {
          EXPECT_NE(place, kNone) << "places in every chunk";
        }
      }
    }
  }
}

// The script text of the mode's pass over a plot, in chunks of chunkSize or in order (0).
struct PassOutcome {
  std::string script;
  std::string console;
  std::string report;
  ChunkStats stats;
};

class TextFile : public OutputFile {
 public:
  explicit TextFile(std::string& text) : text_(text) {}
  void write(const char* data, size_t size) override { text_.append(data, size); }
  void close() override {}

 private:
  std::string& text_;
};

PassOutcome convert(const std::string& plot, size_t chunkSize) {
  PassOutcome out;
  FakeConsoleDevice device;
  Console console(device);
  PlotSource source;
  source.open(std::make_unique<TextInput>(plot));
  source.takeCtrlZAsData();
  PlotState extents;
  EagleScript script;
  script.drawingMode = true;
  script.xFactor = script.yFactor = 0.025f;
  script.writer.open(std::make_unique<TextFile>(out.script));
  ConversionPlan plan;
  plan.mode = ConversionMode::Hpgl2;
  plan.chunkSize = chunkSize;
  plan.keepChunking = true;
  Hpgl2Report report;
  interpretHpgl2Plot({source, extents, script, console}, plan, report, &out.stats);
  script.writer.close();
  showHpgl2Report(console, report);
  out.console = device.transcript;
  out.report = std::to_string(extents.minX) + " " + std::to_string(extents.maxX) + " " +
               std::to_string(extents.minY) + " " + std::to_string(extents.maxY) + " " +
               std::to_string(script.tally.wires) + " " + std::to_string(script.tally.polygons);
  return out;
}

std::string lines(int count, int seed) {
  std::string plot;
  for (int i = 0; i < count; ++i) {
    const int x = (i * 37 + seed) % 9000;
    plot += "PU" + std::to_string(x) + "," + std::to_string(i % 7000) + ";PD" +
            std::to_string(x + 40) + "," + std::to_string(i % 7000 + 30) + "," +
            std::to_string(x + 90) + "," + std::to_string(i % 7000) + ";";
  }
  return plot;
}

// Pen-up moves each followed by a label ended by terminator.
std::string labels(int count, char terminator) {
  std::string plot;
  for (int i = 0; i < count; ++i) {
    plot += "PU" + std::to_string(i * 30) + "," + std::to_string(i * 20) + ";LBA" +
            std::to_string(i) + terminator + "\x03;";
  }
  return plot;
}

// A filled polygon of many corners between lines: in chunks of 4 KB, one that is longer than
// its square (and reaches no further than the mode looks for an end).
std::string longPolygons(int count) {
  std::string plot;
  for (int i = 0; i < count; ++i) {
    plot += lines(60, i) + "PU;PA 100,100;PD;PM0;";
    for (int corner = 0; corner < 700; ++corner) {
      const int x = 100 + corner / 2 * 3;  // a comb: teeth up and down along a line
      plot += "PA" + std::to_string(x) + "," + (corner % 4 < 2 ? "100;" : "400;");
    }
    plot += "PA100,400;PA100,100;PM2;FP;EP;";
  }
  return plot;
}

struct ChunkCase {
  const char* name;
  std::string plot;
  bool someRedone;        // a chunk went back to be converted in order
  bool someLong = false;  // chunks of 4 KB went to the long lanes
};

TEST(Hpgl2Chunks, SameAsInOrder) {
  const std::string body = lines(3000, 1);
  const std::string half = lines(1500, 2);
  const ChunkCase cases[] = {
      {"pen-up moves and lines", "IN;SP1;" + body, false},
      {"a pen change midway", "IN;SP1;" + half + "SP2;" + half, true},
      {"scaled midway", "IN;SP1;" + half + "SC0,100,0,100;" + half, true},
      {"a window midway", "IN;SP1;" + half + "IW0,0,5000,5000;" + half, true},
      {"a label holding moves", "IN;SP1;" + half + "LB" + lines(40, 3) + "\x03" + half, true},
      {"polygons and fills",
       "IN;SP1;" + half + "PU;PA 100,100;PD;PM0;PA 900,100;PA 900,900;PM2;FP;EP;" + half +
           "FT3,50,45;RA 2000,2000;" + half,
       true},
      {"a polygon across chunks", "IN;SP1;PA;PM0;" + half + "PM2;FP;" + half, false},
      {"relative moves", "IN;SP1;PR;" + half + "PA;" + half, true},
      {"a label terminator midway", "IN;SP1;" + half + "DT*;" + labels(300, '*'), true},
      {"pen widths midway", "IN;SP1;" + half + "PW0.7;" + half, true},
      {"labels turned midway", "IN;SP1;" + labels(200, '\x03') + "DI0,1;" + labels(200, '\x03'),
       true},
      {"long polygons between lines", "IN;SP1;" + longPolygons(12), false, true},
  };
  for (const ChunkCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PassOutcome inOrder = convert(c.plot, 0);
    for (size_t size : {size_t{61}, size_t{997}, size_t{4096}}) {
      SCOPED_TRACE("chunks of " + std::to_string(size));
      const PassOutcome chunked = convert(c.plot, size);
      EXPECT_TRUE(chunked.script == inOrder.script) << "the scripts differ";
      EXPECT_EQ(chunked.console, inOrder.console);
      EXPECT_EQ(chunked.report, inOrder.report);
      if (usableCores() < 2) continue;  // no chunks on one core
      EXPECT_GT(chunked.stats.taken, 0u);
      if (size == 997 && c.someRedone) {
        EXPECT_GT(chunked.stats.redone, 0u);
      }
      if (size == 4096 && c.someLong) {
        EXPECT_GT(chunked.stats.longTaken, 0u);
      }
    }
  }
}

// Runs what it is given with the calling thread (and the threads it starts) on two of its
// cores: the engine then has one worker besides the reading thread. False where there are
// not two.
bool onTwoCores(const std::function<void()>& run) {
  cpu_set_t own;
  if (sched_getaffinity(0, sizeof own, &own) != 0 || CPU_COUNT(&own) < 2) return false;
  cpu_set_t two;
  CPU_ZERO(&two);
  for (int cpu = 0, found = 0; cpu < CPU_SETSIZE && found < 2; ++cpu) {
    if (CPU_ISSET(cpu, &own)) {
      CPU_SET(cpu, &two);
      ++found;
    }
  }
  if (sched_setaffinity(0, sizeof two, &two) != 0) return false;
  run();
  sched_setaffinity(0, sizeof own, &own);
  return true;
}

// With one worker, that worker is the one long lane; the reading thread, waiting for it,
// converts long chunks as well, or a plot of long figures is converted by one core of two.
TEST(Hpgl2Chunks, OneWorkerAndTheReadingThreadBothConvertLongChunks) {
  const std::string plot = "IN;SP1;" + longPolygons(40);
  const PassOutcome inOrder = convert(plot, 0);
  // Which thread takes a chunk depends on timing; the reading thread takes none of the long
  // ones only if it never converts them.
  ChunkStats longest;
  for (int round = 0; round < 5 && longest.longByReader == 0; ++round) {
    PassOutcome chunked;
    if (!onTwoCores([&] { chunked = convert(plot, 4096); })) GTEST_SKIP() << "fewer than two cores";
    ASSERT_TRUE(chunked.script == inOrder.script) << "the scripts differ";
    EXPECT_GT(chunked.stats.longTaken, 0u);
    if (chunked.stats.longByReader > longest.longByReader) longest = chunked.stats;
  }
  EXPECT_GT(longest.longByReader, 0u);
}

}  // namespace
}  // namespace pentrace::testing
