#include "preview/drawing_in_parts.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

#include "base/posix_process.h"

namespace pentrace {

namespace {

constexpr uint64_t kToEnd = std::numeric_limits<uint64_t>::max();
// A part longer than this many part sizes (long lines) is read by the picture's thread as
// it comes, and so is one whose picture grows beyond half as much again as a part's picture
// should be: the parts in flight hold 10 MB at most.
constexpr uint64_t kLongestPart = 8;
constexpr unsigned kMostWorkers = 15;
// Each part in flight holds several copies of the reading's state: where it holds more than
// this (many layer names, a long text in progress), the picture's thread reads on alone, as
// fifteen workers' copies would pass the preview's 16 MB.
constexpr StateBound kStateInParts{256, 64 * 1024};

// Bytes begin to end of the script, read at their places.
class ScriptRange : public InputFile {
 public:
  ScriptRange(InputFile& file, uint64_t begin, uint64_t end) : file_(file), at_(begin), end_(end) {}
  size_t read(char* buffer, size_t size) override {
    size_t want = static_cast<size_t>(std::min<uint64_t>(size, end_ - at_));
    size_t got = 0;
    if (want == 0 || !file_.readAt(at_, buffer, want, got)) return 0;
    at_ += got;
    return got;
  }
  bool isCharacterDevice() const override { return false; }

 private:
  InputFile& file_;
  uint64_t at_;
  uint64_t end_;
};

// The first line's start in [from, limit), or limit where no line starts there.
uint64_t lineStartIn(InputFile& file, uint64_t from, uint64_t limit) {
  char buffer[4096];
  uint64_t at = from - 1;  // the byte before a line's start ends the line before
  size_t piece = 256;      // a line of the program's scripts is short
  while (at < limit - 1) {
    size_t want = static_cast<size_t>(std::min<uint64_t>(piece, limit - 1 - at));
    size_t got = readFullyAt(file, at, buffer, want);
    if (got == 0) break;
    if (const void* lf = std::memchr(buffer, '\n', got))
      return at + static_cast<uint64_t>(static_cast<const char*>(lf) - buffer) + 1;
    at += got;
    piece = sizeof buffer;
  }
  return limit;
}

// What a reading guessed to stand at a part's start keeps of the path in progress: as the
// picture's writer updates it, without writing anything.
class PathTracker final : public ShapeSink {
 public:
  explicit PathTracker(const PathInProgress& path) : path(path) {}
  void beginPath(const Pen& pen, Point, bool filled) override {
    path = PathInProgress{'M', filled, Double{pen.width / 2}};
  }
  void lineTo(Point) override { path.lastVerb = 'L'; }
  void arcTo(const ArcPiece&) override { path.lastVerb = 'A'; }
  void endPath() override {}
  void circle(const Pen&, Point, double) override {}
  void text(const Pen&, const TextShape&) override {}

  PathInProgress path;
};

struct Slot {
  uint64_t index = 0;
  bool ready = false;
  bool readAhead = false;  // else the picture's thread reads the part
  ScriptState guess;
  PathInProgress guessPath;
  ScriptState end;
  DrawingPart part;
  ScriptWarnings warnings;
  uint64_t lineEnds = 0;
  std::exception_ptr failure;
};

class PartDrawing {
 public:
  PartDrawing(InputFile& script, SvgWriter& writer, ScriptWarnings& warnings, const PartPlan& plan,
              uint64_t size, unsigned workers)
      : script_(script),
        writer_(writer),
        warnings_(warnings),
        plan_(plan),
        size_(size),
        workers_(workers),
        slots_(workers + 2) {}
  ~PartDrawing() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    roomMade_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }
  PartDrawing(const PartDrawing&) = delete;
  PartDrawing& operator=(const PartDrawing&) = delete;

  void draw();

