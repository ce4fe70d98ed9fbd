// An option run: the dialogue on a silent console, its answers from the options, and what
// the console would have shown turned into lines for standard error.
#include "control/option_run.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "base/code_page.h"
#include "base/console.h"
#include "base/errors.h"
#include "base/new_file.h"
#include "classic/character_source.h"
#include "control/check_step.h"
#include "control/error_texts.h"
#include "control/option_files.h"
#include "control/preview_step.h"
#include "control/run.h"
#include "control/settings_file.h"
#include "control/settings_template.h"

namespace pentrace {

namespace {

// The dialogue's console in an option run: the screen is not shown and nobody types; a
// question its options left open takes its default.
class SilentConsoleDevice : public ConsoleDevice {
 public:
  void write(std::string_view) override {}
  void setColours(int, int) override {}
  void clearScreen() override {}
  bool readLine(std::string& line) override {
    line.clear();
    return false;
  }
  bool echoesInput() const override { return true; }
  void flush() override {}
};

Answers answersOf(const Options& options) {
  Answers answers;
  answers.layer = options.layer;
  // (assign, not operator= of a literal, which trips a false -Wrestrict)
  if (!options.scale.empty()) answers.choice.assign(1, 'S');
  if (!options.fitSize.empty()) answers.choice.assign(1, 'E');
  answers.scale = options.scale;
  answers.fitSize = options.fitSize;
  answers.aspect = options.aspect;
  return answers;
}

}  // namespace

SettingsOverride settingsOverOptions(const Options& options) {
  return {.fit = !options.fitSize.empty(),
          .hpgl2 = options.hpgl2,
          .classic = options.classic,
          .preview = options.preview,
          .eagleVersion = options.eagleVersion,
          .penLayers = options.penLayers};
}

namespace {

std::string millimetres(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

std::string plural(long count, const char* noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

std::string summary(const Run& run) {
  const ScriptTally& tally = run.script.tally;
  std::string line = plural(tally.wires, "wire") + ", " + plural(tally.arcs, "arc") + ", " +
                     plural(tally.circles, "circle") + ", " + plural(tally.texts, "text");
  // Only the drawing modes write these.
  if (tally.polygons != 0) line += ", " + plural(tally.polygons, "polygon");
  if (tally.rectangles != 0) line += ", " + plural(tally.rectangles, "rectangle");
  if (tally.lowestLayer <= tally.highestLayer) {
    line += tally.lowestLayer == tally.highestLayer ? ", layer " : ", layers ";
    line += std::to_string(tally.lowestLayer);
    if (tally.highestLayer != tally.lowestLayer) {
      line += '-';
      line += std::to_string(tally.highestLayer);
    }
  }
  const PlotState& plot = run.plot;
  double width = 0;
  double height = 0;
  if (plot.maxX >= plot.minX && plot.maxY >= plot.minY) {
    width = (static_cast<double>(plot.maxX) - plot.minX) * run.script.xFactor;
    height = (static_cast<double>(plot.maxY) - plot.minY) * run.script.yFactor;
  }
  line += ", " + millimetres(width < 0 ? -width : width) + " x " +
          millimetres(height < 0 ? -height : height) + " mm";
  return line;
}

std::string shownName(const std::string& name, const char* stream) {
  return name == kStandardStream ? std::string(stream) : name;
}

// The file a failure named, as the operator gave it rather than in the dialogue's capitals.
std::string failedFileName(const Run& run, const std::string& plotName, const std::string& script) {
  const std::string& file = run.report.errorFile;
  if (file.empty() || run.report.inPlotFile) return plotName;
  if (file == run.state.scriptFileName) return shownName(script, "standard output");
  if (file == kStandardStream) return "standard output";
  return file;
}

// The lines of one conversion; error lines survive -q. script: where the script went.
void report(const Options& options, const Run& run, int status, const std::string& plot,
            const std::string& script, const std::string& collidingPlot,
            const MessageSink& messages) {
  auto say = [&](bool error, const std::string& line) {
    if (error || !options.quiet) messages(line);
  };
  std::string plotName = shownName(plot, "standard input");
  if (!collidingPlot.empty()) {
    say(true, "pentrace: " + plotName + ": not converted: its script " + script +
                  " would replace that of " + collidingPlot);
  } else if (run.report.errorCode != 0) {
    say(true, "pentrace: " + failedFileName(run, plotName, script) + ": " +
                  std::string(errorText(run.report.errorCode)));
  }
  if (run.reader.invalidCount > 0) {
    long count = static_cast<long>(run.reader.invalidCount);
    say(true, plotName + ": " + plural(count, "byte") + " rejected (not allowed in a plot file)" +
                  (count > kRejectedLimit ? ", conversion stopped" : ""));
  }
  // The HP-GL/2 mode's own report, line for line as the console shows it.
  const Hpgl2Report& hpgl2 = run.hpgl2Report;
  if (hpgl2.complete) {
    const std::string skipped = hpgl2NotDrawnList(hpgl2);
    if (!skipped.empty()) say(false, plotName + ": not drawn: " + skipped);
    for (const Hpgl2ReportCount& line : hpgl2ReportCounts(hpgl2)) {
      if (line.count != 0) {
        say(false, plotName + ": " + std::string(line.english) + ": " + std::to_string(line.count));
      }
    }
    if (hpgl2.pointsBeyondArea != 0) {
      say(false, plotName +
                     ": points beyond EAGLE's area: " + std::to_string(hpgl2.pointsBeyondArea) +
                     ", moved to its edge: please fit (-f MM)");
    }
  }
  const PlotReport& plotReport = run.plotReport;
  for (const PlotReport::Unknown& kind : plotReport.unknown) {
    say(false, plotName + ": unknown instruction " + cp437ToUtf8(kind.text) + " left out" +
                   (kind.count > 1 ? ", " + std::to_string(kind.count) + " times" : ""));
  }
  if (plotReport.otherUnknown > 0) {
    say(false, plotName + ": " + plural(plotReport.otherUnknown, "further unknown instruction") +
                   " left out");
  }
  if (!plotReport.endingInstruction.empty()) {
    say(true, plotName + ": instruction " + cp437ToUtf8(plotReport.endingInstruction) +
                  " cannot be converted and ends the conversion");
  }
  if (status == 0) {
    say(false, plotName + " -> " + shownName(script, "standard output") + ": " + summary(run));
  } else if (run.report.errorCode == 0 && run.reader.invalidCount == 0 &&
             plotReport.endingInstruction.empty()) {
    say(true, "pentrace: " + plotName + ": no complete script");
  }
}

// What EAGLE cannot read in a complete script: numbers with the overflow mark, at which EAGLE
// stops the script, and layers it has not got. Each is an error line; false when one was said.
bool eagleReadsAll(const Run& run, const std::string& plot, const MessageSink& messages) {
  const ScriptTally& tally = run.script.tally;
  const std::string plotName = shownName(plot, "standard input");
  bool readable = true;
  if (tally.overflowMarks != 0) {
    messages(
        plotName + ": " + plural(tally.overflowMarks, "number") +
        " too wide for the script (the overflow mark %), where EAGLE stops: please fit (-f MM)");
    readable = false;
  }
  if (tally.lowestLayer <= tally.highestLayer &&
      (tally.highestLayer > kHighestLayer || tally.lowestLayer < 1)) {
    messages(plotName + ": layers " + std::to_string(tally.lowestLayer) + "-" +
             std::to_string(tally.highestLayer) +
             " named, EAGLE has layers 1-255: please choose a " +
             (tally.highestLayer > kHighestLayer ? "lower" : "higher") + " layer (-l N)");
    readable = false;
  }
  return readable;
}

// The informative lines only without -q; error lines always.
PreviewMessages previewMessages(const Options& options, const MessageSink& messages) {
  return [&options, &messages](bool error, const std::string& line) {
    if (error || !options.quiet) messages(line);
  };
}

// The run of one plot, its questions answered by the options.
void prepare(Run& run, const Options& options, Answers& answers) {
  run.answers = &answers;
  run.settingsWithoutFile = kBuiltInSettings;
  run.overrides = settingsOverOptions(options);
  run.optionScriptNames = true;
  run.placement.wanted = options.origin;
  if (!options.originPoint.empty()) {
    readOriginPoint(options.originPoint, run.placement.x, run.placement.y);
  }
}

// The lower-left corner of what the plot's script would draw; false where it draws nothing
// (or the plot cannot be read: its own run says so).
bool measureCorner(const Options& options, const std::string& plot, OptionFiles& files, double& x,
                   double& y) {
  files.setScriptTarget(std::string());
  files.dropScripts(true);
  SilentConsoleDevice device;
  Console console(device);
  Run run(console, files);
  Answers answers = answersOf(options);
  prepare(run, options, answers);
  run.placement.measureOnly = true;
  runProgram(run, plot);
  files.dropScripts(false);
  x = run.placement.cornerX;
  y = run.placement.cornerY;
  return run.placement.measured;
}

int convert(const Options& options, const std::string& plot, OptionFiles& files, FileSystem& host,
            const MessageSink& messages, const Placement* corner) {
  std::string target = options.output;
  // Standard input's script goes to standard output unless -o names a file.
  if ((target.empty() || namesDirectory(target)) && plot == kStandardStream) {
    target = std::string(kStandardStream);
  }
  files.setScriptTarget(target);
  files.beginPlot(shownName(plot, "standard input"));

  SilentConsoleDevice device;
  Console console(device);
  Run run(console, files);
  Answers answers = answersOf(options);
  prepare(run, options, answers);
  if (corner != nullptr) {
    run.placement.cornerGiven = true;
    run.placement.cornerX = corner->cornerX;
    run.placement.cornerY = corner->cornerY;
  }
  int status = runProgram(run, plot);
  try {
    files.deliverStandardOutput();
  } catch (const PentraceError& error) {
    if (run.report.errorCode == 0) run.report = {error.code, std::string(kStandardStream), false};
    status = 1;
  }
  const std::string script = files.placed(scriptPath(run));
  report(options, run, status, plot, script, files.collidingPlot(), messages);
  // The script stays written; the run says it is not one EAGLE reads through.
  const bool complete = status == 0;
  if (complete && !eagleReadsAll(run, plot, messages)) status = 1;
  // The picture of the finished script, beside it wherever -o put it; the script stays a
  // success when the picture fails.
  if (complete && run.plan.preview) {
    if (script == kStandardStream) {
      messages("pentrace: no preview of a script on standard output");
    } else {
      // The conversion stands whether or not its script could be drawn.
      previewForOptions(host, script, run.plotFilePath, previewMessages(options, messages));
    }
  }
  return status;
}

}  // namespace

int runOptions(const Options& options, FileSystem& host, const MessageSink& messages) {
  OptionFiles files(host);
  // --preview FILE.SCR: the script is drawn as it is, nothing converted.
  auto onlyDrawn = [&options](const std::string& plot) {
    return options.preview && namesScript(plot);
  };
  // Several plots placed at once (the layers of one board) keep their places to each other:
  // each is moved by what puts the corner of all of them where asked.
  Placement corner;
  if (options.origin && options.plots.size() > 1) {
    for (const std::string& plot : options.plots) {
      double x = 0;
      double y = 0;
      if (onlyDrawn(plot) || !measureCorner(options, plot, files, x, y)) continue;
      corner.cornerX = corner.measured ? std::min(corner.cornerX, x) : x;
      corner.cornerY = corner.measured ? std::min(corner.cornerY, y) : y;
      corner.measured = true;
    }
  }
  int status = 0;
  // The EAGLE a check is for: today's unless -e names another.
  const float eagleVersion =
      options.eagleVersion.empty() ? 9.0f : std::strtof(options.eagleVersion.c_str(), nullptr);
  for (const std::string& plot : options.plots) {
    if (options.check) {
      if (!checkForOptions(host, plot, eagleVersion, options.quiet, messages)) status = 1;
      continue;
    }
    if (onlyDrawn(plot)) {
      if (!previewForOptions(host, plot, "", previewMessages(options, messages))) status = 1;
    } else if (convert(options, plot, files, host, messages, corner.measured ? &corner : nullptr) !=
               0) {
      status = 1;
    }
  }
  return status;
}

int writeSettingsTemplate(const Options& options, FileSystem& files, const MessageSink& messages) {
  try {
    std::string found;
    // A settings file in other letters would be read as well: it counts as there.
    bool present = true;
    try {
      files.openRegularFile(kSettingsFileName, found);
    } catch (const PentraceError& error) {
      if (error.code != kFileNotFound && error.code != kBadFileMode) throw;
      present = error.code == kBadFileMode;
    }
    if (present || !writeNewFile(kSettingsFileName, kSettingsTemplate)) {
      messages("pentrace: " + (found.empty() ? std::string(kSettingsFileName) : found) +
               " is there already and stays as it is");
      return 1;
    }
  } catch (const PentraceError& error) {
    messages("pentrace: " + std::string(kSettingsFileName) + ": " +
             std::string(errorText(error.code)));
    return 1;
  }
  if (!options.quiet) messages("pentrace: wrote " + std::string(kSettingsFileName));
  return 0;
}

}  // namespace pentrace
