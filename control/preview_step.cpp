#include "control/preview_step.h"

#include "base/errors.h"
#include "control/error_texts.h"
#include "preview/preview.h"

namespace pentrace {

namespace {

std::string fileName(const std::string& path) {
  size_t start = path.find_last_of("\\/");
  return start == std::string::npos ? path : path.substr(start + 1);
}

// One line naming the picture, and one for each kind of warning.
void reportPreview(Console& console, const std::string& svgName, const PreviewSummary& summary) {
  console.line("Vorschau / preview : " + svgName);
  const ScriptWarnings& w = summary.warnings;
  if (w.skippedCommands != 0) {
    console.line("Warnung / warning: " + std::to_string(w.skippedCommands) +
                 " command(s) not drawn, the first " + w.firstSkipped + " in line " +
                 std::to_string(w.firstSkippedLine));
  }
  if (w.unreadableValues != 0) {
    console.line("Warnung / warning: " + std::to_string(w.unreadableValues) +
                 " unreadable value(s), the rest of the command skipped, the first in line " +
                 std::to_string(w.firstUnreadableLine));
  }
}

// Writes the picture; false after a failure, which the console is told. The picture never
// replaces the plot file the script was made from (a plot named BOARD.SVG).
bool preview(Console& console, FileSystem& files, const std::string& scriptPath,
             const std::string& svgPath, const std::string& scriptName, const std::string& svgName,
             const std::string& plotPath) {
  try {
    if (!plotPath.empty() && files.sameFile(svgPath, plotPath)) {
      throw PentraceError{kFileAlreadyExists};
    }
    PreviewSummary summary = writePreview(files, scriptPath, svgPath);
    reportPreview(console, svgName, summary);
    return true;
  } catch (const PentraceError& error) {
    console.line("Vorschau nicht geschrieben / preview not written: " +
                 std::string(errorText(error.code)) + " " + scriptName + " -> " + svgName);
    return false;
  }
}

}  // namespace

void previewAfterScript(Run& run) {
  if (run.settings.preview == 0) return;
  const std::string& scriptName = run.state.scriptFileName;
  preview(run.console, run.files, run.scriptFilePath, previewPathFor(run.scriptFilePath),
          fileName(scriptName), fileName(previewPathFor(scriptName)), run.plotFilePath);
}

int previewCommand(Console& console, FileSystem& files, const std::string& scriptPath) {
  std::string svgPath = previewPathFor(scriptPath);
  return preview(console, files, scriptPath, svgPath, scriptPath, svgPath, "") ? 0 : 1;
}

}  // namespace pentrace
