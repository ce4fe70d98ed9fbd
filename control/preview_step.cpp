/*
 * Draws a finished script as an SVG picture and tells the user how it went. The console run and
 * the option run each have their own entry point, but both draw through tryPreview, which turns a
 * PentraceError into an error code in its Outcome. Each entry point then words that outcome in its
 * own way, and they share the texts for what the picture leaves out.
 */
#include "control/preview_step.h"

#include <cstdio>

#include "base/ascii.h"
#include "base/errors.h"
#include "base/visible_text.h"
#include "control/error_texts.h"
#include "preview/preview.h"

namespace pentrace {

namespace {

// Cuts after the last separator of either kind, so "PLOTS\A.SCR" and "PLOTS/A.SCR" both give
// "A.SCR"; a name without one comes back whole.
std::string fileName(const std::string& path) {
  size_t start = path.find_last_of("\\/");
  return start == std::string::npos ? path : path.substr(start + 1);
}

// errorCode tells something only while written is false, and summary is filled only when it is
// true.
struct Outcome {
  bool written = false;
  int errorCode = 0;
  PreviewSummary summary;
};

// Writes the picture. It never replaces the plot file the script was made from (a plot
// named BOARD.SVG).
Outcome tryPreview(FileSystem& files, const std::string& scriptPath, const std::string& svgPath,
                   const std::string& plotPath) {
  Outcome outcome;
  try {
    // Must come before writePreview is given the path. The throw ends in the catch below, so a
    // clash is reported like a failed write.
    if (!plotPath.empty() && files.sameFile(svgPath, plotPath)) {
      throw PentraceError{kFileAlreadyExists};
    }
    outcome.summary = writePreview(files, scriptPath, svgPath);
    outcome.written = true;
  } catch (const PentraceError& error) {
    outcome.errorCode = error.code;
  }
  return outcome;
}

std::string skippedText(const ScriptWarnings& w) {
  return std::to_string(w.skippedCommands) + " command(s) not drawn, the first " + w.firstSkipped +
         " in line " + std::to_string(w.firstSkippedLine);
}

std::string unreadableText(const ScriptWarnings& w) {
  return std::to_string(w.unreadableValues) +
         " unreadable value(s), the rest of the command skipped, the first in line " +
         std::to_string(w.firstUnreadableLine);
}

std::string textCopiesText(const ScriptWarnings& w) {
  // Whole-number division: a part of a KB is dropped.
  return std::to_string(w.textCopiesLeftOut) + " copies of texts at further points not drawn (" +
         std::to_string(kMostRepeatedTextBytes / 1024) +
         " KB of a text's copies at most), the first in line " +
         std::to_string(w.firstTextCopiesLine);
}

std::string millimetres(double value) {
  char text[32];
  // Two decimals, so 25.4 becomes "25.40"; snprintf cuts a number too long for the buffer instead
  // of writing past it.
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

}  // namespace

void previewAfterScript(Run& run) {
  if (!run.plan.preview || run.answers != nullptr) return;
  std::string scriptName = visibleText(fileName(run.state.scriptFileName));
  std::string svgName = visibleText(fileName(previewPathFor(run.state.scriptFileName)));
  // The picture is drawn by the path where the script was created, which can lie in another
  // directory than the name shown suggests.
  Outcome outcome = tryPreview(run.files, run.scriptFilePath, previewPathFor(run.scriptFilePath),
                               run.plotFilePath);
  Console& console = run.console;
  if (outcome.errorCode == kBadFileMode) {
    console.line("Keine Vorschau / no picture drawn: " + scriptName +
                 " ist keine Datei / is not a regular file");
    return;
  }
  if (!outcome.written) {
    console.line("Vorschau nicht geschrieben / preview not written: " +
                 std::string(errorText(outcome.errorCode)) + " " + scriptName + " -> " + svgName);
    return;
  }
  console.line("Vorschau / preview : " + svgName);
  const ScriptWarnings& w = outcome.summary.warnings;
  // The picture exists by now; these lines only tell what it lacks, and several can appear for one
  // script.
  if (w.skippedCommands != 0) console.line("Warnung / warning: " + skippedText(w));
  if (w.unreadableValues != 0) console.line("Warnung / warning: " + unreadableText(w));
  if (w.textCopiesLeftOut != 0) console.line("Warnung / warning: " + textCopiesText(w));
}

bool previewForOptions(FileSystem& files, const std::string& scriptPath,
                       const std::string& plotPath, const PreviewMessages& say) {
  std::string svgPath = previewPathFor(scriptPath);
  Outcome outcome = tryPreview(files, scriptPath, svgPath, plotPath);
  if (outcome.errorCode == kBadFileMode) {
    // A pipe, FIFO or device: reading it again would wait for ever or take another's bytes.
    say(true, "pentrace: " + scriptPath + ": no picture drawn (not a regular file)");
    return false;
  }
  if (!outcome.written) {
    say(true, "pentrace: " + scriptPath + " -> " + svgPath + ": " +
                  std::string(errorText(outcome.errorCode)));
    return false;
  }
  const PreviewSummary& s = outcome.summary;
  say(false, scriptPath + " -> " + svgPath + ": picture of " + std::to_string(s.shapes) +
                 " shape(s) on " + std::to_string(s.layers) + " layer(s), " + millimetres(s.width) +
                 " x " + millimetres(s.height) + " mm");
  if (s.warnings.skippedCommands != 0) say(false, scriptPath + ": " + skippedText(s.warnings));
  if (s.warnings.unreadableValues != 0) say(false, scriptPath + ": " + unreadableText(s.warnings));
  if (s.warnings.textCopiesLeftOut != 0) say(false, scriptPath + ": " + textCopiesText(s.warnings));
  // Warnings do not count as failure: the result is false only where no picture was written.
  return true;
}

bool namesScript(const std::string& name) {
  // The length test comes first because size() - 4 would wrap round on a shorter name. It also
  // refuses a bare ".SCR", while "a.scr" passes.
  return name.size() > 4 && asciiUpper(name.substr(name.size() - 4)) == ".SCR";
}

}  // namespace pentrace
