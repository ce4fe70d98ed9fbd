#include "control/error_trap.h"

#include "base/errors.h"
#include "base/visible_text.h"
#include "control/error_texts.h"
#include "control/listing.h"
#include "control/settings_file.h"

namespace pentrace {

namespace {

// A script left behind by a failure is abandoned: its own flush failing must not start a
// second round of the trap.
void abandonScript(Run& run) {
  try {
    run.script.writer.close();
  } catch (const PentraceError&) {
  }
}

void showMessageLine(Run& run, int code) {
  if (run.report.errorCode == 0) {
    run.report.errorCode = code;
    run.report.errorFile = run.state.openFileName;
    run.report.inPlotFile = run.state.openFileName == run.state.plotFileName;
  }
  Console& console = run.console;
  console.lineEnd();
  console.setColours(12, 0);
  console.text(errorText(code));
  console.text(" ");
  console.setColours(4, 7);
  console.text(visibleText(run.state.openFileName));
  console.setColours(7, 0);
  console.lineEnd();
}

bool isFileGroupCode(int code) {
  switch (code) {
    case kBadFileNumber:
    case kFileNotFound:
    case kFileAlreadyOpen:
    case kFileAlreadyExists:
    case kDiskFull:
    case kBadRecordNumber:
    case kDiskNotReady:
    case kDiskMediaError:
    case kPathFileAccessError:
    case kPathNotFound:
      return true;
    default:
      return false;
  }
}

Continuation trap(Run& run, int code) {
  if (code == kInputPastEnd) return Continuation::Finish;
  showMessageLine(run, code);
  if (run.state.openFileName == kSettingsFileName) endProgram(run);

  Console& console = run.console;
  RunState& state = run.state;
  if (code == kBadFileName) {
    state.plotFileName.clear();
  } else if (code == kDiskWriteProtected) {
    run.reader.source.close();
    console.line(" or file already open");
    console.setColours(7, 0);
    // (appended, not operator+ on a literal: that trips a false -Wrestrict)
    std::string shown(1, ' ');
    shown += visibleText(state.openFileName);
    console.line(shown);
    // The same file would only fail again: let the operator name another.
    state.plotFileName.clear();
  } else if (isFileGroupCode(code)) {
    run.reader.source.close();
    console.setColours(7, 0);
    console.line(" ");
    if (state.openFileName.empty()) {
      console.setForeground(2);
      listNames(run, "*.*");
      console.setForeground(7);
    } else if (state.openFileName == state.plotFileName) {
      state.plotFileName.clear();
      console.setForeground(2);
      listNames(run, "??????~?.*");
      console.setForeground(10);
      console.line("files with long names");
      console.setForeground(7);
    } else {
      // The script file failed (a full disk, a read-only directory): asking for the same
      // plot file again would fail the same way for ever.
      state.plotFileName.clear();
    }
  } else {
    console.lineEnd();
    run.reader.source.close();
    abandonScript(run);
    endProgram(run);
  }
  // A script created before the failure would make creating it again fail at once.
  abandonScript(run);
  return Continuation::FileNameStep;
}

}  // namespace

Continuation handleError(Run& run, int code) {
  try {
    return trap(run, code);
  } catch (const PentraceError& inner) {
    if (run.report.errorCode == 0) run.report.errorCode = inner.code;
    // A failure while handling a failure is not handled again: report it and stop.
    run.console.setColours(12, 0);
    run.console.text("Fehler bei der Fehlerbehandlung | error while handling an error: ");
    run.console.text(errorText(inner.code));
    run.console.setColours(7, 0);
    run.console.lineEnd();
    endProgram(run);
  }
}

}  // namespace pentrace
