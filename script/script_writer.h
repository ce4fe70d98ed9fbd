// The script file: buffered output with CR LF line ends. A write may leave its line open;
// the next write continues it. Writing while no script file is open fails with code 52.
// Until the script is closed only whole blocks of kBlockSize go to the file, so the host sees
// aligned writes; a large script is written by a thread of its own while the next block fills.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/files.h"
#include "script/background_writer.h"

namespace pentrace {

class ScriptWriter {
 public:
  ScriptWriter();
  ~ScriptWriter();

  // Takes the file to write; a file set aside is dropped now. inBackground: full blocks are
  // written by a thread of their own (worth it for large scripts only: the thread costs more
  // than it saves on a small one).
  void open(std::unique_ptr<OutputFile> file, bool inBackground = false);
  // From now on full blocks of the open script are written by a thread of their own, as if
  // opened inBackground: a file opened before the run knows how large its script will be.
  void writeInBackground();
  // Flushes and closes, which puts the script in place; with no file open, the file set
  // aside is closed instead. Closing a writer that has neither is no error.
  void close();
  // Flushes and keeps the file aside, unclosed: the first pass of a fit run is put in place
  // only if the run ends before the second pass opens its own file.
  void setAside();
  bool isOpen() const { return file_ != nullptr; }

  // Bytes written since open(), flushed or not.
  uint64_t position() const { return flushed_ + block_.text.size(); }
  // Takes back what was written from position on, flushed or not, where the file allows; a
  // script on a FIFO or device keeps what has gone out. Never throws.
  void cutBackTo(uint64_t position);

  void write(std::string_view text);
  void lineEnd();
  // write(text) followed by lineEnd()
  void line(std::string_view text);

  // A line with two coordinate fields at xAt and BlankPoint::kYAfterX behind it, filled in
  // with x and y before the line reaches the file (by the writer thread where there is one).
  // False, with nothing written, when a value might not fit its field: the caller then
  // writes the line by its picture, which gives the same text where the value fits.
  bool pointLine(std::string_view line, size_t xAt, float x, float y) {
    requireOpen();
    // Far enough inside the field "####.######" that no rounding takes a value out.
    const auto surelyFits = [](float v) { return v > -999.0f && v < 9999.0f; };
    if (!surelyFits(x) || !surelyFits(y)) [[unlikely]]
      return false;
    std::string& text = block_.text;
    const BlankPoint point{static_cast<uint32_t>(text.size() + xAt), x, y};
    text.append(line);
    if (background_) {
      block_.points.push_back(point);
    } else {
      fillBlankPoint(text.data(), point);
    }
    flushIfFull();
    return true;
  }

  // The same for a text holding two wide coordinate fields "#####.######" (the drawing
  // modes'), x at xAt and y BlankPoint::kWideYAfterX behind it; no flush follows here.
  bool widePointText(std::string_view line, size_t xAt, float x, float y) {
    requireOpen();
    const auto surelyFits = [](float v) { return v > -9999.0f && v < 9999.0f; };
    if (!surelyFits(x) || !surelyFits(y)) [[unlikely]]
      return false;
    std::string& text = block_.text;
    const BlankPoint point{static_cast<uint32_t>(text.size() + xAt) | BlankPoint::kWide, x, y};
    text.append(line);
    if (background_) {
      block_.points.push_back(point);
    } else {
      fillBlankPoint(text.data(), point);
    }
    return true;
  }

  // The buffer that formatters append to directly; call flushIfFull() after appending.
  // Only valid while open (use requireOpen() first).
  std::string& buffer() { return block_.text; }
  void requireOpen() const {
    if (!file_) [[unlikely]]
      failNotOpen();
  }
  void flushIfFull() {
    if (block_.text.size() >= kBlockSize) flushBlocks();
  }

  static constexpr size_t kBlockSize = size_t{1} << 20;
  // Room beyond a block, so that the lines appended before the next test fit without moving.
  static constexpr size_t kSlack = 1 << 14;

 private:
  void flushBlocks();
  // Everything written so far to the file, the thread's blocks included; the thread stops.
  void flushAll();
  [[noreturn]] static void failNotOpen();

  std::unique_ptr<OutputFile> file_;
  std::unique_ptr<OutputFile> setAside_;
  std::unique_ptr<BackgroundWriter> background_;  // dropped before the file it writes
  ScriptBlock block_;
  uint64_t flushed_ = 0;  // bytes handed to the file or its thread
};

}  // namespace pentrace
