/*
 * Repeats the calls made on a shape sink, in the same order, on a target sink run by a second
 * thread. The first directCalls calls go straight to the target; after that each call is packed
 * into the current block, which handOver queues and play unpacks into target calls. Only the
 * calling thread touches the current block until it is queued; the queue, the free list and the
 * done and failed flags are shared under one mutex. Without finish, the last partial block is
 * never drawn and a late failure goes unseen.
 */
#include "preview/shape_relay.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace pentrace {

namespace {

// A block is handed over when it holds an eighth of what came so far, between these sizes:
// the drawing starts soon and has little left when the reading ends, and each block costs
// a wake-up of the drawing thread, dear on a shared host.
constexpr size_t kFirstBlock = 1 << 15;
constexpr size_t kBlockSize = 1 << 19;
// Counts only the blocks waiting in the queue; one more may be playing and one filling, so up to
// six hold shapes at once.
constexpr size_t kBlocksInFlight = 4;
// A block is below its limit when a record begins, so this slack past kBlockSize lets a fixed-size
// record fit without growing the buffer.
constexpr size_t kLargestRecord = 256;  // but a text's or a name's bytes

enum Kind : char { kBegin, kFilledBegin, kLine, kArc, kEnd, kCircle, kText, kLayerName };

// What a text carries besides its bytes.
struct TextParts {
  Point origin;
  double size;
  double ratio;
  double degrees;
  bool mirrored;
};

// Copies the value out because records are packed without padding, so it may lie unaligned.
template <typename T>
T take(const char*& at) {
  static_assert(std::is_trivially_copyable_v<T>);
  T value;
  std::memcpy(&value, at, sizeof value);
  at += sizeof value;
  return value;
}

// The view points into the block and holds only while that block is being played.
std::string_view takeBytes(const char*& at) {
  size_t size = take<size_t>(at);
  std::string_view bytes(at, size);
  at += size;
  return bytes;
}

}  // namespace

ShapeRelay::ShapeRelay(ShapeSink& target, uint64_t directCalls)
    : target_(target), directCalls_(directCalls), blockLimit_(kFirstBlock) {
  if (directCalls_ == 0) startDrawing();
}

// Runs after the last direct call has returned, so the target is never called from both threads at
// once.
void ShapeRelay::startDrawing() {
  direct_ = false;
  current_.bytes.resize(kBlockSize + kLargestRecord);
  drawing_ = std::thread([this] { play(); });
}

ShapeRelay::~ShapeRelay() { stop(); }

// Room for size more bytes at the end of the current block; a block grows only for a long
// text.
char* ShapeRelay::room(size_t size) {
  Block& block = current_;
  // Growing may move the buffer, so the returned pointer holds only until the next call.
  if (block.bytes.size() - block.used < size) block.bytes.resize(block.used + size);
  char* at = block.bytes.data() + block.used;
  block.used += size;
  return at;
}

// Nothing but the kind byte describes a record, so the parts must have the same types and order as
// the takes in playBlock.
template <typename... Parts>
void ShapeRelay::record(char kind, const Parts&... parts) {
  static_assert((std::is_trivially_copyable_v<Parts> && ...));
  char* out = room(1 + (sizeof(Parts) + ... + 0));
  *out++ = kind;
  ((std::memcpy(out, &parts, sizeof parts), out += sizeof parts), ...);
}

void ShapeRelay::recordBytes(std::string_view bytes) {
  size_t size = bytes.size();
  char* out = room(sizeof size + size);
  std::memcpy(out, &size, sizeof size);
  if (size != 0) std::memcpy(out + sizeof size, bytes.data(), size);
}

void ShapeRelay::beginPath(const Pen& pen, Point start, bool filled) {
  if (direct_) {
    target_.beginPath(pen, start, filled);
    if (--directCalls_ == 0) startDrawing();
    return;
  }
  record(filled ? kFilledBegin : kBegin, pen, start);
  if (current_.used >= blockLimit_) handOver();
}

void ShapeRelay::lineTo(Point to) {
  if (direct_) {
    target_.lineTo(to);
    if (--directCalls_ == 0) startDrawing();
    return;
  }
  record(kLine, to);
  if (current_.used >= blockLimit_) handOver();
}

void ShapeRelay::arcTo(const ArcPiece& arc) {
  if (direct_) {
    target_.arcTo(arc);
    if (--directCalls_ == 0) startDrawing();
    return;
  }
  record(kArc, arc);
  if (current_.used >= blockLimit_) handOver();
}

void ShapeRelay::endPath() {
  if (direct_) {
    target_.endPath();
    if (--directCalls_ == 0) startDrawing();
    return;
  }
  record(kEnd);
  if (current_.used >= blockLimit_) handOver();
}

void ShapeRelay::circle(const Pen& pen, Point centre, double radius) {
  if (direct_) {
    target_.circle(pen, centre, radius);
    if (--directCalls_ == 0) startDrawing();
    return;
  }
  record(kCircle, pen, centre, radius);
  if (current_.used >= blockLimit_) handOver();
}

