// Large plot files in chunks on several cores: where chunks end, the state each is expected
// to start in, the workers, and the taking of their texts in order.
#include "classic/chunked_conversion.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "base/errors.h"
#include "base/posix_process.h"
#include "classic/character_source.h"
#include "classic/chunk_places.h"
#include "classic/conversion_state.h"
#include "classic/dispatch.h"
#include "classic/handlers.h"
#include "classic/pen_motion.h"
#include "classic/plain_pairs.h"
#include "classic/readers.h"

namespace pentrace {

namespace {

// On a 100 MB board plot twelve converters took 0.8 of the time of eight and fourteen no
// less than twelve; each costs some 60 KB of buffers.
constexpr unsigned kMostWorkers = 12;
// Chunks lie on a grid of the chunk size from where a round of them begins. A chunk starts
// at the first place to cut at (chunk_places.h) in its square of the grid, the pen as the
// line before it leaves it; where there is none, at the square's start, the pen as it was.
// A chunk's text may grow to this many bytes per byte of the chunk size (a board plot's
// lines write about three), and to kLeastMostText at least.
constexpr size_t kTextPerByte = 8;
constexpr size_t kLeastMostText = size_t{1} << 16;
// Bytes read beyond a chunk's square at first, to find where it ends: mostly enough.
constexpr size_t kLeastPiece = 4096;

// A console that keeps what a chunk shows (the status line of a pen change), to be shown in
// order when the chunk is taken; a chunk that asks, clears, colours or shows much is
// converted in order.
class RecordingDevice : public ConsoleDevice {
 public:
  static constexpr size_t kMostText = 4096;
  void write(std::string_view text) override {
    if (written.size() + text.size() > kMostText) {
      used = true;
      return;
    }
    written += text;
  }
  void setColours(int, int) override { used = true; }
  void clearScreen() override { used = true; }
  bool readLine(std::string&) override {
    used = true;
    return false;
  }
  bool echoesInput() const override { return true; }
  void flush() override { used = true; }
  std::string written;
  bool used = false;
};

// The script text of a chunk, where a worker's writer puts its whole blocks.
class TextOutput : public OutputFile {
 public:
  explicit TextOutput(std::string& text) : text_(text) {}
  void write(const char* data, size_t size) override { text_.append(data, size); }
  void close() override {}

 private:
  std::string& text_;
};

struct Chunk {
  // Set by the reading thread.
  ConversionState entry;      // the state the chunk is expected to start in
  InputFile* plot = nullptr;  // the plot file, read at its places from any thread
  uint64_t from = 0;          // the chunk starts at the first place to cut at from here on
  uint64_t base = 0;          // where this round of chunks began: nothing before it is read
  float basePosition = 0;     // charPosition at base
  size_t size = 0;            // the chunk size
  bool first = false;         // starts at base, in the true state
  size_t mostText = 0;        // a text that grows beyond this is left to the conversion in order
  bool fastPaths = true;
  // What the worker read: inputSize bytes from offset inputAt, from a little before the chunk
  // on; the chunk is the plot's bytes [start, end).
  std::unique_ptr<char[]> input;
  size_t inputSize = 0;
  uint64_t inputAt = 0;
  uint64_t start = 0;
  uint64_t end = 0;
  bool last = false;  // the plot data end at its end
  bool readFailed = false;
  // What the conversion left.
  std::string output;
  std::string spill;     // the whole blocks of a text that outgrew one (rare)
  std::string shown;     // what the console shows, written from the start of a line
  ConversionState exit;  // its sums counted from none
  bool clean = false;
  bool done = true;  // not being converted, nor waiting to be
};

// Reads the plot's bytes from at + chunk.inputSize on into the chunk's input until it holds
// size of them; false where the data end first.
bool readMore(Chunk& chunk, uint64_t at, size_t size) {
  const size_t held = chunk.inputSize;
  chunk.inputSize += readFullyAt(*chunk.plot, at + held, chunk.input.get() + held, size - held);
  return chunk.inputSize == size;
}

// Reads the bytes of the chunk and of a little around it, and finds where it starts and
// ends. Throws where the plot file fails to read.
void readChunk(Chunk& chunk) {
  constexpr uint64_t kNone = std::string_view::npos;
  const uint64_t to = chunk.from + chunk.size;  // where the next chunk looks for its start
  const uint64_t readFrom =
      chunk.first ? chunk.from
                  : std::max(chunk.base, chunk.from > kLookBack ? chunk.from - kLookBack : 0);
  // Every place up to the next chunk's last one can be judged with the bytes up to here.
  const size_t needed = static_cast<size_t>(to + chunk.size + 1 - readFrom);
  chunk.inputSize = 0;
  chunk.inputAt = readFrom;
  bool more =
      readMore(chunk, readFrom, std::min(needed, static_cast<size_t>(to - readFrom) + kLeastPiece));
  PlotBytes bytes{{chunk.input.get(), chunk.inputSize}, readFrom, chunk.base};
  chunk.start = chunk.from;
  if (!chunk.first) {
    // Where there is a place to cut, the pen-down line before it tells where the pen is.
    const uint64_t at = placeToCut(bytes, chunk.from, to, chunk.entry.plot);
    if (at != kNone) {
      chunk.start = at;
      chunk.entry.script.tally.wireAwaitsFirstPoint = false;
      // The line's last pair ended its number with the semicolon, and took it.
      ReaderState& reading = chunk.entry.reader;
      reading.pushbackChar = kNoChar;
      reading.lastNumberEnd = ';';
      reading.digitsRead = true;
    }
    chunk.entry.reader.charPosition =
        advancedPlotPosition(chunk.basePosition, static_cast<size_t>(chunk.start - chunk.base));
  }
  PlotState unused;
  uint64_t end = placeToCut(bytes, to, to + chunk.size, unused);
  if (end == kNone && more && chunk.inputSize < needed) {
    readMore(chunk, readFrom, needed);
    bytes.text = {chunk.input.get(), chunk.inputSize};
    end = placeToCut(bytes, to, to + chunk.size, unused);
  }
  const uint64_t held = readFrom + chunk.inputSize;
  chunk.start = std::min(chunk.start, held);  // a chunk beyond the data's end has no bytes
  chunk.last = false;
  if (end == kNone) {
    end = to;
    if (held <= to) {
      end = held;
      chunk.last = true;
    }
  }
  chunk.end = std::max(end, chunk.start);
}

// The records a worker converts a chunk with.
struct WorkerRecords {
  RecordingDevice device;
  Console console{device};
  PlotReader reader{console, 0};  // its source reads the chunks' bytes where they are
  PlotState plot;
  ScaleChoice scale;
  EagleScript script;
  PlotReport report;
  std::string plotFileName;

