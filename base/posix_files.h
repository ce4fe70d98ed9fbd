// The file layer on a POSIX host, with host errors mapped to the converter's codes.
#pragma once

#include "base/files.h"

namespace pentrace {

class PosixFileSystem : public FileSystem {
 public:
  std::unique_ptr<InputFile> openForReading(const std::string& name,
                                            std::string& foundPath) override;
  std::unique_ptr<OutputFile> createFile(const std::string& path) override;
  bool sameFile(const std::string& a, const std::string& b) override;
  std::string currentDirectory() override;
  std::vector<DirEntry> listCurrentDirectory() override;
  uint64_t freeBytes() override;
};

// The code for an errno value of a failed open, read, write or close.
int errorCodeForErrno(int error);

}  // namespace pentrace
