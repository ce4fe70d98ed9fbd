#include "reader/plot_source.h"

#include <cstring>

namespace pentrace {

namespace {
constexpr size_t kBufferSize = 1 << 18;
}

PlotSource::PlotSource() : buffer_(kBufferSize) {}

void PlotSource::open(std::unique_ptr<InputFile> file) {
  file_ = std::move(file);
  characterDevice_ = file_ && file_->isCharacterDevice();
  ctrlZIsData_ = false;
  pos_ = end_ = 0;
  atEnd_ = file_ == nullptr;
}

void PlotSource::close() {
  file_.reset();
  pos_ = end_ = 0;
  atEnd_ = true;
}

bool PlotSource::refill() {
  if (atEnd_) return false;
  end_ = file_->read(buffer_.data(), buffer_.size());
  pos_ = 0;
  if (!characterDevice_ && !ctrlZIsData_) {
    const void* ctrlZ = std::memchr(buffer_.data(), 26, end_);
    if (ctrlZ != nullptr) {
      end_ = static_cast<size_t>(static_cast<const char*>(ctrlZ) - buffer_.data());
      atEnd_ = true;
    }
  }
  if (end_ == 0) atEnd_ = true;
  return end_ != 0;
}

size_t TextInput::read(char* buffer, size_t size) {
  size_t count = text_.copy(buffer, size, pos_);
  pos_ += count;
  return count;
}

}  // namespace pentrace
