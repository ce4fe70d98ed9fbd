#include "control/option_files.h"

#include "base/errors.h"
#include "control/options.h"

namespace pentrace {

std::unique_ptr<InputFile> OptionFiles::openForReading(const std::string& name,
                                                       std::string& foundPath) {
  if (name != kStandardStream) return host_.openForReading(name, foundPath);
  foundPath = name;
  return standardInput_.open();
}

std::unique_ptr<InputFile> OptionFiles::openRegularFile(const std::string& name,
                                                        std::string& foundPath) {
  // Standard input is a stream, never a regular file of the folder.
  if (name == kStandardStream) throw PentraceError{kBadFileMode};
  return host_.openRegularFile(name, foundPath);
}

std::string OptionFiles::placed(const std::string& path) const {
  if (scriptTarget_.empty()) return path;
  if (scriptTarget_.back() != '/') return scriptTarget_;
  size_t slash = path.find_last_of('/');
  return scriptTarget_ + (slash == std::string::npos ? path : path.substr(slash + 1));
}

void OptionFiles::beginPlot(const std::string& plot) {
  if (!current_.script.empty()) written_.push_back(current_);
  current_ = {std::string(), plot};
  collidingPlot_.clear();
}

namespace {

class DroppedOutput : public OutputFile {
 public:
  void write(const char*, size_t) override {}
  void close() override {}
};

}  // namespace

std::unique_ptr<OutputFile> OptionFiles::createFile(const std::string& path) {
  if (dropScripts_) return std::make_unique<DroppedOutput>();
  std::string target = placed(path);
  if (target == kStandardStream) return standardOutput_.create();
  // A second plot of the run would replace the first one's script: that script stays.
  for (const WrittenScript& earlier : written_) {
    if (earlier.script == target || host_.sameFile(target, earlier.script)) {
      collidingPlot_ = earlier.plot;
      throw PentraceError{kFileAlreadyExists};
    }
  }
  std::unique_ptr<OutputFile> file = host_.createFile(target);
  current_.script = target;
  return file;
}

bool OptionFiles::sameFile(const std::string& a, const std::string& b) {
  if (dropScripts_) return false;
  // Only the script is ever compared with its plot: the streams are no file of the folder.
  std::string script = placed(a);
  if (script == kStandardStream || b == kStandardStream) return false;
  return host_.sameFile(script, b);
}

}  // namespace pentrace
