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
  // Reads bytes held elsewhere, which must outlive the reading, as the data of a regular file
  // that holds them and no more, without copying them: for the chunks of a large plot. In a
  // mode that takes Ctrl-Z as data the view holds it as data too.
  void openView(std::string_view bytes, bool ctrlZIsData = false);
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
    return static_cast<unsigned char>(data_[pos_]);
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
    return {data_ + pos_, end_ - pos_};
  }
  void skip(size_t count) { pos_ += count; }

  // The bytes left in the buffer, without filling it.
  size_t held() const { return end_ - pos_; }
  std::string_view heldBytes() const { return {data_ + pos_, end_ - pos_}; }
  // Bytes taken since open(), put-back ones excluded.
  uint64_t consumed() const { return filled_ - (end_ - pos_); }
  // Times the end of data was met (by peek, take or buffered): a reader that met it looked
  // beyond the bytes it was given.
  uint64_t endsSeen() const { return endsSeen_; }
  // The file, for readers on other threads that read it at its places (offsets counted from
  // its start, as consumed() counts a file read from there); null when none is open.
  InputFile* file() const { return file_.get(); }
  // Takes the bytes up to offset (not before consumed()) as if they had been read: those
  // beyond the buffer are not read, and the file is read at its places from there on. Where
  // the data have ended, they stay ended.
  void skipTo(uint64_t offset);

 private:
  bool refill();

  std::unique_ptr<InputFile> file_;
  std::vector<char> buffer_;
  const char* data_;  // the buffer's bytes, or those of a view
  size_t pos_ = 0;
  size_t end_ = 0;
  bool atEnd_ = false;
  bool characterDevice_ = false;
  bool ctrlZIsData_ = false;
  uint64_t filled_ = 0;
  uint64_t endsSeen_ = 0;
  bool readsAtPlaces_ = false;  // skipped ahead: the next bytes are those at filled_
};

// A plot text held in memory as an input file: for plot readers built on a string.
class TextInput : public InputFile {
 public:
  explicit TextInput(std::string text, bool characterDevice = false)
      : text_(std::move(text)), characterDevice_(characterDevice) {}
  size_t read(char* buffer, size_t size) override;
  bool isCharacterDevice() const override { return characterDevice_; }
  bool readAt(uint64_t offset, char* buffer, size_t size, size_t& got) override;

 private:
  std::string text_;
  size_t pos_ = 0;
  bool characterDevice_;
};

}  // namespace pentrace
