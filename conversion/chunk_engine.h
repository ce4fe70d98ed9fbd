// Large plot files converted in chunks on several cores, for every mode alike. Each chunk is
// read at its place in the plot file and converted on a worker from the state it is expected
// to start in, into a script text of its own; in order, a chunk's text is taken only where
// that state was the true one and the chunk needed nothing that must happen in order (the
// console, the end of the run, a read beyond its bytes, whatever the mode adds). Otherwise the
// caller converts the usual way from there, the reader's source moved on past what was taken.
// The script comes out byte for byte the same.
//
// The engine (workers, the grid of chunks, taking them in order, giving up) is the same for
// every mode; a mode brings a small part, Mode:
//   State, Base, Findings   its state as a value; what a round needs of the state at its
//                           start; what a worker found out besides the state
//   Main                    the records the caller converts with, in order
//   Records(Console&)       a worker's records: source(), writer(), start(entry, start,
//                           trueState, fastPaths), convertAll(bytes, mostText),
//                           cleanEnd(entry), state(), findings()
//   kCtrlZIsData, kLookBack a Ctrl-Z is data; the most bytes read back from a place to cut
//   kPlaceReach             how many squares of the grid a chunk's end is looked for in: a
//                           chunk whose next square holds no place to cut ends at one in the
//                           squares after it, the chunks of the squares between having no
//                           bytes (a plot that holds places far apart, as long polygons do).
//                           Beyond 1, chunks longer than one and a half squares (long figures,
//                           whose conversion takes much memory at once) are converted by a few
//                           of the workers only, and their room goes back after them
//   stateOf, baseOf, source, writer, console, fastPaths   of the Main
//   enter(bytes, from, limit, entry, base): where a chunk starts at or after from, entry made
//       the state expected there; where there is no place to cut before limit, from (the
//       state as it was) or npos (the chunk is left to the conversion in order)
//   placeToCut(bytes, from, limit): the first place to cut in [from, limit), or npos
//   takes(entry, whole, exit, findings): whether a chunk's text may be taken in the state
//       whole; carryOn(main, whole, exit, findings) then sets the state after it
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "base/console.h"
#include "base/errors.h"
#include "base/files.h"
#include "base/memory_pages.h"
#include "base/posix_process.h"
#include "conversion/plot_bytes.h"
#include "reader/plot_source.h"
#include "script/script_writer.h"

