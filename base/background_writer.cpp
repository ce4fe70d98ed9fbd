#include "base/background_writer.h"

#include "base/errors.h"

namespace pentrace {

BackgroundWriter::BackgroundWriter(OutputFile& file, size_t capacity) : file_(file) {
  for (std::string& buffer : ring_) buffer.reserve(capacity);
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

void BackgroundWriter::handOver(std::string& full, size_t size) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return error_ != 0 || count_ < kQueueLength; });
  throwIfFailed();
  std::string& next = ring_[(first_ + count_) % kQueueLength];
  // The spare buffer takes the rest; the full one, cut to size, goes into the queue in its
  // place. Both keep their capacity, so nothing is allocated once each has been used.
  next.assign(full, size);
  full.resize(size);
  full.swap(next);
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
    // The buffer at first_ stays out of the owner's reach until count_ goes down.
    std::string& buffer = ring_[first_];
    lock.unlock();
    int error = 0;
    try {
      file_.write(buffer.data(), buffer.size());
    } catch (const PentraceError& failure) {
      error = failure.code;
    } catch (...) {
      error = kDeviceIoError;
    }
    buffer.clear();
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
