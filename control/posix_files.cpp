// Not built yet: replaced by its real implementation.
#include "control/posix_files.h"
#include "control/errors.h"

namespace pentrace {
std::unique_ptr<InputFile> PosixFileSystem::openForReading(const std::string&, std::string&) { throw PentraceError{51}; }
std::unique_ptr<OutputFile> PosixFileSystem::createFile(const std::string&) { throw PentraceError{51}; }
// Throws before anything is compared, so tryPreview, when given a plot path, ends with code 51 in
// its outcome and never reaches writePreview.
bool PosixFileSystem::sameFile(const std::string&, const std::string&) { throw PentraceError{51}; }
std::string PosixFileSystem::currentDirectory() { throw PentraceError{51}; }
std::vector<DirEntry> PosixFileSystem::listCurrentDirectory() { throw PentraceError{51}; }
uint64_t PosixFileSystem::freeBytes() { throw PentraceError{51}; }
// The argument is ignored, and 51 reaches the caller as an exception, not as a return value.
int errorCodeForErrno(int) { throw PentraceError{51}; }
}  // namespace pentrace
