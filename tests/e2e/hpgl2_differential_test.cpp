// The HP-GL/2 mode's ways of converting a plot must leave the same bytes, as the classic
// conversion's do (differential_test.cpp): with the fast paths (plain pairs straight from the
// buffer, the runs of them read, mapped and written in one step, point lines filled in place)
// and without, with the writer thread and without, asked for chunks or not. Inputs: random plots of
// the tokens where the mode's reader decides how to read a number, random drawings of long pen-down
// runs with such tokens among them (over several buffers of the plot) and of encoded polylines, the
// sample plots, and every saved fuzz input in this mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bench/plot_generator.h"
#include "fuzz/fuzz_case.h"
#include "support/corpus_files.h"
#include "support/differential.h"
#include "support/host_files.h"

namespace pentrace::testing {
namespace {

namespace fs = std::filesystem;

// Chunks from a byte (every chunk but those at a place to cut goes back) to 32 KB, each size
// with the fast paths and the writer thread and without.
const RunVariant kVariants[] = {
    {.generalPaths = true},
    {.backgroundWriting = true},
    {.backgroundWriting = true, .generalPaths = true},
    {.chunkSize = 1},
    {.backgroundWriting = true, .generalPaths = true, .chunkSize = 1},
    {.chunkSize = 61},
    {.generalPaths = true, .chunkSize = 61},
    {.backgroundWriting = true, .chunkSize = 997},
    {.generalPaths = true, .chunkSize = 997},
    {.backgroundWriting = true, .chunkSize = 4096},
    {.backgroundWriting = true, .generalPaths = true, .chunkSize = 4096},
    {.chunkSize = 32768},
    {.backgroundWriting = true, .generalPaths = true, .chunkSize = 32768},
};

constexpr std::string_view kHpgl2Record = "\r\nHPGL2 1\r\n";

void expectSameEverywhere(const FuzzInput& input, const std::string& name,
                          bool (*runs)(const RunVariant&) = nullptr) {
  expectSameInEveryVariant(input, name, kVariants, runs);
}

FuzzInput hpgl2Plot(std::string plot) {
  FuzzInput input = splitFuzzInput("#HPGL2\n");
  input.plot = std::move(plot);
  return input;
}

bool sanitizerBuild() { return std::getenv("PENTRACE_SANITIZER_BUILD") != nullptr; }

// A number as plots write them and as they go wrong: signs, leading zeros, decimals, up to
// 17 digits (15 and fewer are plain), a minus before zeros, a point alone.
void appendNumber(bench::Random& random, std::string& plot) {
  // clang-format off
  static constexpr std::string_view kOdd[] = {
      "-0", "-0.0", "-.0", "-00", "+0", "+5", "+-5", "-+5", "-", "+", ".", "-.", "5.", ".5",
      "1.2.3", "10-20", "007", "0.000", "123456789012345", "1234567890123456", "-99999999999",
      "0.123456789012345", "1.0000000000000001", "1e5", "9999999999999999999"};
  // clang-format on
  if (random.chance(6)) {
    plot += kOdd[random.between(0, std::size(kOdd) - 1)];
    return;
  }
  if (random.chance(12)) plot += '-';
  const int digits = random.chance(90) ? random.between(1, 5) : random.between(6, 16);
  for (int i = 0; i < digits; ++i) plot += static_cast<char>('0' + random.between(0, 9));
  if (random.chance(10)) {
    plot += '.';
    for (int i = random.between(0, 6); i > 0; --i)
      plot += static_cast<char>('0' + random.between(0, 9));
  }
}

// What may stand between two numbers: the plain separators and the others.
void appendSeparator(bench::Random& random, std::string& plot) {
  // clang-format off
  static constexpr std::string_view kOther[] = {
      " ", ", ", " ,", "\t", "\r\n", "\n", "", "\x01", "\x7f", "\xe4", "\"q\"", ";", "\x1b" "E",
      ";\x1b%-12345X@PJL x\n", "PA", "PD"};
  // clang-format on
  plot += random.chance(80) ? "," : kOther[random.between(0, std::size(kOther) - 1)];
}

// Plots of the mode's instructions with numbers of every kind, in any order.
std::string tokenSoup(uint64_t seed, size_t size) {
  bench::Random random(seed);
  // clang-format off
  static constexpr std::string_view kInstructions[] = {
      "PA", "PD", "PU", "PR", "PA", "PD", "PU", "PR", "pd", "PD;", "PU;", "SP2;", "SP0;",
      "CI50;", "AA100,100,90;", "AR50,0,45;", "PM0;", "PM1;", "PM2;", "FP;", "EP;", "RA100,100;",
      "LBR12\x03", "DT*;", "SC0,100,0,100;", "IP0,0,4000,4000;", "IW100,100,8000,8000;", "IW;",
      "RO90;", "IN;", "PE<=5;", "PE7<=abc;", "BZ10,10,20,20,30,0;", "PW0.3;", "ZZ1,2;", "CO\"x\";"};
  // clang-format on
  std::string plot = "IN;SP1;";
  while (plot.size() < size) {
    plot += kInstructions[random.between(0, std::size(kInstructions) - 1)];
    for (int n = random.between(0, 7); n > 0; --n) {
      appendNumber(random, plot);
      if (n > 1) appendSeparator(random, plot);
    }
    if (random.chance(70)) plot += ';';
    if (random.chance(20)) plot += "\r\n";
  }
  return plot;
}

// A number of an encoded polyline in base 64, the sign in its lowest bit.
void appendEncoded(std::string& plot, int value) {
  uint32_t n = 2 * static_cast<uint32_t>(value < 0 ? -value : value) + (value < 0 ? 1 : 0);
  for (; n >= 64; n /= 64) plot += static_cast<char>(63 + n % 64);
  plot += static_cast<char>(191 + n);
}

// An encoded polyline of relative steps, now and then pen up, an absolute point, fractional
// bits, a pen selection or a byte that is none of these.
void appendEncodedRun(bench::Random& random, std::string& plot, int drift = 0) {
  // clang-format off
  static constexpr std::string_view kFlags[] = {"<", "=", ">\xc2", ">\xbf", ":\xc2", " ", "\r\n"};
  // clang-format on
  plot += "PE";
  for (int points = random.between(1, 40); points > 0; --points) {
    if (random.chance(8)) plot += kFlags[random.between(0, std::size(kFlags) - 1)];
    appendEncoded(plot, random.between(-300, 300 + drift));
    appendEncoded(plot, random.between(-300, 300 + drift));
  }
  plot += random.chance(95) ? ";" : "";
}

// Drawings as programs write them, long pen-down runs of pairs in absolute and relative
// moves and of encoded polylines, now and then an odd token among the numbers.
std::string drawingSoup(uint64_t seed, size_t size) {
  bench::Random random(seed);
  std::string plot = "IN;SP1;";
  while (plot.size() < size) {
    if (random.chance(15)) appendEncodedRun(random, plot);
    const bool relative = random.chance(20);
    plot += relative ? "PU;PR" : "PU";
    bench::appendInt(plot, random.between(0, 16000));
    plot += ',';
    bench::appendInt(plot, random.between(0, 16000));
    plot += random.chance(50) ? ";PD" : ";PA;PD";
    for (int points = random.between(1, 40); points > 0; --points) {
      if (random.chance(2)) {
        appendNumber(random, plot);
      } else {
        bench::appendInt(plot, random.between(relative ? -200 : 0, relative ? 200 : 16000));
      }
      appendSeparator(random, plot);
      bench::appendInt(plot, random.between(relative ? -200 : 0, relative ? 200 : 16000));
      if (points > 1) plot += random.chance(90) ? "," : " ";
    }
    plot += random.chance(95) ? ";\n" : "\n";
  }
  return plot;
}

// Encoded polylines alone, drifting away from the origin: they alone give the extents.
std::string encodedSoup(uint64_t seed, size_t size) {
  bench::Random random(seed);
  std::string plot = "IN;SP1;PU0,0;";
  while (plot.size() < size) appendEncodedRun(random, plot, 20);
  return plot;
}

// Filled outlines as board plots give them, PM0, corners, PM2, FP and EP: small pads (some
// with corners in a line, some touching or crossing themselves) and long outlines of a few
// hundred corners, round or jagged, among them slivers whose corners cross once written.
std::string fillSoup(uint64_t seed, size_t size) {
  bench::Random random(seed);
  std::string plot = "IN;SP1;PT0.4;";
  while (plot.size() < size) {
    const int x = random.between(0, 12000);
    const int y = random.between(0, 12000);
    const bool longOutline = random.chance(10);
    const int corners = longOutline ? random.between(64, 600) : random.between(3, 24);
    const int kind = random.between(0, 3);
    plot += "PU;PA";
    bench::appendInt(plot, x);
    plot += ',';
    bench::appendInt(plot, y);
    plot += ";PD;PM 0;\n";
    for (int i = 0; i < corners; ++i) {
      const double a = 2 * 3.14159265358979323846 * i / corners;
      const int r = kind == 3 ? random.between(1, 400) : 200;
      int cx = x + static_cast<int>(r * std::cos(a));
      int cy = y + static_cast<int>(r * std::sin(a));
      if (kind == 1) {  // a square walked round with corners in a line, as pads are
        const int side = 4 * i / corners;
        const int t = (4 * i) % corners * 400 / corners - 200;
        cx = x + (side == 0 ? t : side == 1 ? 200 : side == 2 ? -t : -200);
        cy = y + (side == 0 ? -200 : side == 1 ? t : side == 2 ? 200 : -t);
      }
      if (kind == 2) cx = x + random.between(-200, 200);                      // crossing itself
      if (kind == 0 && longOutline) cy = y + (i % 2) * random.between(0, 1);  // a sliver
      plot += "PA ";
      bench::appendInt(plot, cx);
      plot += ',';
      bench::appendInt(plot, cy);
      plot += ";";
    }
    plot += random.chance(50) ? "PM 2; FP; EP;\n" : "PM 2; FP1;\n";
  }
  return plot;
}

// Long pen-down runs of short pairs, as the fast run reads them, with the frame changed between
// them (SC, IP, RO, IW, PS) and within an instruction's run the points it leaves to the
// general way: a pen that does not move, points about as close as the last one, negative and
// decimal numbers, points beyond EAGLE's area under a large scale; labels now and then.
// Without odd ones (no odd numbers, no frames that reach beyond EAGLE's area) the runs'
// points themselves give the extents that a fit run measures.
std::string frameSoup(uint64_t seed, size_t size, bool odd = true) {
  bench::Random random(seed);
  // clang-format off
  static constexpr std::string_view kFrames[] = {
      "SC0,100,0,100;", "SC-50,50,-50,50,1;", "SC0,2.5,0,0.5,2;", "SC;", "SC0,1,0,1;",
      "SC0,400000,0,400000;", "IP0,0,4000,4000;", "IP;", "IP1000,2000;", "RO90;", "RO180;",
      "RO270;", "RO0;", "IW0,0,9000,9000;", "IW;", "PS40000,30000;", "IN;SP1;"};
  // clang-format on
  std::string plot = "IN;SP1;";
  while (plot.size() < size) {
    if (odd && random.chance(40)) plot += kFrames[random.between(0, std::size(kFrames) - 1)];
    const bool relative = random.chance(15);
    plot += relative ? "PU;PR" : "PA;PU";
    bench::appendInt(plot, random.between(0, 9000));
    plot += ',';
    bench::appendInt(plot, random.between(0, 9000));
    plot += ";PD";
    int x = random.between(0, 9000);
    int y = random.between(0, 9000);
    for (int points = random.between(1, 300); points > 0; --points) {
      if (odd && random.chance(3)) {
        appendNumber(random, plot);    // and the run goes on the general way
      } else if (!random.chance(5)) {  // else the pen stays where it is
        x = relative ? random.between(-60, 60) : std::max(0, x + random.between(-60, 60));
        y = relative ? random.between(-60, 60) : std::max(0, y + random.between(-60, 60));
      }
      bench::appendInt(plot, x);
      plot += random.chance(97) ? "," : " ";
      bench::appendInt(plot, y);
      if (points > 1) plot += random.chance(97) ? "," : ", ";
    }
    plot += random.chance(90) ? ";" : "\r\n";
    // A label's carriage return goes back to where the last move left the pen.
    if (random.chance(10)) plot += "LBab\rcd\x03";
  }
  return plot;
}

TEST(Hpgl2Differential, RunsOfPairsWithTheFrameChangedBetweenThem) {
  const int count = sanitizerBuild() ? 10 : 60;
  for (int seed = 1; seed <= count; ++seed)
    expectSameEverywhere(hpgl2Plot(frameSoup(seed, 20000)), "frames " + std::to_string(seed));
  // Fitted: the first pass measures the extents, the second draws with other factors.
  for (const bool odd : {true, false}) {
    FuzzInput fitted = hpgl2Plot(frameSoup(odd, sanitizerBuild() ? 100'000 : 300'000, odd));
    fitted.settings += "EAGLEFIT 1\r\nENDMASS 200\r\n";
    fitted.answers = "\ne\n\n\n";
    expectSameEverywhere(fitted, odd ? "frames fitted" : "plain runs fitted");
  }
}

TEST(Hpgl2Differential, RandomFilledOutlines) {
  const int count = sanitizerBuild() ? 8 : 40;
  for (int seed = 1; seed <= count; ++seed)
    expectSameEverywhere(hpgl2Plot(fillSoup(seed, 30000)), "fills " + std::to_string(seed));
}

TEST(Hpgl2Differential, RandomTokenPlots) {
  const int count = sanitizerBuild() ? 60 : 300;
  for (int seed = 1; seed <= count; ++seed)
    expectSameEverywhere(hpgl2Plot(tokenSoup(seed, 4000)), "token plot " + std::to_string(seed));
}

TEST(Hpgl2Differential, RandomDrawingsOverSeveralBuffers) {
  const int count = sanitizerBuild() ? 20 : 100;
  for (int seed = 1; seed <= count; ++seed)
    expectSameEverywhere(hpgl2Plot(drawingSoup(seed, 6000)), "drawing " + std::to_string(seed));
  // Beyond the plot buffer's 256 KB and the script's 1 MiB blocks.
  expectSameEverywhere(hpgl2Plot(drawingSoup(0, sanitizerBuild() ? 600'000 : 1'500'000)),
                       "long drawing");
}

TEST(Hpgl2Differential, DrawingFittedInTwoPasses) {
  FuzzInput input = hpgl2Plot(drawingSoup(7, sanitizerBuild() ? 300'000 : 900'000));
  input.settings += "EAGLEFIT 1\r\nENDMASS 200\r\n";
  input.answers = "\ne\n\n\n";
  expectSameEverywhere(input, "fit run");
  FuzzInput encoded = hpgl2Plot(encodedSoup(8, sanitizerBuild() ? 200'000 : 600'000));
  encoded.settings = input.settings;
  encoded.answers = input.answers;
  expectSameEverywhere(encoded, "fit run of encoded polylines");
}

TEST(Hpgl2Differential, SamplePlots) {
  fs::path corpus = sampleCorpus();
  if (corpus.empty()) GTEST_SKIP() << "no sample plots beside the repository";
  // Small chunks each take a round of the workers: the larger plots go without chunks of a
  // byte, and under the sanitizers without those below a kilobyte.
  const auto notByteChunks = [](const RunVariant& variant) { return variant.chunkSize != 1; };
  const auto largeChunks = [](const RunVariant& v) {
    return v.chunkSize == 0 || v.chunkSize > 997;
  };
  for (const fs::path& path : filesIn(corpus)) {
    std::string plot = readFile(path);
    bool (*runs)(const RunVariant&) = nullptr;
    if (plot.size() > 100'000) runs = sanitizerBuild() ? +largeChunks : +notByteChunks;
    expectSameEverywhere(hpgl2Plot(std::move(plot)), path.filename().string(), runs);
  }
}

TEST(Hpgl2Differential, SavedFuzzInputs) {
  fs::path corpus = fs::path(PENTRACE_SOURCE_DIR) / "fuzz" / "corpus";
  for (const fs::path& path : filesIn(corpus)) {
    FuzzInput input = splitFuzzInput(readFile(path));
    if (input.settings.find(kHpgl2Record) == std::string::npos) input.settings += kHpgl2Record;
    const bool writesFail = input.settings.find("#FULL") != std::string::npos;
    expectSameEverywhere(input, path.filename().string(), writesFail ? writesAtOnce : nullptr);
  }
}

}  // namespace
}  // namespace pentrace::testing
