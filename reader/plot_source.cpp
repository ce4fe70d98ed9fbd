#include "reader/plot_source.h"

#include <cstring>

#include "base/errors.h"

namespace pentrace {

PlotSource::PlotSource() : PlotSource(kBufferSize) {}
PlotSource::PlotSource(size_t bufferSize) : buffer_(bufferSize), bufferSize_(bufferSize) {}

void PlotSource::open(std::unique_ptr<InputFile> file) {
  file_ = std::move(file);
  characterDevice_ = file_ && file_->isCharacterDevice();
  ctrlZIsData_ = false;
  pos_ = end_ = 0;
  filled_ = endsSeen_ = 0;
  pendingFailure_ = 0;
  atEnd_ = file_ == nullptr;
}

void PlotSource::close() {
  file_.reset();
  pos_ = end_ = 0;
  pendingFailure_ = 0;
  atEnd_ = true;
}

bool PlotSource::refill() {
  if (atEnd_) {
    ++endsSeen_;
    return false;
  }
  if (pendingFailure_ != 0) {
    const int code = pendingFailure_;
    pendingFailure_ = 0;
    throw PentraceError{code};
  }
  // A buffer grown by putBack goes back to its usual size once emptied.
  if (buffer_.size() != bufferSize_) std::vector<char>(bufferSize_).swap(buffer_);
  end_ = file_->read(buffer_.data(), buffer_.size());
  pos_ = 0;
  if (!characterDevice_ && !ctrlZIsData_) {
    const void* ctrlZ = std::memchr(buffer_.data(), 26, end_);
    if (ctrlZ != nullptr) {
      end_ = static_cast<size_t>(static_cast<const char*>(ctrlZ) - buffer_.data());
      atEnd_ = true;
    }
  }
  if (end_ == 0) {
    atEnd_ = true;
    ++endsSeen_;
  }
  filled_ += end_;
  return end_ != 0;
}

void PlotSource::putBack(std::vector<char> bytes, size_t count) {
  if (count == 0) return;
  bytes.resize(count + (end_ - pos_));
  std::memcpy(bytes.data() + count, buffer_.data() + pos_, end_ - pos_);
  buffer_.swap(bytes);
  pos_ = 0;
  end_ = buffer_.size();
  // consumed() drops by the bytes put back; filled_ stays.
}

size_t ViewInput::read(char* buffer, size_t size) {
  const size_t count = text_.copy(buffer, size);
  text_.remove_prefix(count);
  return count;
}

size_t TextInput::read(char* buffer, size_t size) {
  size_t count = text_.copy(buffer, size, pos_);
  pos_ += count;
  return count;
}

}  // namespace pentrace
