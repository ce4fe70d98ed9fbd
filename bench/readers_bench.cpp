// Micro-benchmarks of the per-byte path: the plot buffer, the character source, the number and
// mnemonic readers, and the whole scan of a board plot with the script thrown away. Each works
// on a plot text held in memory and read through the real PlotReader and PlotSource, so the figures
// leave the disk out.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/console.h"
#include "base/errors.h"
#include "base/files.h"
#include "classic/character_source.h"
#include "classic/interpreter.h"
#include "classic/plot_loop.h"
#include "classic/readers.h"

namespace {

using namespace pentrace;

// A plot file held in memory, handed out in the slices a buffer asks for.
class MemoryInput : public InputFile {
 public:
  explicit MemoryInput(std::string_view data) : data_(data) {}
  size_t read(char* buffer, size_t size) override {
    size_t n = std::min(size, data_.size() - pos_);
    data_.copy(buffer, n, pos_);
    pos_ += n;
    return n;
  }
  bool isCharacterDevice() const override { return false; }

 private:
  std::string_view data_;
  size_t pos_ = 0;
};

// The script goes nowhere; only its size is kept.
class CountingOutput : public OutputFile {
 public:
  explicit CountingOutput(uint64_t& bytes) : bytes_(bytes) {}
  void write(const char*, size_t size) override { bytes_ += size; }
  void close() override {}

 private:
  uint64_t& bytes_;
};

class SilentConsole : public ConsoleDevice {
 public:
  void write(std::string_view) override {}
  void setColours(int, int) override {}
  void clearScreen() override {}
  bool readLine(std::string&) override { return false; }
  bool echoesInput() const override { return false; }
  void flush() override {}
};

struct BenchRun {
  BenchRun() : console(device), reader(console) {
    script.xFactor = 0.025f;
    script.yFactor = 0.025f;
    reader.quiet = true;  // silent about rejected bytes and unknown instructions
  }
  void open(std::string_view plot) {
    reader.source.open(std::make_unique<MemoryInput>(plot));
    script.writer.open(std::make_unique<CountingOutput>(scriptBytes));
    reader.charPosition = 0;
    reader.pushbackChar = kNoChar;
  }
  void close() {
    reader.source.close();
    script.writer.close();
  }
  PlotReport report;
  Interpreter interpreter() { return {reader, plot, scale, script, console, plotFileName, report}; }

  SilentConsole device;
  Console console;
  PlotReader reader;
  PlotState plot;
  ScaleChoice scale;
  EagleScript script;
  std::string plotFileName = "PLOT.PLT";
  uint64_t scriptBytes = 0;
};

uint64_t nextRandom(uint64_t& state) {
  state = state * 6364136223846793005ULL + 1442695040888963407ULL;
  return state >> 33;
}

// Pen-up moves and pen-down polylines of 2 to 12 points on a 16000-unit sheet, one group a
// line with CR LF, as a board plotter program writes them.
std::string boardPlot(size_t size) {
  std::string plot = "IN;SP1;\r\n";
  uint64_t state = 1;
  auto coordinate = [&] { return std::to_string(nextRandom(state) % 16001); };
  while (plot.size() < size) {
    plot += "PU";
    plot += coordinate();
    plot += ',';
    plot += coordinate();
    plot += ";PD";
    int points = 2 + static_cast<int>(nextRandom(state) % 11);
    for (int i = 0; i < points; ++i) {
      if (i > 0) plot += ',';
      plot += coordinate();
      plot += ',';
      plot += coordinate();
    }
    plot += ";\r\n";
  }
  plot += "PU;\r\n";
  return plot;
}

// Labels of the kind a board plot carries: part names ended by ETX.
std::string labelPlot(size_t size) {
  std::string plot;
  uint64_t state = 7;
  while (plot.size() < size) {
    plot += 'R';
    plot += std::to_string(nextRandom(state) % 1000);
    plot += "\x03;\r\n";
  }
  return plot;
}

const std::string& board() {
  static const std::string plot = boardPlot(4 << 20);
  return plot;
}

// The board plot without its letters: only numbers and separators: what readNumberText sees
// between the instructions.
const std::string& numbers() {
  static const std::string plot = [] {
    std::string digits;
    for (char c : board())
      if (!(c >= 'A' && c <= 'Z')) digits += c;
    return digits;
  }();
  return plot;
}

const std::string& labels() {
  static const std::string plot = labelPlot(1 << 20);
  return plot;
}

void BM_PlotSourceTake(benchmark::State& state) {
  BenchRun b;
  const std::string& plot = board();
  for (auto _ : state) {
    b.open(plot);
    int sum = 0;
    for (int c = b.reader.source.take(); c != PlotSource::kEnd; c = b.reader.source.take())
      sum += c;
    benchmark::DoNotOptimize(sum);
    b.close();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plot.size()));
}
BENCHMARK(BM_PlotSourceTake)->Unit(benchmark::kMillisecond);

