// plotgen: writes a plot file of a given size for the benchmarks, the same bytes for the same
// seed on every machine. The drawing is what a board plotter program writes: pen-up moves,
// each followed by a pen-down polyline of 2 to 12 points close to each other, one instruction
// group a line with CR LF line ends. With --mix it also draws arcs about a centre, circles,
// labels ended by ETX and pen changes.
//
//   plotgen --size 100M [--seed 1] [--mix] [-o FILE]
//
// Sizes take K, M or G (powers of 1000). The file ends with the last whole group that fits.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "bench/plot_generator.h"

namespace {

using pentrace::bench::Generator;

bool parseSize(const char* text, uint64_t& size) {
  char* end = nullptr;
  unsigned long long value = std::strtoull(text, &end, 10);
  if (end == text) return false;
  uint64_t unit = 1;
  if (*end == 'K' || *end == 'k') unit = 1000;
  if (*end == 'M' || *end == 'm') unit = 1000 * 1000;
  if (*end == 'G' || *end == 'g') unit = 1000 * 1000 * 1000;
  if (unit != 1) ++end;
  if (*end != '\0') return false;
  size = value * unit;
  return true;
}

int usage() {
  std::fputs("usage: plotgen --size N[K|M|G] [--seed N] [--mix] [-o FILE]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  uint64_t size = 0;
  uint64_t seed = 1;
  bool mix = false;
  const char* outputName = nullptr;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    bool hasValue = i + 1 < argc;
    if (arg == "--size" && hasValue) {
      if (!parseSize(argv[++i], size)) return usage();
    } else if (arg == "--seed" && hasValue) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--mix") {
      mix = true;
    } else if ((arg == "-o" || arg == "--output") && hasValue) {
      outputName = argv[++i];
    } else {
      return usage();
    }
  }
  if (size == 0) return usage();

  std::FILE* out = outputName ? std::fopen(outputName, "wb") : stdout;
  if (!out) {
    std::perror(outputName);
    return 1;
  }

  using pentrace::bench::kPlotEnd;
  using pentrace::bench::kPlotStart;
  Generator generator(seed, mix);
  std::string chunk;
  std::string group;
  chunk.reserve(1 << 20);
  uint64_t written = 0;
  uint64_t budget = size > kPlotEnd.size() ? size - kPlotEnd.size() : 0;
  chunk += kPlotStart;
  for (;;) {
    group.clear();
    generator.group(group);
    if (written + chunk.size() + group.size() > budget) break;
    chunk += group;
    if (chunk.size() >= (1 << 20)) {
      if (std::fwrite(chunk.data(), 1, chunk.size(), out) != chunk.size()) break;
      written += chunk.size();
      chunk.clear();
    }
  }
  chunk += kPlotEnd;
  std::fwrite(chunk.data(), 1, chunk.size(), out);
  bool failed = std::ferror(out) != 0;
  if (outputName) failed = std::fclose(out) != 0 || failed;
  if (failed) {
    std::perror(outputName ? outputName : "stdout");
    return 1;
  }
  return 0;
}
