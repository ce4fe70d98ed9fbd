// The file layer on a POSIX host, with host errors mapped to the converter's codes.
#pragma once

#include "base/files.h"

namespace pentrace {

class PosixFileSystem : public FileSystem {
 public:
  std::unique_ptr<InputFile> openForReading(const std::string& name,
                                            std::string& foundPath) override;
  std::unique_ptr<InputFile> openRegularFile(const std::string& name,
                                             std::string& foundPath) override;
  std::unique_ptr<OutputFile> createFile(const std::string& path) override;
  bool sameFile(const std::string& a, const std::string& b) override;
  std::string currentDirectory() override;
  std::vector<DirEntry> listCurrentDirectory() override;
  uint64_t freeBytes() override;
};

// True where path names a place in /dev or /proc, among the system's own names, where the
// program never creates or replaces a file.
bool inSystemFolder(const std::string& path);

// The code for an errno value of a failed open, read, write or close.
int errorCodeForErrno(int error);
// Throws the code for errno value error of a failed host call.
[[noreturn]] void throwHostError(int error);
// One read of a descriptor, tried again when a signal interrupts it; 0 at its end.
size_t readSome(int fd, char* buffer, size_t size);
// All of data to a descriptor, however many writes that takes.
void writeAll(int fd, const char* data, size_t size);

}  // namespace pentrace