// Takes every character of the board plot with read until the read past the end.
template <int (*read)(PlotReader&)>
void readEveryChar(benchmark::State& state) {
  BenchRun b;
  const std::string& plot = board();
  for (auto _ : state) {
    b.open(plot);
    int sum = 0;
    try {
      for (;;) sum += read(b.reader);
    } catch (const PentraceError&) {
    }
    benchmark::DoNotOptimize(sum);
    b.close();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plot.size()));
}

void BM_NextPlotChar(benchmark::State& state) { readEveryChar<nextPlotChar>(state); }
BENCHMARK(BM_NextPlotChar)->Unit(benchmark::kMillisecond);

void BM_ReadRawPlotChar(benchmark::State& state) { readEveryChar<readRawPlotChar>(state); }
BENCHMARK(BM_ReadRawPlotChar)->Unit(benchmark::kMillisecond);

void BM_ReadNumberText(benchmark::State& state) {
  BenchRun b;
  const std::string& plot = numbers();
  int64_t tokens = 0;
  for (auto _ : state) {
    b.open(plot);
    size_t length = 0;
    try {
      while (!atPlotEnd(b.reader)) {
        length += readNumberText(b.reader).size();
        ++tokens;
      }
    } catch (const PentraceError&) {
    }
    benchmark::DoNotOptimize(length);
    b.close();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plot.size()));
  state.counters["tokens/s"] =
      benchmark::Counter(static_cast<double>(tokens), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadNumberText)->Unit(benchmark::kMillisecond);

// The values of the same tokens, as instructions and coordinate pairs read them.
void BM_ReadNumber(benchmark::State& state) {
  BenchRun b;
  const std::string& plot = numbers();
  int64_t tokens = 0;
  for (auto _ : state) {
    b.open(plot);
    float sum = 0;
    try {
      while (!atPlotEnd(b.reader)) {
        sum += readNumber(b.reader);
        ++tokens;
      }
    } catch (const PentraceError&) {
    }
    benchmark::DoNotOptimize(sum);
    b.close();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plot.size()));
  state.counters["tokens/s"] =
      benchmark::Counter(static_cast<double>(tokens), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadNumber)->Unit(benchmark::kMillisecond);

void BM_ReadMnemonicText(benchmark::State& state) {
  BenchRun b;
  const std::string& plot = labels();
  for (auto _ : state) {
    b.open(plot);
    size_t length = 0;
    try {
      while (!atPlotEnd(b.reader)) length += readMnemonicText(b.reader, 0).size();
    } catch (const PentraceError&) {
    }
    benchmark::DoNotOptimize(length);
    b.close();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plot.size()));
}
BENCHMARK(BM_ReadMnemonicText)->Unit(benchmark::kMillisecond);

// The whole per-byte path of a conversion: the interpreter's loop, dispatcher, pen motion and the
// picture form of every point, into a script that is counted and dropped.
void BM_ScanBoardPlot(benchmark::State& state) {
  BenchRun b;
  const std::string& plot = board();
  for (auto _ : state) {
    b.open(plot);
    try {
      Interpreter in = b.interpreter();
      interpretPlotFile(in);
    } catch (const PentraceError& error) {
      if (error.code != kInputPastEnd) state.SkipWithError("the scan failed");
    }
    b.close();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plot.size()));
  state.counters["script/plot"] =
      static_cast<double>(b.scriptBytes) / static_cast<double>(state.iterations() * plot.size());
}
BENCHMARK(BM_ScanBoardPlot)->Unit(benchmark::kMillisecond);

}  // namespace
