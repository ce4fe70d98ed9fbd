#include "script/background_writer.h"

#include "base/errors.h"

namespace pentrace {

void fillBlankPoints(ScriptBlock& block) {
  char* text = block.text.data();
  for (const BlankPoint& point : block.points) fillBlankPoint(text, point);
}

BackgroundWriter::BackgroundWriter(OutputFile& file, size_t capacity, size_t points) : file_(file) {
  for (ScriptBlock& block : ring_) {
    block.text.reserve(capacity);
    block.points.reserve(points);
  }
  thread_ = std::thread([this] { writeLoop(); });
}

BackgroundWriter::~BackgroundWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void BackgroundWriter::throwIfFailed() {
  if (error_ != 0) throw PentraceError{error_};
}

void BackgroundWriter::handOver(ScriptBlock& full, size_t size) {
  // The points from the first one that reaches the cut on stay with the owner; one across
  // the cut is filled in here, the others move with the rest of the text.
  std::vector<BlankPoint>& points = full.points;
  size_t kept = points.size();
  while (kept > 0 && points[kept - 1].position() + BlankPoint::kReach > size) --kept;
  const uint32_t cut = static_cast<uint32_t>(size);
  for (size_t i = kept; i < points.size() && points[i].position() < cut; ++i) {
    fillBlankPoint(full.text.data(), points[i]);
    points[i].at = ~0u;  // filled: not moved
  }

  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return error_ != 0 || count_ < kQueueLength; });
  throwIfFailed();
  ScriptBlock& next = ring_[(first_ + count_) % kQueueLength];
  // The spare block takes the rest; the full one, cut to size, goes into the queue in its
  // place. Both keep their capacity, so nothing is allocated once each has been used.
  next.text.assign(full.text, size);
  next.points.clear();
  for (size_t i = kept; i < points.size(); ++i) {
    if (points[i].at == ~0u) continue;
    // (the position moves; the mark of wide fields stays)
    next.points.push_back({points[i].at - cut, points[i].x, points[i].y});
  }
  full.text.resize(size);
  points.resize(kept);
  std::swap(full, next);
  ++count_;
  lock.unlock();
  changed_.notify_all();
}

void BackgroundWriter::drain() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return error_ != 0 || count_ == 0; });
  throwIfFailed();
}

void BackgroundWriter::writeLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || count_ > 0; });
    if (stopping_) return;
    // The block at first_ stays out of the owner's reach until count_ goes down.
    ScriptBlock& block = ring_[first_];
    lock.unlock();
    int error = 0;
    try {
      fillBlankPoints(block);
      file_.write(block.text.data(), block.text.size());
    } catch (const PentraceError& failure) {
      error = failure.code;
    } catch (...) {
      error = kDeviceIoError;
    }
    block.text.clear();
    block.points.clear();
    lock.lock();
    first_ = (first_ + 1) % kQueueLength;
    --count_;
    if (error != 0) {
      error_ = error;
      // What is queued behind a failed write is never written.
      first_ = (first_ + count_) % kQueueLength;
      count_ = 0;
    }
    changed_.notify_all();
    if (error != 0) {
      changed_.wait(lock, [this] { return stopping_; });
      return;
    }
  }
}

}  // namespace pentrace
