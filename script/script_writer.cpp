#include "script/script_writer.h"

#include "base/errors.h"

namespace pentrace {

ScriptWriter::ScriptWriter() { buffer_.reserve(kBlockSize + kSlack); }

ScriptWriter::~ScriptWriter() {
  // A run that ends by an exception has closed its files already; never throw from here.
  if (file_) {
    try {
      close();
    } catch (...) {
    }
  }
}

void ScriptWriter::open(std::unique_ptr<OutputFile> file, bool inBackground) {
  buffer_.clear();
  file_ = std::move(file);
  if (inBackground) background_ = std::make_unique<BackgroundWriter>(*file_, kBlockSize + kSlack);
}

void ScriptWriter::close() {
  if (!file_) return;
  std::unique_ptr<OutputFile> file = std::move(file_);
  std::unique_ptr<BackgroundWriter> background = std::move(background_);
  std::string pending;
  pending.swap(buffer_);
  buffer_.reserve(kBlockSize + kSlack);
  try {
    if (background) {
      background->drain();
      background.reset();
    }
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

void ScriptWriter::flushBlocks() {
  size_t whole = buffer_.size() / kBlockSize * kBlockSize;
  try {
    if (background_) {
      background_->handOver(buffer_, whole);
      return;
    }
    file_->write(buffer_.data(), whole);
  } catch (PentraceError& error) {
    error.inScript = true;
    throw;
  }
  buffer_.erase(0, whole);
}

}  // namespace pentrace
