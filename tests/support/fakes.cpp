/*
 * Keeps files as strings in maps and lets a test plant failures by path. Opening for reading
 * copies the content, so replacing the entry later does not disturb a reader already open. A file
 * being written gathers its bytes itself and moves them into the file system's map at close, so it
 * holds a reference to that file system, which must outlive it. Names go through resolve, so
 * another letter case reaches the existing entry.
 */
#include "support/fakes.h"

#include <algorithm>
#include <cstring>

#include "base/ascii.h"
#include "base/errors.h"

namespace pentrace::testing {

void FakeConsoleDevice::write(std::string_view text) {
  transcript.append(text);
  styled.append(text);
}

// Only styled gets the mark, so the transcript lengths recorded by flush count text alone.
void FakeConsoleDevice::setColours(int foreground, int background) {
  styled.append("[").append(std::to_string(foreground)).append(" on ");
  styled.append(std::to_string(background)).append("]");
}

// A last line without LF still counts, and a closing LF adds no empty line: "a\r\nb" gives "a",
// "b", then false.
bool FakeConsoleDevice::readLine(std::string& line) {
  line.clear();
  if (inputPos >= input.size()) return false;
  size_t lf = input.find('\n', inputPos);
  size_t stop = lf == std::string::npos ? input.size() : lf;
  line.assign(input, inputPos, stop - inputPos);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  inputPos = lf == std::string::npos ? input.size() : lf + 1;
  return true;
}

namespace {

class MemoryInputFile : public InputFile {
 public:
  MemoryInputFile(std::string content, bool device, uint64_t size)
      : content_(std::move(content)), device_(device), size_(size) {}
  size_t read(char* buffer, size_t size) override {
    // Small reads on purpose, so that buffer refills are exercised.
    size_t n = std::min({size, content_.size() - pos_, size_t{4093}});
    std::memcpy(buffer, content_.data() + pos_, n);
    pos_ += n;
    return n;
  }
  bool isCharacterDevice() const override { return device_; }
  uint64_t sizeHint() const override { return size_; }
  // Leaves pos_ alone, so it does not disturb read. An offset past the end succeeds with got 0.
  bool readAt(uint64_t offset, char* buffer, size_t size, size_t& got) override {
    if (device_) return false;
    size_t from = static_cast<size_t>(std::min<uint64_t>(offset, content_.size()));
    got = std::min({size, content_.size() - from, size_t{4093}});
    std::memcpy(buffer, content_.data() + from, got);
    return true;
  }

 private:
  std::string content_;
  size_t pos_ = 0;
  bool device_;
  uint64_t size_;
};

// Like a file of the host: the content appears under its name only when it is closed, and
// never after a failed write.
class MemoryOutputFile : public OutputFile {
 public:
  // seekable_ looks up target_ because the parameter is already moved from; target_ must stay
  // declared before it.
  MemoryOutputFile(MemoryFileSystem& files, std::string target, int writeError)
      : files_(files),
        target_(std::move(target)),
        writeError_(writeError),
        seekable_(files.unseekable.count(target_) == 0) {}
  void write(const char* data, size_t size) override {
    if (writeError_ != 0) {
      failed_ = true;
      throw PentraceError{writeError_};
    }
    content_.append(data, size);
  }
  bool cutBackTo(uint64_t size) override {
    if (failed_ || size > content_.size()) return false;
    content_.resize(size);
    return true;
  }
  bool overwriteAt(uint64_t offset, const char* data, size_t size) override {
    if (!seekable_ || failed_ || closed_) return false;
    // Testing offset first keeps the subtraction from wrapping. With 10 bytes written, offset 8
    // takes 2 bytes but throws for 3.
    if (offset > content_.size() || size > content_.size() - offset) {
      throw PentraceError{kDeviceIoError};  // past what was written: a fault of the caller
    }
    content_.replace(offset, size, data, size);
    if (size != 0) files_.overwrites.push_back({target_, offset, size, content_.size()});
    return true;
  }
  void close() override {
    // content_ is moved out below, so a second close must not store what is left of it.
    if (closed_) return;
    closed_ = true;
    if (failed_) return;
    files_.files[target_] = std::move(content_);
    files_.putInPlace.push_back(target_);
  }

 private:
  MemoryFileSystem& files_;
  std::string target_;
  std::string content_;
  int writeError_;
  bool seekable_;
  bool failed_ = false;
  bool closed_ = false;
};

}  // namespace

std::string MemoryFileSystem::resolve(const std::string& name) const {
  if (files.count(name) || directories.count(name)) return name;
  std::string upper = asciiUpper(name);
  // Among names differing only in case the first in map order wins, files before directories.
  for (const auto& [path, content] : files)
    if (asciiUpper(path) == upper) return path;
  for (const auto& path : directories)
    if (asciiUpper(path) == upper) return path;
  return "";
}

std::unique_ptr<InputFile> MemoryFileSystem::openForReading(const std::string& name,
                                                            std::string& foundPath) {
  if (auto it = openErrors.find(name); it != openErrors.end()) throw PentraceError{it->second};
  std::string path = resolve(name);
  if (path.empty()) throw PentraceError{kFileNotFound};
  if (directories.count(path)) throw PentraceError{kPathFileAccessError};
  foundPath = path;
  opened.push_back(path);
  // resolve does not search characterDevices, so a device needs an entry in files too, which also
  // holds its content. A size hint overrides even the device's 0.
  bool device = characterDevices.count(path) > 0;
  uint64_t size = device ? 0 : files.at(path).size();
  if (auto it = sizeHints.find(path); it != sizeHints.end()) size = it->second;
  return std::make_unique<MemoryInputFile>(files.at(path), device, size);
}

std::unique_ptr<InputFile> MemoryFileSystem::openRegularFile(const std::string& name,
                                                             std::string& foundPath) {
  if (characterDevices.count(resolve(name)) > 0) throw PentraceError{kBadFileMode};
  return openForReading(name, foundPath);
}

std::unique_ptr<OutputFile> MemoryFileSystem::createFile(const std::string& path) {
  // createErrors goes by the name as given, writeErrors by the resolved target: creating board.scr
  // over BOARD.SCR looks up BOARD.SCR there.
  if (auto it = createErrors.find(path); it != createErrors.end()) throw PentraceError{it->second};
  std::string target = resolve(path);
  if (target.empty()) target = path;
  if (directories.count(target)) throw PentraceError{kPathFileAccessError};
  created.push_back(target);
  int writeError = 0;
  if (auto it = writeErrors.find(target); it != writeErrors.end()) writeError = it->second;
  return std::make_unique<MemoryOutputFile>(*this, target, writeError);
}

bool MemoryFileSystem::sameFile(const std::string& a, const std::string& b) {
  std::string ra = resolve(a);
  // Two missing names both resolve to "" and must not count as the same file.
  return !ra.empty() && ra == resolve(b);
}

std::vector<DirEntry> MemoryFileSystem::listCurrentDirectory() {
  std::vector<DirEntry> entries;
  for (const auto& [path, content] : files)
    if (path.find('/') == std::string::npos) entries.push_back({path, false});
  for (const auto& path : directories)
    if (path.find('/') == std::string::npos) entries.push_back({path, true});
  return entries;
}

size_t SlicedInput::read(char* buffer, size_t size) {
  // Ten bytes in slices of 4 come as 4, 4, 2, then 0 at the end.
  size_t n = std::min({size, slice_, data_.size() - pos_});
  data_.copy(buffer, n, pos_);
  pos_ += n;
  return n;
}

}  // namespace pentrace::testing