void ShapeRelay::text(const Pen& pen, const TextShape& text) {
  if (direct_) {
    target_.text(pen, text);
    if (--directCalls_ == 0) startDrawing();
    return;
  }
  // The text's view is left out, as its pointer could dangle by the time the block plays;
  // recordBytes copies the bytes themselves.
  record(kText, pen, TextParts{text.origin, text.size, text.ratio, text.degrees, text.mirrored});
  recordBytes(text.bytes);
  // Checked only after both pieces are in, so that no record is split over two blocks.
  if (current_.used >= blockLimit_) handOver();
}

void ShapeRelay::layerNamed(int layer, std::string_view name) {
  if (direct_) {
    target_.layerNamed(layer, name);
    if (--directCalls_ == 0) startDrawing();
    return;
  }
  record(kLayerName, layer);
  recordBytes(name);
  if (current_.used >= blockLimit_) handOver();
}

// Waits while enough blocks are in flight; a failure of the drawing thread comes back here.
void ShapeRelay::handOver() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return failed_ || full_.size() < kBlocksInFlight; });
  if (failed_) std::rethrow_exception(failure_);
  handed_ += current_.used;
  // Up to 256 KiB handed over keeps the limit at 32 KiB; 1 MiB gives 128 KiB, and from 4 MiB on it
  // stays at 512 KiB.
  blockLimit_ = std::clamp<uint64_t>(handed_ / 8, kFirstBlock, kBlockSize);
  full_.push_back(std::move(current_));
  Block next;
  if (!free_.empty()) {
    next = std::move(free_.back());
    free_.pop_back();
  }
  lock.unlock();
  changed_.notify_all();
  next.used = 0;
  // Done after unlocking, so that sizing a new buffer does not hold up the drawing thread.
  if (next.bytes.size() < kBlockSize + kLargestRecord)
    next.bytes.resize(kBlockSize + kLargestRecord);
  current_ = std::move(next);
}

void ShapeRelay::play() {
  for (;;) {
    Block block;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return done_ || !full_.empty(); });
      // done_ alone does not end the loop: blocks still queued are played first, which finish
      // relies on.
      if (full_.empty()) return;
      block = std::move(full_.front());
      full_.pop_front();
    }
    changed_.notify_all();
    try {
      playBlock(block);
    } catch (...) {
      std::lock_guard lock(mutex_);
      failed_ = true;
      failure_ = std::current_exception();
      // Nobody will play these blocks now; the notification wakes a caller waiting for room, which
      // then sees failed_.
      full_.clear();
      changed_.notify_all();
      return;
    }
    std::lock_guard lock(mutex_);
    free_.push_back(std::move(block));
  }
}

void ShapeRelay::playBlock(const Block& block) {
  const char* at = block.bytes.data();
  const char* end = at + block.used;
  while (at != end) {
    char kind = *at++;
    switch (kind) {
      case kBegin:
      case kFilledBegin: {
        // Taken in its own statement because the order in which call arguments are evaluated is
        // not fixed.
        Pen pen = take<Pen>(at);
        target_.beginPath(pen, take<Point>(at), kind == kFilledBegin);
        break;
      }
      case kLine:
        target_.lineTo(take<Point>(at));
        break;
      case kArc:
        target_.arcTo(take<ArcPiece>(at));
        break;
      case kEnd:
        target_.endPath();
        break;
      case kCircle: {
        Pen pen = take<Pen>(at);
        Point centre = take<Point>(at);
        target_.circle(pen, centre, take<double>(at));
        break;
      }
      case kText: {
        Pen pen = take<Pen>(at);
        TextParts parts = take<TextParts>(at);
        TextShape text{parts.origin, takeBytes(at), parts.size,
                       parts.ratio,  parts.degrees, parts.mirrored};
        target_.text(pen, text);
        break;
      }
      case kLayerName: {
        int layer = take<int>(at);
        target_.layerNamed(layer, takeBytes(at));
        break;
      }
    }
  }
}

// Once the thread is joined nothing plays further blocks, so no shape may follow this call.
void ShapeRelay::finish() {
  if (direct_) return;
  {
    std::unique_lock lock(mutex_);
    if (!failed_ && current_.used != 0) {
      changed_.wait(lock, [this] { return failed_ || full_.size() < kBlocksInFlight; });
      if (!failed_) full_.push_back(std::move(current_));
    }
    done_ = true;
  }
  changed_.notify_all();
  if (drawing_.joinable()) drawing_.join();
  current_ = Block{};
  if (failed_) std::rethrow_exception(failure_);
}

// Unlike finish, drops the queued blocks and reports no failure, as the destructor needs; it still
// waits for the block being played.
void ShapeRelay::stop() {
  {
    std::lock_guard lock(mutex_);
    done_ = true;
    full_.clear();
  }
  changed_.notify_all();
  if (drawing_.joinable()) drawing_.join();
}

}  // namespace pentrace
