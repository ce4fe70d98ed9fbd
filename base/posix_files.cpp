// Files on a POSIX host. A name that does not exist as typed is looked up component by
// component regardless of letter case, as on the file system the names were written for.
// A file is created under a temporary name in its own directory and renamed over its name
// when it is closed whole.
#include "base/posix_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string>
#include <utility>

#include "base/ascii.h"
#include "base/errors.h"
#include "base/posix_process.h"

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
      return kDeviceUnavailable;
    default:
      return kDeviceIoError;
  }
}

void throwHostError(int error) { throw PentraceError{errorCodeForErrno(error)}; }

size_t readSome(int fd, char* buffer, size_t size) {
  for (;;) {
    ssize_t n = ::read(fd, buffer, size);
    if (n >= 0) return static_cast<size_t>(n);
    if (errno != EINTR) throwHostError(errno);
  }
}

void writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      throwHostError(errno);
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
}

namespace {

[[noreturn]] void fail(int error) { throwHostError(error); }

class PosixInputFile : public InputFile {
 public:
  PosixInputFile(int fd, bool regular, bool device, uint64_t size)
      : fd_(fd), regular_(regular), device_(device), size_(size) {}
  ~PosixInputFile() override { ::close(fd_); }
  PosixInputFile(const PosixInputFile&) = delete;
  PosixInputFile& operator=(const PosixInputFile&) = delete;

  size_t read(char* buffer, size_t size) override { return readSome(fd_, buffer, size); }
  bool isCharacterDevice() const override { return device_; }
  uint64_t sizeHint() const override { return size_; }
  bool readAt(uint64_t offset, char* buffer, size_t size, size_t& got) override {
    if (!regular_ || offset > static_cast<uint64_t>(INT64_MAX)) return false;
    for (;;) {
      ssize_t n = ::pread(fd_, buffer, size, static_cast<off_t>(offset));
      if (n >= 0) {
        got = static_cast<size_t>(n);
        return true;
      }
      if (errno == EINTR) continue;
      if (errno == ESPIPE) return false;
      fail(errno);
    }
  }

 private:
  int fd_;
  bool regular_;
  bool device_;
  uint64_t size_;
};

// Written straight to its name: a FIFO or device there, or a script in a directory that
// takes no new names.
class DirectOutputFile : public OutputFile {
 public:
  explicit DirectOutputFile(int fd) : fd_(fd) {}
  ~DirectOutputFile() override {
    if (fd_ >= 0) ::close(fd_);
  }
  DirectOutputFile(const DirectOutputFile&) = delete;
  DirectOutputFile& operator=(const DirectOutputFile&) = delete;

  void write(const char* data, size_t size) override {
    if (fd_ < 0) throw PentraceError{kBadFileNumber};
    writeAll(fd_, data, size);
  }
  void close() override {
    if (fd_ < 0) return;
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) fail(errno);
  }
  bool cutBackTo(uint64_t size) override {
    if (fd_ < 0 || size > static_cast<uint64_t>(INT64_MAX)) return false;
    off_t offset = static_cast<off_t>(size);
    return ::ftruncate(fd_, offset) == 0 && ::lseek(fd_, offset, SEEK_SET) == offset;
  }
  bool overwriteAt(uint64_t offset, const char* data, size_t size) override {
    if (fd_ < 0 || offset > static_cast<uint64_t>(INT64_MAX)) return false;
    off_t at = static_cast<off_t>(offset);
    do {
      ssize_t n = ::pwrite(fd_, data, size, at);
      if (n < 0) {
        if (errno == EINTR) continue;
        if (errno == ESPIPE || errno == EINVAL) return false;  // no place to go back to
        fail(errno);
      }
      if (n == 0 && size > 0) fail(EIO);
      data += n;
      size -= static_cast<size_t>(n);
      at += n;
    } while (size > 0);
    return true;
  }

 protected:
  int fd_;
};

// Written under a temporary name beside its own and renamed over it at close(): the name
// holds the earlier file until the new one is whole.
class ReplacingOutputFile : public DirectOutputFile {
 public:
  ReplacingOutputFile(int fd, std::string temporary, std::string final, int slot)
      : DirectOutputFile(fd),
        temporary_(std::move(temporary)),
        final_(std::move(final)),
        slot_(slot) {}
  ~ReplacingOutputFile() override { drop(); }

