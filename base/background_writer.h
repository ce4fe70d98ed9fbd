// Writes the buffers handed to it to an output file on a thread of its own, in the order
// they came, so that the converter fills the next buffer while the host takes the last. A
// failed write stops the thread; its code is thrown by the next call from the owner.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "base/files.h"

namespace pentrace {

class BackgroundWriter {
 public:
  // Full buffers that may wait or be written while the owner fills one more: one, as more
  // gained nothing measurable and cost a block of memory each.
  static constexpr int kQueueLength = 1;

  // Each buffer of the queue gets room for capacity bytes.
  BackgroundWriter(OutputFile& file, size_t capacity);
  // Stops the thread; what is still queued is dropped (call drain() to keep it).
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Queues full[0, size) for writing and puts an empty buffer (of the same capacity) in its
  // place, with full[size, end) moved to its front. Waits while every buffer is in flight.
  void handOver(std::string& full, size_t size);
  // Waits until everything handed over is written.
  void drain();

 private:
  void writeLoop();
  void throwIfFailed();  // with the lock held

  OutputFile& file_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string ring_[kQueueLength];  // queued from first_, count_ of them; the rest spare
  int first_ = 0;
  int count_ = 0;
  bool stopping_ = false;
  int error_ = 0;
  std::thread thread_;
};

}  // namespace pentrace
