// Writes the blocks of a script handed to it to an output file on a thread of its own, in
// the order they came, so that the converter fills the next block while the host takes the
// last. The thread also fills in the coordinate fields that a block left blank (the digit
// work of the point lines). A failed write stops the thread; its code is thrown by the next
// call from the owner.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/files.h"
#include "script/coordinate_field.h"

namespace pentrace {

// Two coordinate fields left blank in a block's text: x at `at`, y kYAfterX bytes behind it;
// or, marked kWide in `at`, two wide fields of the drawing modes, y kWideYAfterX behind.
struct BlankPoint {
  static constexpr uint32_t kYAfterX = 12;      // "####.###### " between the two fields' starts
  static constexpr uint32_t kWideYAfterX = 13;  // "#####.###### "
  static constexpr uint32_t kWide = uint32_t{1} << 31;
  // Bytes from `at` that the fields of any point reach into, and more.
  static constexpr uint32_t kReach = 2 * kWideYAfterX;
  uint32_t at;
  float x;
  float y;
  uint32_t position() const { return at & ~kWide; }
};

// The text of a script block and the points still to be filled in.
struct ScriptBlock {
  std::string text;
  std::vector<BlankPoint> points;
};

// Fills in one blank point of a text, or all of a block's; each value known to fit its field.
inline void fillBlankPoint(char* text, const BlankPoint& point) {
  if ((point.at & BlankPoint::kWide) != 0) {
    char* const x = text + point.position();
    writeWideSingleCoordinate(x, point.x);
    writeWideSingleCoordinate(x + BlankPoint::kWideYAfterX, point.y);
    return;
  }
  writeSingleCoordinate(text + point.at, point.x);
  writeSingleCoordinate(text + point.at + BlankPoint::kYAfterX, point.y);
}
void fillBlankPoints(ScriptBlock& block);

class BackgroundWriter {
 public:
  // Full blocks that may wait or be written while the owner fills one more: one, as more
  // gained nothing measurable and cost a block of memory each.
  static constexpr int kQueueLength = 1;

  // Each block of the queue gets room for capacity bytes and points points.
  BackgroundWriter(OutputFile& file, size_t capacity, size_t points);
  // Stops the thread; what is still queued is dropped (call drain() to keep it).
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Queues the first size bytes of full and the points among them, and puts an empty block
  // (of the same capacity) in its place, holding the rest of the text and of the points,
  // moved to its front. A point across the cut is filled in first. Waits while every block
  // is in flight.
  void handOver(ScriptBlock& full, size_t size);
  // Waits until everything handed over is written.
  void drain();

 private:
  void writeLoop();
  void throwIfFailed();  // with the lock held

  OutputFile& file_;
  std::mutex mutex_;
  std::condition_variable changed_;
  ScriptBlock ring_[kQueueLength];  // queued from first_, count_ of them; the rest spare
  int first_ = 0;
  int count_ = 0;
  bool stopping_ = false;
  int error_ = 0;
  std::thread thread_;
};

}  // namespace pentrace
