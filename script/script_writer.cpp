#include "script/script_writer.h"

#include "base/errors.h"

namespace pentrace {

ScriptWriter::ScriptWriter() { buffer_.reserve(kFlushSize + 4096); }

// Every end of a run closes the script first; a file still open here belongs to a run that
// broke off, and is dropped by its own destructor, leaving the earlier script in place.
ScriptWriter::~ScriptWriter() = default;

void ScriptWriter::open(std::unique_ptr<OutputFile> file) {
  buffer_.clear();
  flushed_ = 0;
  setAside_.reset();
  file_ = std::move(file);
}

void ScriptWriter::setAside() {
  if (!file_) return;
  flush();
  setAside_ = std::move(file_);
}

void ScriptWriter::close() {
  if (!file_ && setAside_) file_ = std::move(setAside_);
  if (!file_) return;
  std::unique_ptr<OutputFile> file = std::move(file_);
  std::string pending;
  pending.swap(buffer_);
  buffer_.reserve(kFlushSize + 4096);
  try {
    if (!pending.empty()) file->write(pending.data(), pending.size());
    file->close();
  } catch (PentraceError& error) {
    error.inScript = true;
    throw;
  }
}

void ScriptWriter::requireOpen() const {
  if (!file_) throw PentraceError{kBadFileNumber};
}

void ScriptWriter::write(std::string_view text) {
  requireOpen();
  buffer_.append(text);
  flushIfFull();
}

void ScriptWriter::lineEnd() {
  requireOpen();
  buffer_.append("\r\n");
  flushIfFull();
}

void ScriptWriter::line(std::string_view text) {
  requireOpen();
  buffer_.append(text);
  buffer_.append("\r\n");
  flushIfFull();
}

void ScriptWriter::flush() {
  if (buffer_.empty()) return;
  try {
    file_->write(buffer_.data(), buffer_.size());
  } catch (PentraceError& error) {
    error.inScript = true;
    throw;
  }
  flushed_ += buffer_.size();
  buffer_.clear();
}

void ScriptWriter::cutBackTo(uint64_t position) {
  if (!file_ || position >= this->position()) return;
  if (position >= flushed_) {
    buffer_.resize(static_cast<size_t>(position - flushed_));
    return;
  }
  buffer_.clear();
  if (file_->cutBackTo(position)) flushed_ = position;
}

}  // namespace pentrace
