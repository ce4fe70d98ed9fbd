// In-memory stand-ins for the console device and the file system, recording what happened,
// so a test drives a whole run without a terminal or a disk.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/console.h"
#include "base/files.h"

namespace pentrace::testing {

class FakeConsoleDevice : public ConsoleDevice {
 public:
  explicit FakeConsoleDevice(std::string input = "") : input(std::move(input)) {}

  void write(std::string_view text) override;
  void setColours(int foreground, int background) override;
  void clearScreen() override {
    ++clears;
    styled += "[clear]";
  }
  bool readLine(std::string& line) override;
  bool echoesInput() const override { return false; }
  void flush() override { flushedAt.push_back(transcript.size()); }

  std::string input;  // what the operator types, lines ended by LF
  size_t inputPos = 0;
  std::string transcript;  // everything written, without colours
  std::string styled;      // the same with "[f on b]" before each colour change
  int clears = 0;
  std::vector<size_t> flushedAt;  // the transcript's length at each flush
};

// A plot file that hands out at most slice bytes per read, as a slow pipe does.
class SlicedInput : public InputFile {
 public:
  SlicedInput(std::string data, size_t slice) : data_(std::move(data)), slice_(slice) {}
  size_t read(char* buffer, size_t size) override;
  bool isCharacterDevice() const override { return false; }

 private:
  std::string data_;
  size_t slice_;
  size_t pos_ = 0;
};

class MemoryFileSystem : public FileSystem {
 public:
  std::unique_ptr<InputFile> openForReading(const std::string& name,
                                            std::string& foundPath) override;
  std::unique_ptr<InputFile> openRegularFile(const std::string& name,
                                             std::string& foundPath) override;
  std::unique_ptr<OutputFile> createFile(const std::string& path) override;
  bool sameFile(const std::string& a, const std::string& b) override;
  std::string currentDirectory() override { return cwd; }
  std::vector<DirEntry> listCurrentDirectory() override;
  uint64_t freeBytes() override { return free; }

  // Finds a file or directory by exact name, else regardless of letter case; "" if none.
  std::string resolve(const std::string& name) const;

  std::map<std::string, std::string> files;  // path -> content
  std::set<std::string> directories;
  std::set<std::string> characterDevices;     // paths read like a terminal
  std::map<std::string, int> openErrors;      // path -> code thrown by openForReading
  std::map<std::string, int> createErrors;    // path -> code thrown by createFile
  std::map<std::string, int> writeErrors;     // path -> code thrown by the first write
  std::map<std::string, uint64_t> sizeHints;  // path -> size told ahead (else its content's)
  std::vector<std::string> opened;            // paths opened for reading, in order
  std::vector<std::string> created;           // paths created, in order
  std::vector<std::string> putInPlace;        // paths that closing gave their new content
  std::set<std::string> unseekable;           // paths written like a pipe: no overwriting
  struct Overwrite {
    std::string path;
    uint64_t offset = 0;
    size_t size = 0;
    uint64_t fileSize = 0;  // what had been written by then
  };
  std::vector<Overwrite> overwrites;  // bytes rewritten in place, in order
  std::string cwd = "/WORK";
  uint64_t free = 1234567;
};

}  // namespace pentrace::testing
