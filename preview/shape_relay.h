// Carries the shapes from the thread that reads the script to one that draws them, so that
// reading and writing the picture overlap. The calls are recorded in blocks, at most a few
// in flight, and played to the drawing sink in their order: what it gets is what a direct
// call would have given it.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "preview/shapes.h"

namespace pentrace {

class ShapeRelay : public ShapeSink {
 public:
  // Plays the shapes to target: the first directCalls at once, for a small script would lose
  // more to a thread's start than it wins, the others in a thread of their own.
  static constexpr uint64_t kDirectCalls = 150000;
  explicit ShapeRelay(ShapeSink& target, uint64_t directCalls = kDirectCalls);
  // Stops the drawing thread where finish() did not: what is left is dropped.
  ~ShapeRelay() override;
  ShapeRelay(const ShapeRelay&) = delete;
  ShapeRelay& operator=(const ShapeRelay&) = delete;

  void beginPath(const Pen& pen, Point start, bool filled) override;
  void lineTo(Point to) override;
  void arcTo(const ArcPiece& arc) override;
  void endPath() override;
  void circle(const Pen& pen, Point centre, double radius) override;
  void text(const Pen& pen, const TextShape& text) override;
  void layerNamed(int layer, std::string_view name) override;

  // Returns once the target has every shape; rethrows what the target threw. A call after
  // the target failed rethrows that too, so that reading stops.
  void finish();

 private:
  struct Block {
    std::vector<char> bytes;  // filled up to used
    size_t used = 0;
  };
  char* room(size_t size);
  template <typename... Parts>
  void record(char kind, const Parts&... parts);
  void recordBytes(std::string_view bytes);
  void handOver();
  void play();
  void playBlock(const Block& block);
  void stop();
  void startDrawing();

  ShapeSink& target_;
  bool direct_ = true;    // no drawing thread yet
  uint64_t directCalls_;  // left to make before the drawing thread starts
  Block current_;
  size_t blockLimit_;
  uint64_t handed_ = 0;  // bytes of the blocks handed over
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Block> full_;   // handed over, in order
  std::vector<Block> free_;  // played, to be filled again
  bool done_ = false;        // nothing more comes
  bool failed_ = false;
  std::exception_ptr failure_;
  std::thread drawing_;
};

}  // namespace pentrace