  void write(const char* data, size_t size) override {
    // Part of a failed block may be in the file: nothing may follow it.
    if (failure_ != 0) throw PentraceError{failure_};
    try {
      DirectOutputFile::write(data, size);
    } catch (const PentraceError& error) {
      failure_ = error.code;
      throw;
    }
  }
  bool cutBackTo(uint64_t size) override {
    return failure_ == 0 && DirectOutputFile::cutBackTo(size);
  }
  bool overwriteAt(uint64_t offset, const char* data, size_t size) override {
    if (failure_ != 0) throw PentraceError{failure_};
    try {
      return DirectOutputFile::overwriteAt(offset, data, size);
    } catch (const PentraceError& error) {
      failure_ = error.code;
      throw;
    }
  }
  void close() override {
    if (fd_ < 0) return;
    if (failure_ != 0) {
      // Reported when the write failed; the earlier file stays as it was.
      drop();
      return;
    }
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) dropAndFail(errno);
    if (::rename(temporary_.c_str(), final_.c_str()) != 0) dropAndFail(errno);
    forgetTemporaryFile(slot_);
    slot_ = -1;
    temporary_.clear();
  }

 private:
  void drop() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
    forgetTemporaryFile(slot_);
    slot_ = -1;
  }
  [[noreturn]] void dropAndFail(int error) {
    drop();
    fail(error);
  }

  std::string temporary_;
  std::string final_;
  int slot_;
  int failure_ = 0;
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
    path.assign(1, '/');  // (not operator= of a literal: a false -Wrestrict)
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
  // A pipe or FIFO carries a file's bytes: only a terminal or another character device
  // delivers a Ctrl-Z as data.
  bool regular = S_ISREG(st.st_mode);
  return std::make_unique<PosixInputFile>(fd, regular, S_ISCHR(st.st_mode),
                                          regular ? static_cast<uint64_t>(st.st_size) : 0);
}

bool within(const std::string& path, const char* folder) {
  size_t n = std::char_traits<char>::length(folder);
  return path.compare(0, n, folder) == 0 && (path.size() == n || path[n] == '/');
}

// The folder part of path and its last name ("." for a bare name).
std::pair<std::string, std::string> splitPath(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// Where a name of the system's own folders leads: whether the path itself stands in /dev
// or /proc, whether the way from it through its links passes there, and the descriptor of
// this process it names there (/dev/stdout, /dev/fd/N, /proc/self/fd/N), -1 for none.
struct SystemName {
  bool inSystem = false;
  bool throughSystem = false;
  int descriptor = -1;
};

// The descriptor named by /proc/PID/fd/N or /proc/PID/task/TID/fd/N of this very process.
int ownDescriptor(const std::string& folder, const std::string& name) {
  if (name.empty() || name.size() > 6 || name.find_first_not_of("0123456789") != std::string::npos)
    return -1;
  const std::string own = "/proc/" + std::to_string(::getpid());
  if (!within(folder, own.c_str())) return -1;
  std::string rest = folder.substr(own.size());
  bool fdFolder = rest == "/fd";
  if (!fdFolder && rest.compare(0, 6, "/task/") == 0 && rest.size() > 9 &&
      rest.compare(rest.size() - 3, 3, "/fd") == 0) {
    fdFolder = rest.substr(6, rest.size() - 9).find_first_not_of("0123456789") == std::string::npos;
  }
  return fdFolder ? std::stoi(name) : -1;
}

// Follows the links from path one at a time, looking at the real folder of each name.
SystemName systemName(const std::string& path) {
  SystemName found;
  std::string at = path;
  for (int hops = 0; hops < 40; ++hops) {
    auto [folder, name] = splitPath(at);
    char real[PATH_MAX];
    std::string realFolder = ::realpath(folder.c_str(), real) != nullptr ? real : folder;
    if (within(realFolder, "/dev") || within(realFolder, "/proc")) {
      found.inSystem = found.inSystem || hops == 0;
      found.throughSystem = true;
    }
    int descriptor = ownDescriptor(realFolder, name);
    if (descriptor >= 0) {
      found.descriptor = descriptor;
      return found;
    }
    struct stat st;
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return found;
    char target[PATH_MAX];
    ssize_t n = ::readlink(at.c_str(), target, sizeof target - 1);
    if (n <= 0) return found;
    std::string next(target, static_cast<size_t>(n));
    at = next[0] == '/' ? next : realFolder + "/" + next;
  }
  return found;
}

// Creating makes the file itself, so a missing name means a missing directory.
[[noreturn]] void failCreating(int error) {
  if (error == ENOENT) throw PentraceError{kPathNotFound};
  fail(error);
}

int openForWriting(const std::string& path, int flags) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | flags, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// The file at path, written where it is. Not blocking: a FIFO without a reader in the
// script's place would otherwise hold the program for ever; it fails at once instead (no
// device, code 68).
std::unique_ptr<OutputFile> openInPlace(const std::string& path, bool create) {
  int fd = openForWriting(path, O_TRUNC | (create ? O_CREAT : O_NOFOLLOW));
  if (fd < 0) failCreating(errno);
  int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
    int error = errno;
    ::close(fd);
    fail(error);
  }
  return std::make_unique<DirectOutputFile>(fd);
}

