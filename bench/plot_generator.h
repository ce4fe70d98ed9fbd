// The drawings of the benchmarks' plot files, the same bytes for the same seed on every
// machine: pen-up moves, each followed by a pen-down polyline of 2 to 12 points close to each
// other, one instruction group a line with CR LF line ends; mixed, also arcs about a centre,
// circles, labels ended by ETX and pen changes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pentrace::bench {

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

inline void appendInt(std::string& out, int value) {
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

inline void appendPair(std::string& out, int x, int y) {
  appendInt(out, x);
  out.push_back(',');
  appendInt(out, y);
}

// A step past the edge of the sheet turns back into it.
inline int clampCoordinate(int v) {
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

inline constexpr std::string_view kPlotStart = "IN;SP1;\r\n";
inline constexpr std::string_view kPlotEnd = "PU;\r\n";

// A whole plot of at most size bytes in memory, as plotgen writes it to a file.
inline std::string generatedPlot(uint64_t size, uint64_t seed, bool mix) {
  Generator generator(seed, mix);
  std::string plot(kPlotStart);
  std::string group;
  uint64_t budget = size > kPlotEnd.size() ? size - kPlotEnd.size() : 0;
  for (;;) {
    group.clear();
    generator.group(group);
    if (plot.size() + group.size() > budget) break;
    plot += group;
  }
  plot += kPlotEnd;
  return plot;
}

}  // namespace pentrace::bench