  // The writer's own buffer is never written: each chunk brings its own (see convert).
  WorkerRecords() { std::string().swap(script.writer.buffer()); }

  void convert(Chunk& chunk) {
    chunk.clean = false;
    chunk.readFailed = false;
    try {
      readChunk(chunk);
    } catch (...) {
      // Converted in order, the same read shows the failure where it belongs.
      chunk.readFailed = true;
      return;
    }
    const std::string_view bytes(chunk.input.get() + (chunk.start - chunk.inputAt),
                                 static_cast<size_t>(chunk.end - chunk.start));
    const bool fastPaths = chunk.fastPaths;
    Interpreter in{reader, plot, scale, script, console, plotFileName, report};
    ConversionState start = chunk.entry;
    startSums(start);
    setState(in, start);
    reader.fastPaths = fastPaths;
    script.pointsInPlace = fastPaths;
    // The chunk's text for the console is written as by a new console, from a line's start;
    // it is taken only where the console stands there.
    console.startAfresh();
    device.written.clear();
    device.used = false;
    report = PlotReport{};
    reader.source.openView(bytes);
    script.writer.open(std::make_unique<TextOutput>(chunk.spill));
    // The text goes straight into the chunk's own buffer, so that the memory for the texts is
    // that of the chunks in flight, whichever worker writes them.
    chunk.output.clear();
    chunk.spill.clear();
    std::swap(chunk.output, script.writer.buffer());
    bool clean = false;
    try {
      // In order the data end at a Ctrl-Z.
      clean = std::memchr(bytes.data(), kCtrlZ, bytes.size()) == nullptr &&
              convertAll(in, bytes.size(), chunk.mostText);
    } catch (...) {
      clean = false;
    }
    std::swap(chunk.output, script.writer.buffer());
    script.writer.close();  // its own buffer, empty
    if (!chunk.spill.empty()) {
      chunk.spill += chunk.output;
      std::swap(chunk.spill, chunk.output);
    }
    reader.source.close();
    chunk.clean = clean && !device.used && report.unknown.empty() && report.otherUnknown == 0 &&
                  report.endingInstruction.empty() &&
                  reader.invalidCount == chunk.entry.reader.invalidCount &&
                  reader.source.endsSeen() == 0;
    std::swap(chunk.shown, device.written);
    chunk.exit = stateOf(in);
  }

