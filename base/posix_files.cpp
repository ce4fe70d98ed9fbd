// Files on a POSIX host. A name that does not exist as typed is looked up component by
// component regardless of letter case, as on the file system the names were written for.
#include "base/posix_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "base/ascii.h"
#include "base/errors.h"

namespace pentrace {

int errorCodeForErrno(int error) {
  switch (error) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
      return kPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ELOOP:
      return kPathFileAccessError;
    case EROFS:
      return kDiskWriteProtected;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kDiskFull;
    case EMFILE:
    case ENFILE:
      return kTooManyFiles;
    case EEXIST:
      return kFileAlreadyExists;
    case ENAMETOOLONG:
      return kBadFileName;
    case EBADF:
      return kBadFileNumber;
    case ENXIO:
    case ENODEV:
      return 68;  // Device Unavailable
    default:
      return kDeviceIoError;
  }
}

namespace {

[[noreturn]] void fail(int error) { throw PentraceError{errorCodeForErrno(error)}; }

class PosixInputFile : public InputFile {
 public:
  PosixInputFile(int fd, bool device) : fd_(fd), device_(device) {}
  ~PosixInputFile() override { ::close(fd_); }
  PosixInputFile(const PosixInputFile&) = delete;
  PosixInputFile& operator=(const PosixInputFile&) = delete;

  size_t read(char* buffer, size_t size) override {
    for (;;) {
      ssize_t n = ::read(fd_, buffer, size);
      if (n >= 0) return static_cast<size_t>(n);
      if (errno != EINTR) fail(errno);
    }
  }
  bool isCharacterDevice() const override { return device_; }

 private:
  int fd_;
  bool device_;
};

class PosixOutputFile : public OutputFile {
 public:
  explicit PosixOutputFile(int fd) : fd_(fd) {}
  ~PosixOutputFile() override {
    if (fd_ >= 0) ::close(fd_);
  }
  PosixOutputFile(const PosixOutputFile&) = delete;
  PosixOutputFile& operator=(const PosixOutputFile&) = delete;

  void write(const char* data, size_t size) override {
    if (fd_ < 0) throw PentraceError{kBadFileNumber};
    while (size > 0) {
      ssize_t n = ::write(fd_, data, size);
      if (n < 0) {
        if (errno == EINTR) continue;
        fail(errno);
      }
      data += n;
      size -= static_cast<size_t>(n);
    }
  }
  void close() override {
    if (fd_ < 0) return;
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) fail(errno);
  }

 private:
  int fd_;
};

bool isSeparator(char c) { return c == '/' || c == '\\'; }

bool exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// The name of dir that equals component regardless of letter case ("" when none); of
// several, the first in byte order, so the choice does not depend on the directory's order.
std::string matchingName(const std::string& dir, const std::string& component) {
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return "";
  std::string wanted = asciiUpper(component);
  std::string best;
  while (const dirent* entry = ::readdir(d)) {
    std::string name = entry->d_name;
    if (asciiUpper(name) == wanted && (best.empty() || name < best)) best = name;
  }
  ::closedir(d);
  return best;
}

// The existing path that name means when letter case is ignored; throws 53 when the last
// component is missing and 76 when a directory on the way is.
std::string resolveIgnoringCase(const std::string& name) {
  std::string path;
  size_t pos = 0;
  if (!name.empty() && isSeparator(name[0])) {
    path = "/";
    while (pos < name.size() && isSeparator(name[pos])) ++pos;
  }
  while (pos < name.size()) {
    size_t stop = pos;
    while (stop < name.size() && !isSeparator(name[stop])) ++stop;
    std::string component = name.substr(pos, stop - pos);
    size_t next = stop;
    while (next < name.size() && isSeparator(name[next])) ++next;
    bool last = next >= name.size();

    std::string dir = path.empty() ? "." : path;
    std::string joined =
        path.empty() || path.back() == '/' ? path + component : path + "/" + component;
    if (component != "." && component != ".." && !exists(joined)) {
      std::string found = matchingName(dir, component);
      if (found.empty()) throw PentraceError{last ? kFileNotFound : kPathNotFound};
      joined = path.empty() || path.back() == '/' ? path + found : path + "/" + found;
    }
    path = joined;
    pos = next;
  }
  return path;
}

std::unique_ptr<InputFile> openPath(const std::string& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) fail(errno);
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    int error = errno;
    ::close(fd);
    fail(error);
  }
  if (S_ISDIR(st.st_mode)) {
    ::close(fd);
    throw PentraceError{kPathFileAccessError};
  }
  return std::make_unique<PosixInputFile>(fd, !S_ISREG(st.st_mode));
}

}  // namespace

std::unique_ptr<InputFile> PosixFileSystem::openForReading(const std::string& name,
                                                           std::string& foundPath) {
  if (name.empty()) throw PentraceError{kBadFileNumber};
  struct stat st;
  if (::stat(name.c_str(), &st) == 0 || errno != ENOENT) {
    auto file = openPath(name);
    foundPath = name;
    return file;
  }
  std::string path = resolveIgnoringCase(name);
  auto file = openPath(path);
  foundPath = path;
  return file;
}

std::unique_ptr<OutputFile> PosixFileSystem::createFile(const std::string& path) {
  int fd;
  do {
    // Not blocking: a FIFO without a reader in the script's place would otherwise hold the
    // program for ever; it fails at once instead (no device, code 68).
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    // Creating makes the file itself, so a missing name means a missing directory.
    if (errno == ENOENT) throw PentraceError{kPathNotFound};
    fail(errno);
  }
  int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
    int error = errno;
    ::close(fd);
    fail(error);
  }
  return std::make_unique<PosixOutputFile>(fd);
}

bool PosixFileSystem::sameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::string PosixFileSystem::currentDirectory() {
  std::string buffer(256, '\0');
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) {
      buffer.resize(std::char_traits<char>::length(buffer.c_str()));
      return buffer;
    }
    if (errno != ERANGE) fail(errno);
    buffer.resize(buffer.size() * 2);
  }
}

std::vector<DirEntry> PosixFileSystem::listCurrentDirectory() {
  DIR* d = ::opendir(".");
  if (d == nullptr) fail(errno);
  std::vector<DirEntry> entries;
  errno = 0;
  while (const dirent* entry = ::readdir(d)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    bool directory = entry->d_type == DT_DIR;
    if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
      struct stat st;
      directory = ::stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    entries.push_back({name, directory});
    errno = 0;
  }
  int error = errno;
  ::closedir(d);
  if (error != 0) fail(error);
  return entries;
}

uint64_t PosixFileSystem::freeBytes() {
  struct statvfs vfs;
  if (::statvfs(".", &vfs) != 0) fail(errno);
  return static_cast<uint64_t>(vfs.f_bavail) * static_cast<uint64_t>(vfs.f_frsize);
}

}  // namespace pentrace
