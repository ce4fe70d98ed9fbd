// The file layer of an option run: "-" as the plot reads standard input, and the script goes
// where -o sends it (a file, or standard output) instead of beside its plot.
#pragma once

#include <string>

#include "base/files.h"
#include "base/standard_streams.h"

namespace pentrace {

class OptionFiles : public FileSystem {
 public:
  explicit OptionFiles(FileSystem& host) : host_(host) {}

  // The script's place for the next plot: empty beside its plot, "-" standard output.
  void setScriptTarget(std::string target) { scriptTarget_ = std::move(target); }
  // After a run: a script meant for standard output goes there now.
  void deliverStandardOutput() { standardOutput_.deliver(); }

  std::unique_ptr<InputFile> openForReading(const std::string& name,
                                            std::string& foundPath) override;
  std::unique_ptr<InputFile> openRegularFile(const std::string& name,
                                             std::string& foundPath) override;
  std::unique_ptr<OutputFile> createFile(const std::string& path) override;
  bool sameFile(const std::string& a, const std::string& b) override;
  std::string currentDirectory() override { return host_.currentDirectory(); }
  std::vector<DirEntry> listCurrentDirectory() override { return host_.listCurrentDirectory(); }
  uint64_t freeBytes() override { return host_.freeBytes(); }

 private:
  std::string placed(const std::string& path) const;

  FileSystem& host_;
  StandardInputSpool standardInput_;
  StandardOutputSpool standardOutput_;
  std::string scriptTarget_;
};

}  // namespace pentrace