  // The plot loop's steps over exactly size bytes: it stops where they end, without looking
  // further (a look there shows in endsSeen, and the chunk is done again in order). Nor does it
  // carry out an instruction that must run in order (the instruction table says which), nor
  // keep a text of more than mostText, which bounds the memory of plots whose few bytes draw
  // much (ticks, circles).
  bool convertAll(Interpreter& in, size_t size, size_t mostText) {
    const auto pair = [&in](float x, float y) { return movePlainPair(in, x, y); };
    while (reader.source.consumed() < size || reader.pushbackChar != kNoChar) {
      if (reader.fastPaths && takePlainPairs(reader, pair) > 0) continue;
      const Instruction next = readInstruction(reader);
      if (next.isPair) {
        handleCoordinatePair(in, next.x, next.y);
      } else if (!executeUnlessInOrder(in, reader.instructionText)) {
        return false;
      }
      if (reader.source.endsSeen() != 0 || script.writer.position() > mostText) return false;
    }
    return true;
  }
};

}  // namespace

struct ChunkedConversion::Workers {
  // The chunks' buffers get their room here, once: grown by the workers, they would come
  // from a heap of each worker's and stay there.
  // The reading thread converts too while it waits (records.back() are its own): two chunks
  // more than workers keep every one busy.
  Workers(unsigned count, size_t inputRoom, size_t textRoom) : chunks(count + 2) {
    for (Chunk& chunk : chunks) {
      // Not zeroed: only what is read into it is ever touched.
      chunk.input.reset(new char[inputRoom]);
      chunk.output.reserve(textRoom);
    }
    for (unsigned i = 0; i <= count; ++i) records.push_back(std::make_unique<WorkerRecords>());
    try {
      for (unsigned i = 0; i < count; ++i) threads.emplace_back([this, i] { work(*records[i]); });
    } catch (...) {
      stop();  // the threads that did start
      throw;
    }
  }
  ~Workers() { stop(); }
  void stop() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    wake.notify_all();
    for (std::thread& thread : threads) thread.join();
  }

  void work(WorkerRecords& own) {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [this] { return stopping || !queue.empty(); });
      if (stopping) return;
      Chunk* chunk = queue.front();
      queue.erase(queue.begin());
      lock.unlock();
      own.convert(*chunk);
      lock.lock();
      chunk->done = true;
      // Only the reading thread waits for chunks, and only for one at a time.
      if (chunk == awaited || settling) {
        lock.unlock();
        doneChanged.notify_one();
        lock.lock();
      }
    }
  }

  void start(Chunk& chunk) {
    {
      std::lock_guard lock(mutex);
      chunk.done = false;
      queue.push_back(&chunk);
    }
    wake.notify_one();
  }
  // Waits until chunk is converted, converting the chunks that no worker has taken yet.
  void waitFor(Chunk& chunk) {
    std::unique_lock lock(mutex);
    while (!chunk.done) {
      if (queue.empty()) {
        awaited = &chunk;
        doneChanged.wait(lock);
        awaited = nullptr;
        continue;
      }
      Chunk* next = queue.front();
      queue.erase(queue.begin());
      lock.unlock();
      records.back()->convert(*next);
      lock.lock();
      next->done = true;
    }
  }
  // No chunk waits any more, and none is being converted.
  void settle() {
    std::unique_lock lock(mutex);
    for (Chunk* chunk : queue) chunk->done = true;
    queue.clear();
    settling = true;
    doneChanged.wait(lock, [this] {
      return std::all_of(chunks.begin(), chunks.end(), [](const Chunk& c) { return c.done; });
    });
    settling = false;
  }

  std::vector<std::unique_ptr<WorkerRecords>> records;
  std::vector<Chunk> chunks;  // a ring: those in flight from the oldest on
  std::vector<std::thread> threads;
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable doneChanged;
  std::vector<Chunk*> queue;
  bool stopping = false;
  Chunk* awaited = nullptr;  // the chunk the reading thread waits for
  bool settling = false;     // the reading thread waits for every chunk
};

ChunkedConversion::ChunkedConversion(size_t chunkSize, bool givesUp, ChunkStats* stats)
    : chunkSize_(chunkSize), givesUp_(givesUp), stats_(stats ? stats : &ownStats_) {}
ChunkedConversion::~ChunkedConversion() = default;

size_t ChunkedConversion::mostText() const {
  return std::max(kTextPerByte * chunkSize_, kLeastMostText);
}

