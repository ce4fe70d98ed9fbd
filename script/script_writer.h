// The script file: buffered output with CR LF line ends. A write may leave its line open;
// the next write continues it. Writing while no script file is open fails with code 52.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/files.h"

namespace pentrace {

class ScriptWriter {
 public:
  ScriptWriter();
  ~ScriptWriter();

  // Takes the file to write; a file set aside is dropped now.
  void open(std::unique_ptr<OutputFile> file);
  // Flushes and closes, which puts the script in place; with no file open, the file set
  // aside is closed instead. Closing a writer that has neither is no error.
  void close();
  // Flushes and keeps the file aside, unclosed: the first pass of a fit run is put in place
  // only if the run ends before the second pass opens its own file.
  void setAside();
  bool isOpen() const { return file_ != nullptr; }

  // Bytes written since open(), flushed or not.
  uint64_t position() const { return flushed_ + buffer_.size(); }
  // Takes back what was written from position on, flushed or not, where the file allows; a
  // script on a FIFO or device keeps what has gone out. Never throws.
  void cutBackTo(uint64_t position);

  void write(std::string_view text);
  void lineEnd();
  // write(text) followed by lineEnd()
  void line(std::string_view text);

  // The buffer that formatters append to directly; call flushIfFull() after appending.
  // Only valid while open (use requireOpen() first).
  std::string& buffer() { return buffer_; }
  void requireOpen() const;
  void flushIfFull() {
    if (buffer_.size() >= kFlushSize) flush();
  }

  static constexpr size_t kFlushSize = 1 << 16;

 private:
  void flush();

  std::unique_ptr<OutputFile> file_;
  std::unique_ptr<OutputFile> setAside_;
  std::string buffer_;
  uint64_t flushed_ = 0;  // bytes handed to the file
};

}  // namespace pentrace