namespace pentrace {

// Chunks of about this size for plots from the size of a script written in the background:
// larger ones gained little and took more memory, smaller ones cost more in taking them.
inline constexpr size_t kPlotChunkSize = size_t{24} << 10;

// Chunks whose text went into the script, and chunks handed back to be converted in order.
struct ChunkStats {
  uint64_t taken = 0;
  uint64_t redone = 0;
  uint64_t longTaken = 0;     // of those taken, converted by the long lanes
  uint64_t longByReader = 0;  // of the long ones taken, converted by the reading thread
};

namespace chunks {

// On a 100 MB board plot twelve converters took 0.8 of the time of eight and fourteen no
// less than twelve; each costs some 60 KB of buffers.
inline constexpr unsigned kMostWorkers = 12;
// A chunk's text may grow to this many bytes per byte of the chunk size (a board plot's
// lines write about three), and to kLeastMostText at least.
inline constexpr size_t kTextPerByte = 8;
inline constexpr size_t kLeastMostText = size_t{1} << 16;
// Bytes read beyond a chunk's square at first, to find where it ends: mostly enough.
inline constexpr size_t kLeastPiece = 4096;
// Workers that convert long chunks, one for this many workers (and one at least). The memory
// a conversion takes at once stays with the heap of the thread that took it: a long figure's,
// many times that of a usual chunk, is then kept by those few, not by every worker. Fewer
// would keep a plot of mostly long figures waiting for them. With fewer workers than this the
// reading thread converts long chunks too: the one lane alone would keep it waiting.
inline constexpr unsigned kWorkersPerLongLane = 3;

// A console that keeps what a chunk shows (the status line of a pen change), to be shown in
// order when the chunk is taken; a chunk that asks, clears, colours or shows much is
// converted in order.
class RecordingDevice : public ConsoleDevice {
 public:
  static constexpr size_t kMostText = 4096;
  void write(std::string_view text) override;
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

// The place and bytes of a chunk, and what its worker left; the mode's values beside them.
struct ChunkBytes {
  // Set by the reading thread.
  InputFile* plot = nullptr;  // the plot file, read at its places from any thread
  uint64_t from = 0;          // the chunk starts at the first place to cut at from here on
  uint64_t base = 0;          // where this round of chunks began: nothing before it is read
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
  bool placeless = false;  // no place to start at: not converted
  // What the conversion left.
  std::string output;
  std::string spill;  // the whole blocks of a text that outgrew one (rare)
  std::string shown;  // what the console shows, written from the start of a line
  bool clean = false;
  bool done = true;       // not being converted, nor waiting to be
  bool byReader = false;  // converted by the reading thread
};

// Reads the plot's bytes from at + chunk.inputSize on into the chunk's input until it holds
// size of them; false where the data end first.
bool readMore(ChunkBytes& chunk, uint64_t at, size_t size);

// A chunk's text goes to the script in pieces that fit the room the writer keeps beyond a
// block: its buffer never grows, and the file is written in the same blocks as by the
// conversion in order.
void writeChunkText(ScriptWriter& writer, std::string_view text);

// Whether the plot can be read at its places from where the source stands, as the workers
// read it.
bool readsAtPlaces(PlotSource& source);

template <class Mode>
struct Chunk : ChunkBytes {
  typename Mode::State entry;  // the state the chunk is expected to start in
  typename Mode::Base atBase;  // of the state where the round began
  typename Mode::State exit;
  typename Mode::Findings findings;
};

// Reads the bytes of the chunk and of a little around it, and finds where it starts and
// ends. Throws where the plot file fails to read.
template <class Mode>
void readChunk(Chunk<Mode>& chunk) {
  constexpr uint64_t kNone = std::string_view::npos;
  constexpr size_t kLookBack = Mode::kLookBack;
  const uint64_t from = chunk.from;
  const uint64_t to = from + chunk.size;  // where the next chunk looks for its start
  const uint64_t readFrom =
      chunk.first ? from : std::max(chunk.base, from > kLookBack ? from - kLookBack : 0);
  // A chunk ends at the first place to cut within the mode's reach of squares from the next
  // one's square, where the next one starts: every such place can be judged with the bytes up
  // to here.
  const uint64_t reach = Mode::kPlaceReach * chunk.size;
  const size_t needed = static_cast<size_t>(to + reach + 1 - readFrom);
  chunk.inputSize = 0;
  chunk.inputAt = readFrom;
  bool more =
      readMore(chunk, readFrom, std::min(needed, static_cast<size_t>(to - readFrom) + kLeastPiece));
  PlotBytes bytes{{chunk.input.get(), chunk.inputSize}, readFrom, chunk.base};
  // A square more at a time: only the room a chunk's ends need is ever touched.
  const auto readFurther = [&] {
    if (!more || chunk.inputSize >= needed) return false;
    more = readMore(chunk, readFrom, std::min(needed, chunk.inputSize + chunk.size));
    bytes.text = {chunk.input.get(), chunk.inputSize};
    return true;
  };
  chunk.start = from;
  if (!chunk.first) {
    chunk.start = Mode::enter(bytes, from, from + reach, chunk.entry, chunk.atBase);
    // (a place beyond the bytes first read, rarely)
    while ((chunk.start == kNone || chunk.start == from) && readFurther())
      chunk.start = Mode::enter(bytes, from, from + reach, chunk.entry, chunk.atBase);
  }
  // A mode whose chunks cannot start but at a place to cut leaves the chunk to the
  // conversion in order where there is none.
  chunk.placeless = chunk.start == kNone;
  if (chunk.placeless) chunk.start = from;
  uint64_t end = Mode::placeToCut(bytes, to, to + reach);
  while (end == kNone && readFurther()) end = Mode::placeToCut(bytes, to, to + reach);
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

// Whether a chunk holds a figure too long to cut, which only the long lanes convert.
template <class Mode>
bool isLong(const ChunkBytes& chunk) {
  return Mode::kPlaceReach > 1 && (chunk.end - chunk.start) * 2 > chunk.size * 3;
}

// A worker's records and the console that records what they show.
template <class Mode>
struct Worker {
  RecordingDevice device;
  Console console{device};
  typename Mode::Records records{console};

  // The writer's own buffer is never written: each chunk brings its own (see convert).
  Worker() { std::string().swap(records.writer().buffer()); }

  // Reads the chunk's bytes; false where there is nothing to convert (the read failed, or
  // there is no place to start at).
  static bool read(Chunk<Mode>& chunk) {
    chunk.clean = false;
    chunk.readFailed = false;
    try {
      readChunk(chunk);
    } catch (...) {
      // Converted in order, the same read shows the failure where it belongs.
      chunk.readFailed = true;
      return false;
    }
    return !chunk.placeless;
  }

  // Converts a chunk whose bytes read() found something in.
  void convert(Chunk<Mode>& chunk) {
    // A chunk over several squares may write as much more.
    chunk.mostText =
        std::max(chunk.mostText, kTextPerByte * static_cast<size_t>(chunk.end - chunk.start));
    const std::string_view bytes(chunk.input.get() + (chunk.start - chunk.inputAt),
                                 static_cast<size_t>(chunk.end - chunk.start));
    PlotSource& source = records.source();
    ScriptWriter& writer = records.writer();
    records.start(chunk.entry, chunk.start, chunk.first, chunk.fastPaths);
    // The chunk's text for the console is written as by a new console, from a line's start;
    // it is taken only where the console stands there.
    console.startAfresh();
    device.written.clear();
    device.used = false;
    source.openView(bytes, Mode::kCtrlZIsData);
    writer.open(std::make_unique<TextOutput>(chunk.spill));
    // The text goes straight into the chunk's own buffer, so that the memory for the texts is
    // that of the chunks in flight, whichever worker writes them.
    chunk.output.clear();
    chunk.spill.clear();
    std::swap(chunk.output, writer.buffer());
    bool clean = false;
    try {
      clean = records.convertAll(bytes, chunk.mostText);
    } catch (...) {
      clean = false;
    }
    std::swap(chunk.output, writer.buffer());
    writer.close();  // its own buffer, empty
    if (!chunk.spill.empty()) {
      chunk.spill += chunk.output;
      std::swap(chunk.spill, chunk.output);
    }
    // A look beyond the bytes shows in endsSeen: the chunk is done again in order.
    clean = clean && source.endsSeen() == 0;
    source.close();
    chunk.clean = clean && !device.used && records.cleanEnd(chunk.entry);
    std::swap(chunk.shown, device.written);
    chunk.exit = records.state();
    chunk.findings = records.findings();
    chunk.byReader = false;
  }
};

template <class Mode>
struct Workers {
  // The chunks' buffers get their room here, once: grown by the workers, they would come
  // from a heap of each worker's and stay there.
  // The reading thread converts too while it waits (records.back() are its own): two chunks
  // more than workers keep every one busy, but on few workers a long chunk at the oldest
  // place holds the ring full while the others wait for chunks; as many as the most workers
  // have give it room.
  Workers(unsigned count, size_t inputBytes, size_t textRoom)
      : chunks(std::max(count, kMostWorkers) + 2),
        inputRoom(inputBytes),
        readerTakesLong(count < kWorkersPerLongLane) {
    for (Chunk<Mode>& chunk : chunks) {
      // Not zeroed: only what is read into it is ever touched.
      chunk.input.reset(new char[inputRoom]);
      chunk.output.reserve(textRoom);
    }
    for (unsigned i = 0; i <= count; ++i) records.push_back(std::make_unique<Worker<Mode>>());
    try {
      const unsigned lanes = (count + kWorkersPerLongLane - 1) / kWorkersPerLongLane;
      for (unsigned i = 0; i < count; ++i)
        threads.emplace_back([this, i, lanes] { work(*records[i], i < lanes); });
    } catch (...) {
      stop();  // the threads that did start
      throw;
    }
  }
  ~Workers() { stop(); }
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;

  void stop() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    wake.notify_all();
    for (std::thread& thread : threads) thread.join();
    threads.clear();
  }

  // takesLong: a long lane, which converts the long chunks first; another worker hands a
  // long chunk it has read on to them.
  void work(Worker<Mode>& own, bool takesLong) {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock,
                [&] { return stopping || !queue.empty() || (takesLong && !longQueue.empty()); });
      if (stopping) return;
      const bool isRead = takesLong && !longQueue.empty();
      Chunk<Mode>* chunk = next(isRead ? longQueue : queue);
      lock.unlock();
      const bool toConvert = isRead || Worker<Mode>::read(*chunk);
      lock.lock();
      if (toConvert && !takesLong && handedOn(*chunk, lock)) continue;
      lock.unlock();
      if (toConvert) own.convert(*chunk);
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

  // Hands a long chunk that was read on to the long lanes.
  bool handedOn(Chunk<Mode>& chunk, std::unique_lock<std::mutex>& lock) {
    if (!isLong<Mode>(chunk)) return false;
    longQueue.push_back(&chunk);
    const bool readerWaits = readerTakesLong && awaited != nullptr;
    lock.unlock();
    // (rare: every worker may wake, and only the long lanes take it)
    wake.notify_all();
    if (readerWaits) doneChanged.notify_one();
    lock.lock();
    return true;
  }

  static Chunk<Mode>* next(std::vector<Chunk<Mode>*>& from) {
    Chunk<Mode>* chunk = from.front();
    from.erase(from.begin());
    return chunk;
  }

  void start(Chunk<Mode>& chunk) {
    // A long chunk's room goes back: every slot would otherwise keep the room of the longest
    // chunk it ever held. What a usual chunk reads first and about the text it writes stay.
    // So does the input of a chunk that read further to find its ends: rare, but over a long
    // plot every slot meets it, and the memory would grow with the plot.
    const size_t keptInput = std::min(inputRoom, chunk.size + Mode::kLookBack + kLeastPiece);
    if (isLong<Mode>(chunk) || chunk.inputSize > keptInput)
      givePagesBack(chunk.input.get() + keptInput, inputRoom - keptInput);
    if (isLong<Mode>(chunk)) {
      const size_t keptText = std::min(chunk.output.capacity(), 3 * chunk.size);
      chunk.output.clear();
      givePagesBack(chunk.output.data() + keptText, chunk.output.capacity() - keptText);
    }
    {
      std::lock_guard lock(mutex);
      chunk.done = false;
      queue.push_back(&chunk);
    }
    wake.notify_one();
  }
  // Waits until chunk is converted, converting the chunks that no worker has taken yet but
  // the long ones (unless readerTakesLong: those first, as a long lane does): the chunks
  // done meanwhile would wait to be taken in order, and no more would start.
  void waitFor(Chunk<Mode>& chunk) {
    std::unique_lock lock(mutex);
    while (!chunk.done) {
      const bool isRead = readerTakesLong && !longQueue.empty();
      if (!isRead && queue.empty()) {
        awaited = &chunk;
        doneChanged.wait(lock);
        awaited = nullptr;
        continue;
      }
      Chunk<Mode>* other = next(isRead ? longQueue : queue);
      lock.unlock();
      const bool toConvert = isRead || Worker<Mode>::read(*other);
      lock.lock();
      if (toConvert && !readerTakesLong && handedOn(*other, lock)) continue;
      lock.unlock();
      if (toConvert) {
        records.back()->convert(*other);
        other->byReader = true;
      }
      lock.lock();
      other->done = true;
    }
  }
  // No chunk waits any more, and none is being converted.
  void settle() {
    std::unique_lock lock(mutex);
    for (auto* waiting : {&queue, &longQueue}) {
      for (Chunk<Mode>* chunk : *waiting) chunk->done = true;
      waiting->clear();
    }
    settling = true;
    doneChanged.wait(lock, [this] {
      return std::all_of(chunks.begin(), chunks.end(), [](const auto& c) { return c.done; });
    });
    settling = false;
  }

  std::vector<std::unique_ptr<Worker<Mode>>> records;
  std::vector<Chunk<Mode>> chunks;  // a ring: those in flight from the oldest on
  std::vector<std::thread> threads;
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable doneChanged;
  size_t inputRoom;      // of each chunk
  bool readerTakesLong;  // the reading thread converts long chunks too
  std::vector<Chunk<Mode>*> queue;
  std::vector<Chunk<Mode>*> longQueue;  // read, waiting for a long lane
  bool stopping = false;
  Chunk<Mode>* awaited = nullptr;  // the chunk the reading thread waits for
  bool settling = false;           // the reading thread waits for every chunk
};

}  // namespace chunks

template <class Mode>
class ChunkEngine {
 public:
  // No converting is done by fewer than two cores: then run() leaves everything to the caller.
  // givesUp: a plot whose chunks mostly need doing again is left to the caller from then on.
  // stats, where given, counts the chunks.
  ChunkEngine(size_t chunkSize, bool givesUp, ChunkStats* stats);
  ~ChunkEngine();
  ChunkEngine(const ChunkEngine&) = delete;
  ChunkEngine& operator=(const ChunkEngine&) = delete;

