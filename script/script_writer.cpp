#include "script/script_writer.h"

#include "base/errors.h"

namespace pentrace {

namespace {

// The most point lines a block holds: the shortest is 27 bytes.
constexpr size_t kPointRoom = (ScriptWriter::kBlockSize + ScriptWriter::kSlack) / 24;

}  // namespace

ScriptWriter::ScriptWriter() { block_.text.reserve(kBlockSize + kSlack); }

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
  block_.text.clear();
  block_.points.clear();
  file_ = std::move(file);
  if (inBackground) {
    block_.points.reserve(kPointRoom);
    background_ = std::make_unique<BackgroundWriter>(*file_, kBlockSize + kSlack, kPointRoom);
  }
  inBackground_ = inBackground;
}

void ScriptWriter::close() {
  if (!file_) return;
  std::unique_ptr<OutputFile> file = std::move(file_);
  std::unique_ptr<BackgroundWriter> background = std::move(background_);
  inBackground_ = false;
  ScriptBlock pending;
  std::swap(pending, block_);
  block_.text.reserve(kBlockSize + kSlack);
  try {
    if (background) {
      background->drain();
      background.reset();
    }
    fillBlankPoints(pending);
    if (!pending.text.empty()) file->write(pending.text.data(), pending.text.size());
    file->close();
  } catch (PentraceError& error) {
    error.inScript = true;
    throw;
  }
}

void ScriptWriter::failNotOpen() { throw PentraceError{kBadFileNumber}; }

void ScriptWriter::write(std::string_view text) {
  requireOpen();
  block_.text.append(text);
  flushIfFull();
}

void ScriptWriter::lineEnd() {
  requireOpen();
  block_.text.append("\r\n");
  flushIfFull();
}

void ScriptWriter::line(std::string_view text) {
  requireOpen();
  block_.text.append(text);
  block_.text.append("\r\n");
  flushIfFull();
}

void ScriptWriter::flushBlocks() {
  size_t whole = block_.text.size() / kBlockSize * kBlockSize;
  try {
    if (background_) {
      background_->handOver(block_, whole);
      return;
    }
    file_->write(block_.text.data(), whole);
  } catch (PentraceError& error) {
    error.inScript = true;
    throw;
  }
  block_.text.erase(0, whole);
}

}  // namespace pentrace