// A link to a FIFO or a device (/dev/stdout, /dev/null) leads to nothing a script could
// overwrite: written through, as before. Null for a link to anything else, which is replaced.
std::unique_ptr<OutputFile> openThroughLinkToDevice(const std::string& path) {
  int fd = openForWriting(path, 0);
  if (fd < 0) {
    if (errno == ENXIO) fail(errno);  // a FIFO without a reader, as without the link
    return nullptr;
  }
  struct stat st;
  int flags = ::fcntl(fd, F_GETFL);
  if (::fstat(fd, &st) != 0 || S_ISREG(st.st_mode) || flags < 0 ||
      ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<DirectOutputFile>(fd);
}

// One of this process's open descriptors, written where it stands, as the program's own
// output is: nothing there can be taken back or rewritten.
class DescriptorOutputFile : public DirectOutputFile {
 public:
  explicit DescriptorOutputFile(int fd) : DirectOutputFile(fd) {}
  bool cutBackTo(uint64_t) override { return false; }
  bool overwriteAt(uint64_t, const char*, size_t) override { return false; }
};

std::unique_ptr<OutputFile> openDescriptor(int descriptor) {
  int fd = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 3);
  if (fd < 0) fail(errno);
  return std::make_unique<DescriptorOutputFile>(fd);
}

// ".BOARD.SCR.pentrace-" and six letters, beside path: a name that tells whose it is when a
// kill leaves it behind. A name too long for that takes the short form.
std::string temporaryName(const std::string& path, unsigned attempt) {
  size_t slash = path.find_last_of('/');
  std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string name = dir + "." + (base.size() + 17 <= NAME_MAX ? base + "." : "") + "pentrace-";
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  struct timespec now;
  ::clock_gettime(CLOCK_REALTIME, &now);
  uint64_t mix = static_cast<uint64_t>(now.tv_nsec) ^ (static_cast<uint64_t>(now.tv_sec) << 30) ^
                 (static_cast<uint64_t>(::getpid()) << 40) ^
                 (uint64_t{attempt} * 0x9E3779B97F4A7C15u);
  for (int i = 0; i < 6; ++i) {
    mix = mix * 6364136223846793005u + 1442695040888963407u;
    name.push_back(kLetters[(mix >> 33) % (sizeof kLetters - 1)]);
  }
  return name;
}

// A new file beside path, made exclusively (never through a link), with the permissions of
// the file it replaces (mode) or those of a new file (mode -1); null with error set on
// failure. The caught signals wait until the file is registered for removal.
std::unique_ptr<OutputFile> createAside(const std::string& path, int mode, int& error) {
  holdCaughtSignals();
  std::string temporary;
  int fd = -1;
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    temporary = temporaryName(path, attempt);
    fd = openForWriting(temporary, O_CREAT | O_EXCL | O_NOFOLLOW);
    if (fd >= 0 || errno != EEXIST) break;
  }
  error = errno;
  int slot = fd >= 0 ? registerTemporaryFile(temporary.c_str()) : -1;
  releaseCaughtSignals();
  if (fd < 0) return nullptr;
  auto file = std::make_unique<ReplacingOutputFile>(fd, temporary, path, slot);
  int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0 ||
      (mode >= 0 && ::fchmod(fd, static_cast<mode_t>(mode)) != 0)) {
    error = errno;
    return nullptr;  // the destructor removes the file
  }
  return file;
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

bool inSystemFolder(const std::string& path) { return systemName(path).inSystem; }

std::unique_ptr<InputFile> PosixFileSystem::openRegularFile(const std::string& name,
                                                            std::string& foundPath) {
  if (name.empty()) throw PentraceError{kBadFileNumber};
  struct stat st;
  std::string path =
      ::stat(name.c_str(), &st) == 0 || errno != ENOENT ? name : resolveIgnoringCase(name);
  if (::stat(path.c_str(), &st) != 0) fail(errno);
  if (!S_ISREG(st.st_mode) || systemName(path).throughSystem) throw PentraceError{kBadFileMode};
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) fail(errno);
  // Put in its place between the look and the opening, a FIFO is still refused.
  int flags = ::fcntl(fd, F_GETFL);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 ||
      ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
    ::close(fd);
    throw PentraceError{kBadFileMode};
  }
  foundPath = path;
  return std::make_unique<PosixInputFile>(fd, true, false, static_cast<uint64_t>(st.st_size));
}

std::unique_ptr<OutputFile> PosixFileSystem::createFile(const std::string& path) {
  // The script as the program's own output: /dev/stdout over a redirected file must not
  // replace /dev/stdout.
  const SystemName system = systemName(path);
  if (system.descriptor >= 0) return openDescriptor(system.descriptor);
  struct stat st;
  bool exists = ::lstat(path.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) return openInPlace(path, true);
  if (exists && S_ISLNK(st.st_mode)) {
    if (auto device = openThroughLinkToDevice(path)) return device;
  }
  if (system.inSystem) throw PentraceError{kPathFileAccessError};
  bool replacesRegular = exists && S_ISREG(st.st_mode);
  if (replacesRegular) {
    // A script the operator may not write stays refused, as when it was written in place.
    int probe = openForWriting(path, O_NOFOLLOW);
    if (probe < 0) failCreating(errno);
    ::close(probe);
  }
  int error = 0;
  auto file = createAside(path, replacesRegular ? st.st_mode & 0777 : -1, error);
  if (file) return file;
  // A directory that takes no new names still lets an existing script be written in place.
  if (replacesRegular && (error == EACCES || error == EPERM)) return openInPlace(path, false);
  failCreating(error);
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
