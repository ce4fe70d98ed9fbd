#include "script/script_writer.h"

#include "base/errors.h"

namespace pentrace {

ScriptWriter::ScriptWriter() { buffer_.reserve(kFlushSize + 4096); }

ScriptWriter::~ScriptWriter() {
  // A run that ends by an exception has closed its files already; never throw from here.
  if (file_) {
    try {
      close();
    } catch (...) {
    }
  }
}

void ScriptWriter::open(std::unique_ptr<OutputFile> file) {
  buffer_.clear();
  file_ = std::move(file);
}

void ScriptWriter::close() {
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
  buffer_.clear();
}

}  // namespace pentrace