 private:
  uint64_t parts() const { return starts_.size() - 1; }
  uint64_t end(uint64_t part) const { return part + 1 == parts() ? kToEnd : starts_[part + 1]; }
  void work();
  void readAhead(Slot& slot, const ScriptState& base, const PathInProgress& basePath);
  void readInOrder(uint64_t part);
  void cut(uint64_t from, uint64_t step);
  void finish();

  InputFile& script_;
  SvgWriter& writer_;
  ScriptWarnings& warnings_;
  const PartPlan& plan_;
  uint64_t size_;
  std::vector<uint64_t> starts_;  // of the parts, and the script's size last
  uint64_t step_ = 0;             // the parts' size, but the first
  size_t pictureBound_ = 0;       // of a part's picture
  unsigned workers_;
  std::vector<Slot> slots_;
  std::vector<std::thread> threads_;

  // The picture's thread's own.
  ScriptState truth_;
  PathInProgress truthPath_;
  uint64_t lineOffset_ = 0;

  std::mutex mutex_;
  std::condition_variable partDone_;  // to the picture's thread
  std::condition_variable roomMade_;  // to the workers
  bool stop_ = false;
  uint64_t next_ = 1;    // the part the next worker takes; the first is read in order
  uint64_t merged_ = 1;  // parts in the picture
  ScriptState latest_;   // where reading stands after them
  PathInProgress latestPath_;
};

void PartDrawing::work() {
  for (;;) {
    std::unique_lock<std::mutex> lock(mutex_);
    roomMade_.wait(lock,
                   [&] { return stop_ || next_ >= parts() || next_ < merged_ + slots_.size(); });
    if (stop_ || next_ >= parts()) return;
    uint64_t part = next_++;
    Slot& slot = slots_[part % slots_.size()];
    slot.index = part;
    if (!kStateInParts.holds(latest_)) {
      slot.part.clear();
      slot.failure = nullptr;
      slot.readAhead = false;
    } else {
      ScriptState base = latest_;
      PathInProgress basePath = latestPath_;
      lock.unlock();
      readAhead(slot, base, basePath);
      lock.lock();
    }
    slot.ready = true;
    bool awaited = slot.index == merged_;
    lock.unlock();
    if (awaited) partDone_.notify_one();
  }
}

void PartDrawing::readAhead(Slot& slot, const ScriptState& base, const PathInProgress& basePath) {
  slot.part.clear();
  slot.failure = nullptr;
  slot.readAhead = false;
  uint64_t begin = starts_[slot.index];
  uint64_t stop = end(slot.index);
  if (std::min(stop, starts_.back()) - begin > kLongestPart * step_) return;
  try {
    // The guess: reading on from the last state known, over the lines just before the part.
    uint64_t from = begin - std::min(begin, plan_.lookBack);
    uint64_t lines = from == begin ? begin : lineStartIn(script_, from + 1, begin);
    PathTracker tracker(basePath);
    ScriptRange before(script_, lines, begin);
    ScriptReader guessing(before, tracker, base);
    guessing.limitState(kStateInParts);
    guessing.readPart();
    slot.guess = guessing.state();
    slot.guessPath = tracker.path;
    // Room for the largest picture, taken once: the memory stays what the parts used, never
    // grown and left behind.
    slot.part.bytes.reserve(pictureBound_);

    ScriptRange range(script_, begin, stop);
    SvgWriter writer(slot.part, slot.guessPath, pictureBound_);
    ScriptReader reader(range, writer, slot.guess);
    reader.limitState(kStateInParts);
    reader.readPart();
    writer.finishPart();
    slot.end = reader.state();
    slot.warnings = reader.warnings();
    slot.lineEnds = reader.lineEnds();
    slot.readAhead = true;
  } catch (const DrawingPart::Full&) {
    slot.part.clear();
  } catch (const ScriptReader::StateTooLarge&) {
    slot.part.clear();
  } catch (...) {
    slot.failure = std::current_exception();
  }
}

void PartDrawing::readInOrder(uint64_t part) {
  writer_.setPathInProgress(truthPath_);
  ScriptRange range(script_, starts_[part], end(part));
  ScriptReader reader(range, writer_, truth_);
  reader.readPart();
  truth_ = reader.state();
  truthPath_ = writer_.pathInProgress();
  addWarnings(warnings_, reader.warnings(), lineOffset_);
  lineOffset_ += reader.lineEnds();
}

// Parts start at the first line start after every step bytes from from on.
void PartDrawing::cut(uint64_t from, uint64_t step) {
  starts_.pop_back();
  for (uint64_t at = from + step; at < size_; at += step) {
    uint64_t limit = std::min(at + step, size_);
    uint64_t start = lineStartIn(script_, at, limit);
    if (start < limit) starts_.push_back(start);
  }
  starts_.push_back(size_);
}

void PartDrawing::draw() {
  starts_ = {0, size_};
  for (uint64_t at = plan_.partSize; at < size_; at += plan_.partSize) {
    uint64_t limit = std::min(at + plan_.partSize, size_);
    uint64_t start = lineStartIn(script_, at, limit);
    if (start < limit) {
      starts_ = {0, start, size_};
      break;
    }
  }
  uint64_t head = writer_.size();
  readInOrder(0);
  if (parts() < 2) {
    finish();
    return;
  }
  // The rest in parts of about one picture's size each, as the first part's picture goes.
  double perByte = std::max(
      static_cast<double>(writer_.size() - head) / static_cast<double>(starts_[1]), 1.0 / 16);
  // Not below a sixteenth of the largest part: a label at a thousand points would cut the
  // script into parts of a line or two otherwise.
  step_ = std::clamp<uint64_t>(static_cast<uint64_t>(plan_.picturePerPart / perByte),
                               std::max<uint64_t>(plan_.partSize / 16, 1), plan_.partSize);
  pictureBound_ = static_cast<size_t>(plan_.picturePerPart / 2 * 3);
  cut(starts_[1], step_);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    latest_ = truth_;
    latestPath_ = truthPath_;
  }
  // The workers start once the script's first lines set its layers, widths and unit.
  for (unsigned i = 0; i < workers_; ++i) threads_.emplace_back([this] { work(); });
  for (uint64_t part = 1; part < parts(); ++part) {
    Slot& slot = slots_[part % slots_.size()];
    {
      std::unique_lock<std::mutex> lock(mutex_);
      partDone_.wait(lock, [&] { return slot.ready && slot.index == part; });
    }
    if (slot.failure) std::rethrow_exception(slot.failure);
    bool guessed = slot.readAhead && slot.guess == truth_ &&
                   (!truth_.openPath() || slot.guessPath == truthPath_) &&
                   (writer_.bounds().empty || slot.part.bounds.mergeable);
    if (guessed) {
      writer_.addPart(slot.part);
      addWarnings(warnings_, slot.warnings, lineOffset_);
      lineOffset_ += slot.lineEnds;
      truth_ = std::move(slot.end);
      truthPath_ = slot.part.end;
    } else {
      readInOrder(part);
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      slot.ready = false;
      merged_ = part + 1;
      latest_ = truth_;
      latestPath_ = truthPath_;
    }
    roomMade_.notify_one();
  }
  finish();
}

// The script's end closes the command in progress.
void PartDrawing::finish() {
  writer_.setPathInProgress(truthPath_);
  ScriptRange nothing(script_, 0, 0);
  ScriptReader(nothing, writer_, truth_).readAll();
}

}  // namespace

bool drawInParts(InputFile& script, SvgWriter& writer, ScriptWarnings& warnings,
                 const PartPlan& plan) {
  uint64_t size = script.sizeHint();
  unsigned workers = plan.workers;
  if (workers == 0) workers = workersBeside(kMostWorkers);
  if (size < plan.smallest || size == 0 || workers < 2 || plan.partSize == 0) return false;
  char probe;
  size_t got = 0;
  if (!script.readAt(0, &probe, 1, got)) return false;
  PartDrawing(script, writer, warnings, plan, size, workers).draw();
  return true;
}

}  // namespace pentrace
