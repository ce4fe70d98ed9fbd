/*
 * Runs the script checker over one opened file and turns its findings, or a failure, into message
 * lines for the caller's sink.
 */
#include "control/check_step.h"

#include "base/errors.h"
#include "control/error_texts.h"
#include "preview/script_check.h"

namespace pentrace {

bool checkForOptions(FileSystem& files, const std::string& path, float eagleVersion, bool quiet,
                     const MessageSink& messages) {
  uint64_t findings = 0;
  // Opening and checking share one try block: a PentraceError from either gives one error line and
  // false, and no closing count follows.
  try {
    std::string found;
    std::unique_ptr<InputFile> script = files.openForReading(path, found);
    findings = checkScript(*script, eagleVersion, [&](uint64_t line, const std::string& text) {
      messages(path + ":" + std::to_string(line) + ": " + text);
    });
  } catch (const PentraceError& error) {
    messages("pentrace: " + path + ": " + std::string(errorText(error.code)));
    return false;
  }
  if (!quiet) {
    messages(path + ": " +
             (findings == 0
                  ? std::string("nothing EAGLE would refuse or misread")
                  : std::to_string(findings) + (findings == 1 ? " finding" : " findings")));
  }
  return findings == 0;
}

}  // namespace pentrace
