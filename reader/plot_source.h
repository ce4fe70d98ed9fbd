// The plot file's bytes through a large buffer: one virtual read per buffer, and the end of
// data as the plot file defines it (a regular file also ends at its first Ctrl-Z).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/files.h"

namespace pentrace {

class PlotSource {
 public:
  static constexpr int kEnd = -1;
  static constexpr size_t kBufferSize = size_t{1} << 18;  // a plot file's buffer

  PlotSource();
  // A buffer of its own size: for the plot's chunks, which are smaller than a file's buffer.
  explicit PlotSource(size_t bufferSize);
  void open(std::unique_ptr<InputFile> file);
  // Closing a source that is not open is no error.
  void close();
  bool isOpen() const { return file_ != nullptr; }
  bool isCharacterDevice() const { return characterDevice_; }
  // The plot file's size where the host tells it ahead, else 0.
  uint64_t sizeHint() const { return file_ ? file_->sizeHint() : 0; }
  // From now on a Ctrl-Z is data in a regular file too, as in the binary data that a PCL
  // wrapper may carry. Call it before the first read.
  void takeCtrlZAsData() { ctrlZIsData_ = true; }

  // The next byte without taking it, or kEnd when the data have ended. A regular file's
  // buffer is cut at its first Ctrl-Z when filled, so the bytes need no test of their own.
  int peek() {
    if (pos_ == end_ && !refill()) return kEnd;
    return static_cast<unsigned char>(buffer_[pos_]);
  }
  // Takes the next byte, or returns kEnd when the data have ended.
  int take() {
    int c = peek();
    if (c != kEnd) ++pos_;
    return c;
  }
  // The bytes left in the buffer, filling it first when it is empty; empty when the data have
  // ended. Nothing is taken until skip(n) takes the first n of them.
  std::string_view buffered() {
    if (pos_ == end_ && !refill()) return {};
    return {buffer_.data() + pos_, end_ - pos_};
  }
  void skip(size_t count) { pos_ += count; }

  // The bytes left in the buffer, without filling it.
  size_t held() const { return end_ - pos_; }
  // Bytes taken since open(), put-back ones excluded.
  uint64_t consumed() const { return filled_ - (end_ - pos_); }
  // Times the end of data was met (by peek, take or buffered): a reader that met it looked
  // beyond the bytes it was given.
  uint64_t endsSeen() const { return endsSeen_; }
  // Makes bytes taken (the front of `bytes`, of size count) the next ones to come again,
  // ahead of the rest of the buffer; `bytes` becomes the buffer for now.
  void putBack(std::vector<char> bytes, size_t count);
  // The read that failed with code, after bytes taken since: it fails again once they are
  // used up, where reading them in order would have met it.
  void failAfterBuffer(int code) { pendingFailure_ = code; }

 private:
  bool refill();

  std::unique_ptr<InputFile> file_;
  std::vector<char> buffer_;
  size_t pos_ = 0;
  size_t end_ = 0;
  bool atEnd_ = false;
  bool characterDevice_ = false;
  bool ctrlZIsData_ = false;
  size_t bufferSize_;
  uint64_t filled_ = 0;
  uint64_t endsSeen_ = 0;
  int pendingFailure_ = 0;
};

// Bytes held elsewhere as an input file; they must outlive it.
class ViewInput : public InputFile {
 public:
  explicit ViewInput(std::string_view text) : text_(text) {}
  size_t read(char* buffer, size_t size) override;
  bool isCharacterDevice() const override { return false; }

 private:
  std::string_view text_;
};

// A plot text held in memory as an input file: for plot readers built on a string.
class TextInput : public InputFile {
 public:
  explicit TextInput(std::string text, bool characterDevice = false)
      : text_(std::move(text)), characterDevice_(characterDevice) {}
  size_t read(char* buffer, size_t size) override;
  bool isCharacterDevice() const override { return characterDevice_; }

 private:
  std::string text_;
  size_t pos_ = 0;
  bool characterDevice_;
};

}  // namespace pentrace
