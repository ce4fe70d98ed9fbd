// The ways of converting a plot (see RunVariant) must leave the same bytes: the same script,
// the same console text, the same exit status. Each input runs whole, in memory, once the
// plain way (in order, at once) and once for each other variant: generated board plots large
// enough to fill several blocks of the script, random plots made of the tokens the readers
// decide on, random board plots with such tokens between their lines (where chunks end and
// begin), the sample plots beside the repository and the saved fuzz inputs. The chunks are
// made tiny, so that a small plot has many of them.
#include "support/differential.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/plot_generator.h"
#include "classic/chunked_conversion.h"
#include "fuzz/fuzz_case.h"
#include "support/corpus_files.h"
#include "support/host_files.h"

namespace pentrace::testing {
namespace {

namespace fs = std::filesystem;

const RunVariant kVariants[] = {
    {.generalPaths = true},
    {.backgroundWriting = true},
    {.backgroundWriting = true, .generalPaths = true},
    {.chunkSize = 61},
    {.generalPaths = true, .chunkSize = 997},
    {.backgroundWriting = true, .chunkSize = 4096},
    {.backgroundWriting = true, .chunkSize = kPlotChunkSize},
};

void expectSameEverywhere(const FuzzInput& input, const std::string& name,
                          bool (*runs)(const RunVariant&) = nullptr) {
  expectSameInEveryVariant(input, name, kVariants, runs);
}

FuzzInput plotOnly(std::string plot) { return splitFuzzInput(plot); }

bool sanitizerBuild() { return std::getenv("PENTRACE_SANITIZER_BUILD") != nullptr; }

// Plots of the tokens where the readers take their decisions: short and long numbers,
// signs, decimal points, blanks, every separator, instructions that take numbers, relative
// moves, labels, and rarely a rejected byte (the 21st ends the run), in any order.
std::string tokenSoup(uint64_t seed, size_t size) {
  bench::Random random(seed);
  // clang-format off
  static constexpr std::string_view kPieces[] = {
      "PU", "PD", "PA", "PU", "PD", "PA", "PR", "PU;", "PD;", ";", ",", " ", "\r\n", "\n", "-",
      ".", "SP2;", "CI50;", "AA100,100,90;", "AA-50,20,-30;", "LBR12\x03", "DT*;", "LBX*",
      "TL2,1;", "XT;", "IN;", "\x03", "PD1,1,1,1;", "0", "00", "PU0,0;", "LT;", "PA0,0;"};
  // clang-format on
  std::string plot = "IN;SP1;";
  while (plot.size() < size) {
    int pick = random.between(0, 999);
    if (pick == 0) {
      plot += '\x7f';
    } else if (pick < 500) {
      // A number: 1 to 9 digits (7 and fewer take the short way), sometimes signed or with
      // decimals.
      if (random.chance(15)) plot += '-';
      int digits = random.chance(90) ? random.between(1, 5) : random.between(6, 9);
      for (int i = 0; i < digits; ++i) plot += static_cast<char>('0' + random.between(0, 9));
      if (random.chance(10)) {
        plot += '.';
        for (int i = random.between(0, 4); i > 0; --i)
          plot += static_cast<char>('0' + random.between(0, 9));
      }
      plot += random.chance(85) ? ',' : ' ';
    } else {
      plot += kPieces[random.between(0, sizeof kPieces / sizeof kPieces[0] - 1)];
    }
  }
  return plot;
}

// Board plots, a pen-up move and a pen-down line at a time, as chunks are cut from them,
// with now and then what a chunk must not take for granted between or inside the lines:
// relative moves, pen changes, labels and their terminators, scaling, negative and long
// numbers, a lone minus zero, an odd count of numbers, lines without a terminator, rejected
// bytes, a comma that waits for ENTER, lower-case letters, a Ctrl-Z that ends the data.
std::string boardSoup(uint64_t seed, size_t size) {
  bench::Random random(seed);
  // clang-format off
  static constexpr std::string_view kOddities[] = {
      "PR;", "PA;", "SP2;", "SP1;", "LBTEXT\x03", "DT*;", "LBA*", "DT\x03;", "SC0,100,0,100;",
      "\x7f", ",", "pu", "CI50;", "AA100,100,90;", "TL2,1;XT;YT;", "PU;", "PD;", ";", "\r\n",
      "\n", "-0,", "12345678,", "12.5,", "-7,", "PD1,2,3;", "PU1,2PD", "IN;", " ", "\x03"};
  // clang-format on
  const auto number = [&random](std::string& plot) {
    bench::appendInt(plot, random.between(0, 16000));
  };
  std::string plot = "IN;SP1;";
  while (plot.size() < size) {
    if (random.chance(8)) plot += kOddities[random.between(0, std::size(kOddities) - 1)];
    plot += "PU";
    number(plot);
    plot += ',';
    number(plot);
    plot += ";PD";
    for (int points = random.between(1, 6); points > 0; --points) {
      if (random.chance(3)) plot += kOddities[random.between(0, std::size(kOddities) - 1)];
      number(plot);
      plot += ',';
      number(plot);
      if (points > 1) plot += ',';
    }
    plot += random.chance(97) ? ";\n" : "\n";
  }
  if (random.chance(10)) plot += "\x1aPU1,1;PD2,2;\n";
  return plot;
}

TEST(Differential, GeneratedBoardPlotsOfSeveralBlocks) {
  const uint64_t size = sanitizerBuild() ? 600'000 : 1'500'000;
  for (bool mix : {false, true}) {
    for (uint64_t seed : {1, 2}) {
      expectSameEverywhere(plotOnly(bench::generatedPlot(size, seed, mix)),
                           (mix ? "mixed seed " : "plain seed ") + std::to_string(seed));
    }
  }
}

TEST(Differential, GeneratedBoardPlotFittedInTwoPasses) {
  FuzzInput input = plotOnly(bench::generatedPlot(sanitizerBuild() ? 400'000 : 1'000'000, 3, true));
  input.settings += "EAGLEFIT 1\r\nENDMASS 200\r\n";
  input.answers = "\ne\n\n\n";
  expectSameEverywhere(input, "fit run");
}

TEST(Differential, RandomTokenPlots) {
  const int count = sanitizerBuild() ? 60 : 300;
  for (int seed = 1; seed <= count; ++seed)
    expectSameEverywhere(plotOnly(tokenSoup(seed, 6000)), "token plot " + std::to_string(seed));
  expectSameEverywhere(plotOnly(tokenSoup(0, sanitizerBuild() ? 300'000 : 1'200'000)),
                       "long token plot");
}

TEST(Differential, RandomBoardPlotsWithOddities) {
  const int count = sanitizerBuild() ? 30 : 150;
  for (int seed = 1; seed <= count; ++seed)
    expectSameEverywhere(plotOnly(boardSoup(seed, 8000)), "board plot " + std::to_string(seed));
  expectSameEverywhere(plotOnly(boardSoup(0, sanitizerBuild() ? 200'000 : 800'000)),
                       "long board plot");
}

TEST(Differential, SamplePlots) {
  fs::path corpus = sampleCorpus();
  if (corpus.empty()) GTEST_SKIP() << "no sample plots beside the repository";
  for (const fs::path& path : filesIn(corpus))
    expectSameEverywhere(plotOnly(readFile(path)), path.filename().string());
}

TEST(Differential, SavedFuzzInputs) {
  fs::path corpus = fs::path(PENTRACE_SOURCE_DIR) / "fuzz" / "corpus";
  for (const fs::path& path : filesIn(corpus)) {
    FuzzInput input = splitFuzzInput(readFile(path));
    // A failing write shows later in the conversion when the script is written in the
    // background; the fuzz target compares such runs with the general paths.
    const bool writesFail = input.settings.find("#FULL") != std::string::npos;
    expectSameEverywhere(input, path.filename().string(), writesFail ? writesAtOnce : nullptr);
  }
}

}  // namespace
}  // namespace pentrace::testing
