// The file layer of an option run: "-" as the plot reads standard input, and the script goes
// where -o sends it (a file, or standard output) instead of beside its plot.
#pragma once

#include <string>
#include <vector>

#include "base/files.h"
#include "base/standard_streams.h"

namespace pentrace {

class OptionFiles : public FileSystem {
 public:
  explicit OptionFiles(FileSystem& host) : host_(host) {}

  // The script's place for the next plot: empty beside its plot, "-" standard output, a
  // name ending in "/" the directory it goes into.
  void setScriptTarget(std::string target) { scriptTarget_ = std::move(target); }
  // Where the script at path goes.
  std::string placed(const std::string& path) const;
  // The next plot begins: the script the last one created counts as written. A plot whose
  // script would be one of an earlier plot of the run is refused (code 58), and
  // collidingPlot() names that plot until the next one begins.
  void beginPlot(const std::string& plot);
  const std::string& collidingPlot() const { return collidingPlot_; }
  // While on, every script made goes nowhere and counts as no script: a run that measures.
  void dropScripts(bool drop) { dropScripts_ = drop; }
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
  struct WrittenScript {
    std::string script;
    std::string plot;
  };

  FileSystem& host_;
  StandardInputSpool standardInput_;
  StandardOutputSpool standardOutput_;
  std::string scriptTarget_;
  std::vector<WrittenScript> written_;
  WrittenScript current_;  // the plot in progress and the script it created, if any
  std::string collidingPlot_;
  bool dropScripts_ = false;
};

}  // namespace pentrace
