// The script file: buffered output with CR LF line ends. A write may leave its line open;
// the next write continues it. Writing while no script file is open fails with code 52.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/files.h"

namespace pentrace {

class ScriptWriter {
 public:
  ScriptWriter();
  ~ScriptWriter();

  void open(std::unique_ptr<OutputFile> file);
  // Flushes and closes; closing a writer that is not open is no error.
  void close();
  bool isOpen() const { return file_ != nullptr; }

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
  std::string buffer_;
};

}  // namespace pentrace
