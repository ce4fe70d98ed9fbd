/*
 * Reads standard input more than once and holds back standard output by way of spool files that
 * have no name. The first input opening copies each buffer to the spool as it is read; a later one
 * drains the rest of the stream into the same spool and reads that from its start. Output collects
 * in a spool of its own and reaches descriptor 1 only through deliver(), not through the
 * destructor. The readers and writers only borrow the descriptor their spool object owns, so they
 * must not outlive that object.
 */
#include "base/standard_streams.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "base/errors.h"
#include "base/posix_files.h"

namespace pentrace {

namespace {

[[noreturn]] void fail(int error) { throwHostError(error); }

// An unnamed file in TMPDIR (or /tmp): it goes when the program ends, however it ends.
int temporaryFile() {
  const char* dir = std::getenv("TMPDIR");
  // mkstemp() writes the chosen name over the X's, so the pattern has to be a modifiable string.
  // An empty TMPDIR counts as unset.
  std::string pattern =
      std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/pentrace-XXXXXX";
  int fd = ::mkstemp(pattern.data());
  if (fd < 0) fail(errno);
  ::unlink(pattern.c_str());
  return fd;
}

// The stream, each buffer also appended to the spool.
class TeeInput : public InputFile {
 public:
  TeeInput(int spool, bool device) : spool_(spool), device_(device) {}
  size_t read(char* buffer, size_t size) override {
    size_t n = readSome(STDIN_FILENO, buffer, size);
    writeAll(spool_, buffer, n);
    return n;
  }
  bool isCharacterDevice() const override { return device_; }

 private:
  int spool_;
  bool device_;
};

// The spool from its start; it keeps the stream's kind, so a Ctrl-Z reads the same way again.
class SpoolInput : public InputFile {
 public:
  SpoolInput(int spool, bool device) : spool_(spool), device_(device) {}
  size_t read(char* buffer, size_t size) override {
    for (;;) {
      // pread() leaves the descriptor's own offset alone, so that stays at the end for appending
      // and each reader keeps its own place.
      ssize_t n = ::pread(spool_, buffer, size, offset_);
      if (n >= 0) {
        offset_ += n;
        return static_cast<size_t>(n);
      }
      if (errno != EINTR) fail(errno);
    }
  }
  bool isCharacterDevice() const override { return device_; }

 private:
  int spool_;
  bool device_;
  off_t offset_ = 0;
};

class SpoolOutput : public OutputFile {
 public:
  explicit SpoolOutput(int spool) : spool_(spool) {}
  void write(const char* data, size_t size) override {
    if (closed_) throw PentraceError{kBadFileNumber};
    writeAll(spool_, data, size);
  }
  // Only bars further writes: the descriptor stays open because deliver() still has to read it.
  void close() override { closed_ = true; }
  bool cutBackTo(uint64_t size) override {
    if (closed_ || size > static_cast<uint64_t>(INT64_MAX)) return false;
    off_t offset = static_cast<off_t>(size);
    // ftruncate() does not move the offset; without the seek the next write would leave a gap of
    // zero bytes.
    return ::ftruncate(spool_, offset) == 0 && ::lseek(spool_, offset, SEEK_SET) == offset;
  }

 private:
  int spool_;
  bool closed_ = false;
};

}  // namespace

StandardInputSpool::~StandardInputSpool() {
  if (spool_ >= 0) ::close(spool_);
}

std::unique_ptr<InputFile> StandardInputSpool::open() {
  if (!opened_) {
    struct stat st;
    if (::fstat(STDIN_FILENO, &st) != 0) fail(errno);
    // A pipe reads as the file it carries; a terminal delivers a Ctrl-Z as data.
    device_ = S_ISCHR(st.st_mode);
    spool_ = temporaryFile();
    opened_ = true;
    return std::make_unique<TeeInput>(spool_, device_);
  }
  char buffer[65536];
  // The spool's offset still stands after the last byte copied, so the rest of the stream joins on
  // in order.
  for (size_t n; (n = readSome(STDIN_FILENO, buffer, sizeof buffer)) > 0;)
    writeAll(spool_, buffer, n);
  return std::make_unique<SpoolInput>(spool_, device_);
}

StandardOutputSpool::~StandardOutputSpool() {
  if (spool_ >= 0) ::close(spool_);
}

std::unique_ptr<OutputFile> StandardOutputSpool::create() {
  if (spool_ < 0) {
    spool_ = temporaryFile();
  } else if (::ftruncate(spool_, 0) != 0 || ::lseek(spool_, 0, SEEK_SET) != 0) {
    fail(errno);
  }
  return std::make_unique<SpoolOutput>(spool_);
}

void StandardOutputSpool::deliver() {
  if (spool_ < 0) return;
  if (::lseek(spool_, 0, SEEK_SET) != 0) fail(errno);
  char buffer[65536];
  for (size_t n; (n = readSome(spool_, buffer, sizeof buffer)) > 0;)
    writeAll(STDOUT_FILENO, buffer, n);
  ::close(spool_);
  // Keeps the destructor from closing this number again, and makes a later create() start a new
  // file.
  spool_ = -1;
}

}  // namespace pentrace