namespace {

// A chunk's text goes to the script in pieces that fit the room the writer keeps beyond a
// block: its buffer never grows, and the file is written in the same blocks as by the
// conversion in order.
void writeChunkText(ScriptWriter& writer, std::string_view text) {
  while (!text.empty()) {
    const size_t count = std::min(text.size(), ScriptWriter::kSlack);
    writer.write(text.substr(0, count));
    text.remove_prefix(count);
  }
}

}  // namespace

uint64_t ChunkedConversion::run(Interpreter& in) {
  constexpr uint64_t kToTheEnd = UINT64_MAX;
  if (off_) return kToTheEnd;
  PlotSource& source = in.reader.source;
  // A plot whose chunks mostly need doing again is done in order; the workers go. So is a
  // plot that cannot be read at its places, which is how the workers read it.
  size_t none = 0;
  char probe = 0;
  bool readsAtPlaces = false;
  try {
    readsAtPlaces =
        source.file() != nullptr && source.file()->readAt(source.consumed(), &probe, 0, none);
  } catch (const PentraceError&) {
    // The conversion in order meets the failure where it belongs.
  }
  if (!readsAtPlaces || (givesUp_ && stats_->redone > 3 && stats_->redone > stats_->taken)) {
    off_ = true;
    workers_.reset();
    return kToTheEnd;
  }
  if (!workers_) {
    const unsigned count = workersBeside(kMostWorkers);
    try {
      if (count != 0)
        workers_ = std::make_unique<Workers>(count, 2 * chunkSize_ + kLookBack + kLeastPiece,
                                             mostText() + ScriptWriter::kSlack);
    } catch (const std::system_error&) {
      // No threads to be had: the conversion in order needs none.
    }
    if (!workers_) {
      off_ = true;
      return kToTheEnd;
    }
  }
  Workers& workers = *workers_;
  std::vector<Chunk>& chunks = workers.chunks;
  const size_t slots = chunks.size();

  // The chunks of this round lie on a grid from here; the workers read them themselves.
  const uint64_t base = source.consumed();
  const float basePosition = in.reader.charPosition;
  const uint64_t knownSize = source.sizeHint();
  uint64_t taken = base;  // the plot up to here is in the script
  uint64_t nextFrom = base;
  size_t oldest = 0;
  size_t flying = 0;
  const auto startMore = [&] {
    // Until a chunk of this plot was taken, two at a time: a plot whose every chunk goes
    // back (pen changes, labels) costs little time and memory before chunks are given up.
    const size_t most = stats_->taken == 0 ? 2 : slots;
    // None beyond the size the file had, unless it has grown.
    while (flying < most && (flying == 0 || knownSize == 0 || nextFrom < knownSize)) {
      Chunk& chunk = chunks[(oldest + flying) % slots];
      chunk.entry = stateOf(in);
      chunk.plot = source.file();
      chunk.from = nextFrom;
      chunk.base = base;
      chunk.basePosition = basePosition;
      chunk.size = chunkSize_;
      chunk.first = nextFrom == base;
      chunk.fastPaths = in.reader.fastPaths;
      chunk.mostText = mostText();
      workers.start(chunk);
      nextFrom += chunkSize_;
      ++flying;
    }
  };
  // The caller goes on from the end of what was taken.
  const auto stop = [&](uint64_t convertTo) {
    workers.settle();
    source.skipTo(taken);
    return convertTo;
  };

  // The first chunk starts in the true state.
  startMore();
  for (;;) {
    Chunk& chunk = chunks[oldest];
    workers.waitFor(chunk);
    // A failed read, a file that changed under the workers, or nothing left: the rest in
    // order.
    if (chunk.readFailed || chunk.start != taken || chunk.start == chunk.end) {
      return stop(kToTheEnd);
    }
    const bool shownInPlace = chunk.shown.empty() || in.console.column() == 0;
    ConversionState whole = stateOf(in);
    if (!chunk.clean || !shownInPlace || !sameButSums(chunk.entry, whole)) {
      ++stats_->redone;
      return stop(chunk.end);
    }
    writeChunkText(in.script.writer, chunk.output);
    if (!chunk.shown.empty()) in.console.picture(chunk.shown);
    // The chunk's state carried on, its sums added to the conversion's.
    addSums(whole, chunk.exit);
    ConversionState next = chunk.exit;
    takeSums(next, whole);
    setState(in, next);
    taken = chunk.end;
    ++stats_->taken;
    oldest = (oldest + 1) % slots;
    --flying;
    if (chunk.last) return stop(kToTheEnd);
    startMore();
  }
}

}  // namespace pentrace
