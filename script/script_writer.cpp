#include "script/script_writer.h"

#include "base/errors.h"

namespace pentrace {

namespace {

// The most point lines a block holds: the shortest is 27 bytes.
constexpr size_t kPointRoom = (ScriptWriter::kBlockSize + ScriptWriter::kSlack) / 24;

}  // namespace

ScriptWriter::ScriptWriter() { block_.text.reserve(kBlockSize + kSlack); }

// Every end of a run closes the script first; a file still open here belongs to a run that
// broke off, and is dropped by its own destructor, leaving the earlier script in place. The
// writer thread stops before the file goes.
ScriptWriter::~ScriptWriter() = default;

void ScriptWriter::open(std::unique_ptr<OutputFile> file, bool inBackground) {
  block_.text.clear();
  block_.points.clear();
  flushed_ = 0;
  background_.reset();
  setAside_.reset();
  file_ = std::move(file);
  if (inBackground) writeInBackground();
}

void ScriptWriter::writeInBackground() {
  requireOpen();
  if (background_) return;
  // Every point written so far was filled in at once: the thread starts with none.
  block_.points.reserve(kPointRoom);
  background_ = std::make_unique<BackgroundWriter>(*file_, kBlockSize + kSlack, kPointRoom);
}

void ScriptWriter::flushAll() {
  try {
    if (background_) {
      std::unique_ptr<BackgroundWriter> background = std::move(background_);
      background->drain();
    }
    fillBlankPoints(block_);
    block_.points.clear();
    if (!block_.text.empty()) file_->write(block_.text.data(), block_.text.size());
  } catch (PentraceError& error) {
    error.inScript = true;
    throw;
  }
  flushed_ += block_.text.size();
  block_.text.clear();
}

void ScriptWriter::setAside() {
  if (!file_) return;
  flushAll();
  setAside_ = std::move(file_);
}

void ScriptWriter::close() {
  if (!file_ && setAside_) file_ = std::move(setAside_);
  if (!file_) return;
  try {
    flushAll();
  } catch (const PentraceError&) {
    file_.reset();  // a failed write: the file is dropped
    throw;
  }
  std::unique_ptr<OutputFile> file = std::move(file_);
  try {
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
  const size_t whole = block_.text.size() / kBlockSize * kBlockSize;
  try {
    if (background_) {
      background_->handOver(block_, whole);
    } else {
      file_->write(block_.text.data(), whole);
      block_.text.erase(0, whole);
    }
  } catch (PentraceError& error) {
    error.inScript = true;
    throw;
  }
  flushed_ += whole;
}

void ScriptWriter::cutBackTo(uint64_t position) {
  if (!file_ || position >= this->position()) return;
  if (position >= flushed_) {
    // Still in the buffer: a point line across the cut keeps its digits, later ones go.
    const size_t size = static_cast<size_t>(position - flushed_);
    std::vector<BlankPoint>& points = block_.points;
    while (!points.empty() && points.back().position() >= size) points.pop_back();
    while (!points.empty() && points.back().position() + BlankPoint::kReach > size) {
      fillBlankPoint(block_.text.data(), points.back());
      points.pop_back();
    }
    block_.text.resize(size);
    return;
  }
  // In the file, or on its way there: everything handed over is written first. After a
  // failed write there is nothing to take back; the failure shows at the next flush or close.
  if (background_) {
    try {
      background_->drain();
    } catch (const PentraceError&) {
      return;
    }
  }
  block_.text.clear();
  block_.points.clear();
  if (file_->cutBackTo(position)) flushed_ = position;
}

}  // namespace pentrace
