// The file layer: the only way the converter reaches the host's files. Calls are per buffer,
// never per byte. Every failure throws PentraceError with the code of its condition.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pentrace {

class InputFile {
 public:
  virtual ~InputFile() = default;
  // Fills up to size bytes; 0 at the physical end.
  virtual size_t read(char* buffer, size_t size) = 0;
  // A terminal or other character special file: a Ctrl-Z from it is data, not the end. A pipe
  // or FIFO is read as a file is.
  virtual bool isCharacterDevice() const = 0;
  // The size in bytes where the host knows it ahead (a regular file), else 0.
  virtual uint64_t sizeHint() const { return 0; }
  // Fills up to size bytes from offset on without moving where read() goes on, and may be
  // called from several threads at once; 0 at the end. False where the file has no places
  // to read at (a pipe, a terminal): then nothing was read.
  virtual bool readAt(uint64_t /*offset*/, char* /*buffer*/, size_t /*size*/, size_t& /*got*/) {
    return false;
  }
};

// Fills buffer with the bytes of file from offset on as far as they go: fewer only at the
// end, or where the file has no places to read at. How many came.
inline size_t readFullyAt(InputFile& file, uint64_t offset, char* buffer, size_t size) {
  size_t filled = 0;
  while (filled < size) {
    size_t got = 0;
    if (!file.readAt(offset + filled, buffer + filled, size - filled, got) || got == 0) break;
    filled += got;
  }
  return filled;
}

// A file being written. A new or replaced file is written aside and appears under its name
// only at close(), whole; until then the name keeps what it held. Once a write has failed,
// the file never appears: close() and the destructor drop what was written.
class OutputFile {
 public:
  // Drops the file unless it was closed.
  virtual ~OutputFile() = default;
  virtual void write(const char* data, size_t size) = 0;
  // Flushes to the host and puts the file in place; further writes are not allowed.
  virtual void close() = 0;
  // Drops every byte written from offset size on, so that writing goes on from there; false
  // where written bytes cannot be taken back (a FIFO, a device).
  virtual bool cutBackTo(uint64_t /*size*/) { return false; }
  // Replaces size bytes already written at offset with data, whether or not they reached the
  // host yet; the end of the file stays where it is. False where written bytes cannot be
  // rewritten (a FIFO, a device): a call with no bytes asks that beforehand.
  virtual bool overwriteAt(uint64_t /*offset*/, const char* /*data*/, size_t /*size*/) {
    return false;
  }
};

struct DirEntry {
  std::string name;
  bool isDirectory = false;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Opens name for reading. Where the exact name does not exist, each component is matched
  // regardless of letter case. foundPath receives the path actually opened.
  virtual std::unique_ptr<InputFile> openForReading(const std::string& name,
                                                    std::string& foundPath) = 0;
  // As openForReading, for a file that must be a regular file (the settings, a script to
  // draw): a FIFO, a device or an open descriptor (/dev/stdout) is refused with code 54
  // before it is opened, so nothing waits for a writer or takes bytes from a pipe.
  virtual std::unique_ptr<InputFile> openRegularFile(const std::string& name,
                                                     std::string& foundPath) = 0;
  // Creates the file at path for writing, to replace what is there at close(). A link at
  // path is replaced, never followed, unless it leads to an open descriptor (/dev/stdout),
  // a FIFO or a device; those, at path or behind a link there, are written directly.
  // Nothing is created or replaced among the system's names in /dev and /proc (code 75).
  virtual std::unique_ptr<OutputFile> createFile(const std::string& path) = 0;
  // True when both paths exist and are the same file.
  virtual bool sameFile(const std::string& a, const std::string& b) = 0;
  virtual std::string currentDirectory() = 0;
  // Every name of the current directory but "." and "..", in any order.
  virtual std::vector<DirEntry> listCurrentDirectory() = 0;
  virtual uint64_t freeBytes() = 0;
};

}  // namespace pentrace
