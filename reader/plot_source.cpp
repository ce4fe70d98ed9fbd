/*
 * Serves plot bytes from a buffer or a borrowed view, refilling only when the current bytes are
 * used up. The position in the data is filled_ less what is still unread, so each refill, skip and
 * cut must keep the two in step. Once atEnd_ is set, no further read reaches the file.
 */
#include "reader/plot_source.h"

#include <cstring>

namespace pentrace {

namespace {

// The bytes of data before its first Ctrl-Z, where a regular file's data end.
size_t beforeCtrlZ(const char* data, size_t size) {
  const void* ctrlZ = size != 0 ? std::memchr(data, 26, size) : nullptr;
  return ctrlZ != nullptr ? static_cast<size_t>(static_cast<const char*>(ctrlZ) - data) : size;
}

// The offset test keeps copy() from throwing beyond the text; such a read gets 0 bytes.
size_t copyAt(std::string_view text, uint64_t offset, char* buffer, size_t size) {
  return offset < text.size() ? text.copy(buffer, size, static_cast<size_t>(offset)) : 0;
}

}  // namespace

PlotSource::PlotSource() : PlotSource(kBufferSize) {}
PlotSource::PlotSource(size_t bufferSize) : buffer_(bufferSize), data_(buffer_.data()) {}

void PlotSource::open(std::unique_ptr<InputFile> file) {
  file_ = std::move(file);
  characterDevice_ = file_ && file_->isCharacterDevice();
  ctrlZIsData_ = false;
  data_ = buffer_.data();
  pos_ = end_ = 0;
  filled_ = endsSeen_ = 0;
  readsAtPlaces_ = false;
  atEnd_ = file_ == nullptr;
}

void PlotSource::openView(std::string_view bytes, bool ctrlZIsData) {
  // Must come first, since open() resets the fields set below; it also leaves atEnd_ set, so a
  // used-up view never reads the null file.
  open(nullptr);
  ctrlZIsData_ = ctrlZIsData;
  data_ = bytes.data();
  end_ = ctrlZIsData ? bytes.size() : beforeCtrlZ(data_, bytes.size());
  filled_ = end_;
}

void PlotSource::close() {
  file_.reset();
  data_ = buffer_.data();
  pos_ = end_ = 0;
  readsAtPlaces_ = false;
  atEnd_ = true;
}

bool PlotSource::refill() {
  if (atEnd_) {
    ++endsSeen_;
    return false;
  }
  if (readsAtPlaces_) {
    if (!file_->readAt(filled_, buffer_.data(), buffer_.size(), end_)) end_ = 0;
  } else {
    end_ = file_->read(buffer_.data(), buffer_.size());
  }
  pos_ = 0;
  data_ = buffer_.data();
  if (!characterDevice_ && !ctrlZIsData_) {
    const size_t kept = beforeCtrlZ(data_, end_);
    // With "PU;", Ctrl-Z, "XY", end_ drops from 6 to 3: three bytes are served and the next refill
    // reports the end.
    if (kept != end_) {
      end_ = kept;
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

void PlotSource::skipTo(uint64_t offset) {
  const uint64_t at = consumed();
  if (offset <= at) return;
  if (offset - at <= end_ - pos_) {
    pos_ += static_cast<size_t>(offset - at);
    return;
  }
  // With 100 bytes filled and 40 taken, offset 70 only moves pos_; offset 500 drops the buffer and
  // the next refill reads at 500.
  pos_ = end_ = 0;
  filled_ = offset;
  readsAtPlaces_ = !atEnd_;
}

// Leaves pos_ alone, so sequential reads are not disturbed.
bool TextInput::readAt(uint64_t offset, char* buffer, size_t size, size_t& got) {
  if (characterDevice_) return false;
  got = copyAt(text_, offset, buffer, size);
  return true;
}

size_t TextInput::read(char* buffer, size_t size) {
  size_t count = text_.copy(buffer, size, pos_);
  pos_ += count;
  return count;
}

}  // namespace pentrace
