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

namespace {

// splitmix64: small, fast and the same everywhere (the standard distributions are not).
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  // A value from lo to hi, both included.
  int between(int lo, int hi) {
    return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1));
  }
  bool chance(int percent) { return between(1, 100) <= percent; }

 private:
  uint64_t state_;
};

constexpr int kMaxCoordinate = 16000;
constexpr int kMaxStep = 900;

void appendInt(std::string& out, int value) {
  char digits[16];
  int n = 0;
  bool negative = value < 0;
  unsigned magnitude = negative ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (negative) out.push_back('-');
  while (n > 0) out.push_back(digits[--n]);
}

void appendPair(std::string& out, int x, int y) {
  appendInt(out, x);
  out.push_back(',');
  appendInt(out, y);
}

// A step past the edge of the sheet turns back into it.
int clampCoordinate(int v) {
  if (v < 0) return -v;
  if (v > kMaxCoordinate) return 2 * kMaxCoordinate - v;
  return v;
}

class Generator {
 public:
  Generator(uint64_t seed, bool mix) : random_(seed), mix_(mix) {}

  // Appends one instruction group and its line end.
  void group(std::string& out) {
    if (mix_) {
      int pick = random_.between(1, 100);
      if (pick <= 2) return penChange(out);
      if (pick <= 6) return circle(out);
      if (pick <= 10) return arc(out);
      if (pick <= 13) return label(out);
    }
    polyline(out);
  }

 private:
  void moveTo(std::string& out) {
    x_ = random_.between(0, kMaxCoordinate);
    y_ = random_.between(0, kMaxCoordinate);
    out += "PU";
    appendPair(out, x_, y_);
    out.push_back(';');
  }

  // Traces run mostly along the axes or the diagonals, like routed copper.
  void step() {
    int length = random_.between(20, kMaxStep);
    switch (random_.between(0, 3)) {
      case 0:
        x_ = clampCoordinate(x_ + (random_.chance(50) ? length : -length));
        break;
      case 1:
        y_ = clampCoordinate(y_ + (random_.chance(50) ? length : -length));
        break;
      case 2:
        x_ = clampCoordinate(x_ + (random_.chance(50) ? length : -length));
        y_ = clampCoordinate(y_ + (random_.chance(50) ? length : -length));
        break;
      default:
        x_ = clampCoordinate(x_ + random_.between(-kMaxStep, kMaxStep));
        y_ = clampCoordinate(y_ + random_.between(-kMaxStep, kMaxStep));
    }
  }

  void polyline(std::string& out) {
    moveTo(out);
    out += "PD";
    int points = random_.between(2, 12);
    for (int i = 0; i < points; ++i) {
      step();
      if (i > 0) out.push_back(',');
      appendPair(out, x_, y_);
    }
    out += ";\r\n";
  }

  void penChange(std::string& out) {
    out += "PU;SP";
    appendInt(out, random_.between(1, 4));
    out += ";\r\n";
  }

  void circle(std::string& out) {
    moveTo(out);
    out += "CI";
    appendInt(out, random_.between(10, 400));
    out += ";\r\n";
  }

  // Quarter and half turns, full circles and odd sweeps, so that both the fixed formulas and
  // the computed end points of arcs are used.
  void arc(std::string& out) {
    static constexpr int kSweeps[] = {90, -90, 180, -180, 360, 45, -30, 120, -135, 270, 15};
    moveTo(out);
    int cx = clampCoordinate(x_ + random_.between(-500, 500));
    int cy = clampCoordinate(y_ + random_.between(-500, 500));
    if (cx == x_ && cy == y_) cx = clampCoordinate(x_ + 100);
    out += "PD;AA";
    appendPair(out, cx, cy);
    out.push_back(',');
    appendInt(out, kSweeps[random_.between(0, sizeof kSweeps / sizeof kSweeps[0] - 1)]);
    out += ";PU;\r\n";
  }

  void label(std::string& out) {
    static constexpr std::string_view kPrefixes[] = {"R", "C", "IC", "U", "J", "TP", "D", "Q"};
    moveTo(out);
    out += "LB";
    out += kPrefixes[random_.between(0, sizeof kPrefixes / sizeof kPrefixes[0] - 1)];
    appendInt(out, random_.between(1, 999));
    out += "\x03;\r\n";
  }

  Random random_;
  bool mix_;
  int x_ = 0;
  int y_ = 0;
};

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

  static constexpr std::string_view kStart = "IN;SP1;\r\n";
  static constexpr std::string_view kEnd = "PU;\r\n";
  Generator generator(seed, mix);
  std::string chunk;
  std::string group;
  chunk.reserve(1 << 20);
  uint64_t written = 0;
  uint64_t budget = size > kEnd.size() ? size - kEnd.size() : 0;
  chunk += kStart;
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
  chunk += kEnd;
  std::fwrite(chunk.data(), 1, chunk.size(), out);
  bool failed = std::ferror(out) != 0;
  if (outputName) failed = std::fclose(out) != 0 || failed;
  if (failed) {
    std::perror(outputName ? outputName : "stdout");
    return 1;
  }
  return 0;
}
