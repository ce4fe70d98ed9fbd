/*
 * An exclusive open makes looking for the name and creating it one step; a failed write or close
 * then unlinks the new file.
 */
#include "base/new_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "base/errors.h"
#include "base/posix_files.h"

namespace pentrace {

bool writeNewFile(const std::string& path, std::string_view content) {
  if (inSystemFolder(path)) throw PentraceError{kPathFileAccessError};
  int fd;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    // A link at path counts as existing, even one that leads nowhere.
    if (errno == EEXIST) return false;
    throw PentraceError{errorCodeForErrno(errno)};
  }
  while (!content.empty()) {
    ssize_t n = ::write(fd, content.data(), content.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      // Kept first, since close and unlink may change errno.
      int error = errno;
      ::close(fd);
      ::unlink(path.c_str());
      throw PentraceError{errorCodeForErrno(error)};
    }
    content.remove_prefix(static_cast<size_t>(n));
  }
  // An interrupted close counts as success, so the file stays.
  if (::close(fd) != 0 && errno != EINTR) {
    int error = errno;
    ::unlink(path.c_str());
    throw PentraceError{errorCodeForErrno(error)};
  }
  return true;
}

}  // namespace pentrace
