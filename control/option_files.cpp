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
  return scriptTarget_.empty() ? path : scriptTarget_;
}

std::unique_ptr<OutputFile> OptionFiles::createFile(const std::string& path) {
  std::string target = placed(path);
  if (target == kStandardStream) return standardOutput_.create();
  return host_.createFile(target);
}

bool OptionFiles::sameFile(const std::string& a, const std::string& b) {
  // Only the script is ever compared with its plot: the streams are no file of the folder.
  std::string script = placed(a);
  if (script == kStandardStream || b == kStandardStream) return false;
  return host_.sameFile(script, b);
}

}  // namespace pentrace