  // Converts from the reader's position on in chunks, the plot file read at its places (a
  // file that cannot be is left to the caller). Returns the offset of the plot
  // (PlotSource::consumed) up to which the caller converts the usual way before it calls
  // again; UINT64_MAX: to the end.
  uint64_t run(typename Mode::Main& in);

 private:
  size_t mostText() const {
    return std::max(chunks::kTextPerByte * chunkSize_, chunks::kLeastMostText);
  }

  std::unique_ptr<chunks::Workers<Mode>> workers_;
  size_t chunkSize_;
  bool givesUp_;
  bool off_ = false;  // chunks given up for this plot
  ChunkStats ownStats_;
  ChunkStats* stats_;
};

// A mode's part defines its Records in its own source file, which instantiates the engine
// (template class ChunkEngine<Mode>;); its header declares that with extern template.
template <class Mode>
ChunkEngine<Mode>::ChunkEngine(size_t chunkSize, bool givesUp, ChunkStats* stats)
    : chunkSize_(chunkSize), givesUp_(givesUp), stats_(stats ? stats : &ownStats_) {}

template <class Mode>
ChunkEngine<Mode>::~ChunkEngine() = default;

template <class Mode>
uint64_t ChunkEngine<Mode>::run(typename Mode::Main& in) {
  constexpr uint64_t kToTheEnd = UINT64_MAX;
  if (off_) return kToTheEnd;
  PlotSource& source = Mode::source(in);
  // A plot whose chunks mostly need doing again is done in order; the workers go. So is a
  // plot that cannot be read at its places, which is how the workers read it.
  if (!chunks::readsAtPlaces(source) ||
      (givesUp_ && stats_->redone > 3 && stats_->redone > stats_->taken)) {
    off_ = true;
    workers_.reset();
    return kToTheEnd;
  }
  if (!workers_) {
    const unsigned count = workersBeside(chunks::kMostWorkers);
    try {
      if (count != 0)
        workers_ = std::make_unique<chunks::Workers<Mode>>(
            count, (1 + Mode::kPlaceReach) * chunkSize_ + Mode::kLookBack + chunks::kLeastPiece,
            mostText() + ScriptWriter::kSlack);
    } catch (const std::system_error&) {
      // No threads to be had: the conversion in order needs none.
    }
    if (!workers_) {
      off_ = true;
      return kToTheEnd;
    }
  }
  chunks::Workers<Mode>& workers = *workers_;
  std::vector<chunks::Chunk<Mode>>& ring = workers.chunks;
  const size_t slots = ring.size();

  // The chunks of this round lie on a grid from here; the workers read them themselves.
  // A chunk starts at the first place to cut at in its square of the grid, in the state the
  // mode expects there; where there is none, at the square's start, in the state as it was.
  const uint64_t base = source.consumed();
  const typename Mode::Base baseState = Mode::baseOf(in);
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
      chunks::Chunk<Mode>& chunk = ring[(oldest + flying) % slots];
      chunk.entry = Mode::stateOf(in);
      chunk.atBase = baseState;
      chunk.plot = source.file();
      chunk.from = nextFrom;
      chunk.base = base;
      chunk.size = chunkSize_;
      chunk.first = nextFrom == base;
      chunk.fastPaths = Mode::fastPaths(in);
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
    chunks::Chunk<Mode>& chunk = ring[oldest];
    workers.waitFor(chunk);
    // A failed read, a file that changed under the workers, or nothing left: the rest in
    // order.
    if (chunk.readFailed || chunk.start != taken || (chunk.start == chunk.end && chunk.last)) {
      return stop(kToTheEnd);
    }
    // A chunk of a square that an earlier chunk spans.
    if (chunk.start == chunk.end) {
      oldest = (oldest + 1) % slots;
      --flying;
      startMore();
      continue;
    }
    Console& console = Mode::console(in);
    const bool shownInPlace = chunk.shown.empty() || console.column() == 0;
    const typename Mode::State whole = Mode::stateOf(in);
    if (!chunk.clean || !shownInPlace ||
        !Mode::takes(chunk.entry, whole, chunk.exit, chunk.findings)) {
      ++stats_->redone;
      return stop(chunk.end);
    }
    chunks::writeChunkText(Mode::writer(in), chunk.output);
    if (!chunk.shown.empty()) console.picture(chunk.shown);
    Mode::carryOn(in, whole, chunk.exit, chunk.findings);
    taken = chunk.end;
    ++stats_->taken;
    if (chunks::isLong<Mode>(chunk)) {
      ++stats_->longTaken;
      if (chunk.byReader) ++stats_->longByReader;
    }
    oldest = (oldest + 1) % slots;
    --flying;
    if (chunk.last) return stop(kToTheEnd);
    startMore();
  }
}

}  // namespace pentrace
