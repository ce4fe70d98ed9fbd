// The spine of a run: start-up, the file-name step with its questions, one or two passes over
// the plot file, and the ways a run ends.

#include "base/errors.h"
#include "base/visible_text.h"
#include "classic/chunked_conversion.h"
#include "control/conversion_modes.h"
#include "control/dialogue.h"
#include "control/error_trap.h"
#include "control/file_names.h"
#include "control/plan_decision.h"
#include "control/preview_step.h"
#include "control/program.h"
#include "control/run.h"
#include "control/settings_file.h"
#include "reader/number_value.h"
#include "script/eagle_script.h"
#include "script/prologue.h"

namespace pentrace {

namespace {

constexpr float kMillimetresPerInch = 25.4f;

void showBanner(Console& console) {
  console.setColours(7, 0);
  console.clearScreen();
  console.setColours(15, 12);
  console.text("HPGL to EAGLE-Script converter");
  console.setColours(14, 0);
  // The build's one version, the project's VERSION in CMakeLists.txt.
  console.text(" Version " PENTRACE_VERSION " ");
  console.setColours(7, 0);
  console.text(" for ");
  console.setColours(15, 12);
  console.text("EAGLE 3.5/4.1");
  console.setColours(7, 0);
  console.lineEnd();
  console.lineEnd();

  console.setColours(0, 7);
  for (const char* words :
       {"       pentrace: HPGL plot files become EAGLE command scripts",
        "       pens become layers, arcs and circles stay arcs, labels become texts",
        "       settings in PENTRACE.DEF, answers from the keyboard or a pipe"}) {
    std::string bar(words);
    bar.resize(79, ' ');
    console.text(bar);
    console.lineEnd();
  }
  console.setColours(7, 0);
  console.lineEnd();

  auto defaultWord = [&console] {
    console.setColours(31, 1);
    console.text("[");
    console.text("Default");
    console.text("]");
    console.setColours(7, 0);
  };
  console.text("Bei Eingabe von ENTER ohne Wert wird der ");
  defaultWord();
  console.text("-Wert uebernommen.");
  console.lineEnd();
  console.text("Press ENTER if you accept ");
  defaultWord();
  console.text(" values.");
  console.lineEnd();
  console.lineEnd();

  console.setColours(15, 2);
  console.text("Lesen Sie bitte PENTRACE.DEF / please read PENTRACE.DEF");
  console.lineEnd();
  console.setColours(31, 1);
  console.text("[Default]");
  console.setColours(15, 0);
  console.text("-Werte koennen in der PENTRACE.DEF definiert werden");
  console.lineEnd();
  console.setColours(31, 1);
  console.text("[Default]");
  console.setColours(15, 0);
  console.text(" values can defined in PENTRACE.DEF");
  console.lineEnd();
  console.setColours(7, 0);
  console.lineEnd();
}

float baseFactor(float resolution) {
  // A factor that is not a finite number would write nonsense into every coordinate.
  if (resolution == 0) throw PentraceError{kDivisionByZero};
  return singleValue(static_cast<double>(kMillimetresPerInch) / resolution);
}

void startUp(Run& run, const std::string& commandLine) {
  showBanner(run.console);
  run.script.wireModeCommand = kWireStyleCommand;
  readSettingsFile(run);
  // The first file's fitting starts from the settings file's.
  const float fit = run.settings.eagleFit;
  run.state.fitting = {fit != 0, fit >= 1};
  if (run.settings.eagleFit != 0) run.scale.aspectRatio = run.settings.aspRatio;
  run.script.textRatio = run.settings.textRatio;
  // openFileName still names the settings file: a resolution of 0 is its fault.
  run.state.xBaseFactor = baseFactor(run.settings.resX);
  run.state.yBaseFactor = baseFactor(run.settings.resY);
  takeCommandLine(run, commandLine);
}

bool hasWildcard(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

void openPlotFile(Run& run) {
  RunState& state = run.state;
  state.openFileName = state.plotFileName;
  if (state.plotFileName.empty()) throw PentraceError{kBadFileNumber};
  if (hasWildcard(state.plotFileName)) throw PentraceError{kBadFileName};
  // Opening a FIFO waits for its writer: what has been said must be on the screen.
  run.console.flush();
  run.reader.source.open(run.files.openForReading(state.plotFileName, run.plotFilePath));
  run.reader.charPosition = 0;
}

void createScriptFile(Run& run) {
  run.state.openFileName = run.state.scriptFileName;
  std::string path = scriptPath(run);
  run.scriptFilePath = path;
  // Never create the script over the plot file it is made from.
  if (run.files.sameFile(path, run.plotFilePath)) throw PentraceError{kFileAlreadyExists};
  if (run.script.writer.isOpen()) throw PentraceError{kFileAlreadyOpen};
  run.console.flush();
  // Opened before the questions, when the plan is not decided yet: startPass starts the
  // writer thread where the plan asks for one.
  run.script.writer.open(run.files.createFile(path));
}

// What the plan rests on, once the questions are answered and the plot file is open.
PlanGrounds planGrounds(const Run& run) {
  const PlotSource& source = run.reader.source;
  PlanGrounds grounds;
  grounds.settings = run.settings;
  grounds.paths = run.paths;
  grounds.fittingBefore = run.state.fitting;
  grounds.scaleChoice = run.scale.scaleChoice;
  grounds.plot = {source.sizeHint(), source.isCharacterDevice()};
  grounds.placing = run.placement.wanted;
  return grounds;
}

// The switches that the reader and the script keep a copy of for their per-byte paths, set
// from the plan once the plot file and the script are open, before the pass's first byte.
void startPass(Run& run) {
  const ConversionPlan& plan = run.plan;
  const ConversionModeRow& mode = conversionMode(plan.mode);
  if (mode.ctrlZIsData) run.reader.source.takeCtrlZAsData();
  run.reader.fastPaths = plan.fastPaths;
  run.script.pointsInPlace = plan.pointsInPlace;
  run.script.fastPaths = plan.fastPaths;
  run.script.drawingMode = mode.drawing;
  if (plan.backgroundWriting) run.script.writer.writeInBackground();
}

[[noreturn]] void runFinish(Run& run) {
  writeEpilogue(run.script);
  // Closing flushes the script: the operator is told to load it only once it is written.
  run.script.writer.close();
  Console& console = run.console;
  console.lineEnd();
  console.line("Starten Sie EAGLE und laden Sie das Script / start EAGLE and load :");
  console.setColours(11, 0);
  console.text(visibleText(run.state.scriptFileName));
  console.setColours(7, 0);
  console.lineEnd();
  run.reader.source.close();
  previewAfterScript(run);
  endProgram(run, 0);
}

[[noreturn]] void failureEnd(Run& run) {
  run.reader.source.close();
  run.script.writer.close();
  run.console.line("Fehlerh in HPGL-Datei | error in HPGL file");
  endProgram(run);
}

// Fitting asked for by the plot (SC) is where the next file's fitting starts, however the
// pass ends (a failure after SC goes on with the next file name).
class FittingAskedNoted {
 public:
  explicit FittingAskedNoted(Run& run) : run_(run) {}
  ~FittingAskedNoted() {
    if (run_.plotReport.fitAsked) run_.state.fitting = {true, true};
  }
  FittingAskedNoted(const FittingAskedNoted&) = delete;
  FittingAskedNoted& operator=(const FittingAskedNoted&) = delete;

 private:
  Run& run_;
};

// One pass over the open plot file into the open script, started from the plan.
PassResult interpretPass(Run& run) {
  // With a placement to make, each pass measures what it draws (the last one before the
  // placing pass counts) and notes where it started.
  if (run.placement.wanted && !run.script.shifted) {
    run.script.measuring = true;
    run.placedPassStart = stateOf(run.interpreter());
  }
  const FittingAskedNoted noted(run);
  return conversionMode(run.plan.mode).pass(run);
}

void secondPass(Run& run) {
  RunState& state = run.state;
  run.reader.source.close();
  // The first pass stays aside: the earlier script is replaced once, by the second pass.
  run.script.writer.setAside();
  state.fitSpan = run.plot.maxX - run.plot.minX;
  float width = static_cast<float>(static_cast<double>(state.fitSpan) * state.xBaseFactor);
  if (width == 0) throw PentraceError{kDivisionByZero};
  run.script.xFactor = singleValue(static_cast<double>(run.script.xFactor) * state.fitSize / width);
  run.script.yFactor = singleValue(static_cast<double>(run.script.xFactor) * run.scale.aspectRatio);
  openPlotFile(run);
  createScriptFile(run);
  startPass(run);
  writePrologue(run.script);
  // The reports of the pass whose script stays.
  run.plotReport.unknown.clear();
  run.plotReport.otherUnknown = 0;
  interpretPass(run);
}

// --origin: the pass before measured what the script draws, with the factors that stay; this
// one draws it again from the same start, every point moved so that the corner of the drawing
// lies where asked. A drawing of nothing stays as it is.
void placingPass(Run& run) {
  EagleScript& script = run.script;
  Placement& placement = run.placement;
  script.measuring = false;
  if (script.drawn.empty) return;
  if (placement.measureOnly) {
    placement.measured = true;
    placement.cornerX = script.drawn.minX;
    placement.cornerY = script.drawn.minY;
    return;
  }
  run.reader.source.close();
  script.writer.setAside();
  const double cornerX = placement.cornerGiven ? placement.cornerX : script.drawn.minX;
  const double cornerY = placement.cornerGiven ? placement.cornerY : script.drawn.minY;
  script.xShift = static_cast<float>(placement.x - cornerX);
  script.yShift = static_cast<float>(placement.y - cornerY);
  script.shifted = true;
  // The same bytes read again: counted once.
  const float rejected = run.reader.invalidCount;
  Interpreter in = run.interpreter();
  setState(in, run.placedPassStart);
  run.reader.invalidCount = 0;
  openPlotFile(run);
  createScriptFile(run);
  startPass(run);
  writePrologue(script);
  run.plotReport.unknown.clear();
  run.plotReport.otherUnknown = 0;
  interpretPass(run);
  run.reader.invalidCount = rejected;
}

[[noreturn]] void fileNameStep(Run& run) {
  RunState& state = run.state;
  run.script.xFactor = state.xBaseFactor;
  run.script.yFactor = singleValue(static_cast<double>(state.yBaseFactor) * run.settings.aspRatio);
  askPlotFileName(run);
  openPlotFile(run);
  deriveScriptFileName(run);
  if (run.optionScriptNames) run.state.scriptFileName = scriptNameOfPlot(run.plotFilePath);
  createScriptFile(run);
  run.script.layerNumber = run.settings.firstLayer;
  askLayer(run);
  state.openFileName = state.plotFileName;
  askScaleOrFit(run);
  askAspectRatio(run);
  run.console.lineEnd();

  run.plan = decidePlan(planGrounds(run));
  const ConversionPlan& plan = run.plan;
  // Where the next file's fitting starts, unless this one's passes ask for fitting.
  state.fitting = plan.fitting;
  // The first pass's reports; SC may leave them out for the passes after it too.
  run.reader.quiet = plan.fitting.quiet;
  startPass(run);
  writePrologue(run.script);
  const PassResult first = interpretPass(run);
  if (plan.fitting.twoPasses || first.fitAsked) secondPass(run);
  if (run.placement.wanted) placingPass(run);
  conversionMode(plan.mode).report(run);
  if (run.reader.invalidCount == 0) runFinish(run);
  failureEnd(run);
}

}  // namespace

std::string scriptPath(const Run& run) {
  const std::string& name = run.state.scriptFileName;
  size_t nameStart = name.find_last_of("\\/");
  std::string file = nameStart == std::string::npos ? name : name.substr(nameStart + 1);
  size_t dirEnd = run.plotFilePath.find_last_of('/');
  if (dirEnd == std::string::npos) return file;
  return run.plotFilePath.substr(0, dirEnd + 1) + file;
}

int closeAtProgramEnd(Run& run, int status) {
  run.reader.source.close();
  try {
    run.script.writer.close();
  } catch (const PentraceError&) {
    // The run is ending anyway, as a failure: what the script holds stays as it is.
    status = 1;
  }
  return status;
}

void endProgram(Run& run, int status) { throw ProgramEnd{closeAtProgramEnd(run, status)}; }

int runProgram(Console& console, FileSystem& files, const std::string& commandLine,
               ConversionPaths paths) {
  Run run(console, files);
  run.paths = paths;
  return runProgram(run, commandLine);
}

int runProgram(Run& run, const std::string& commandLine) {
  try {
    Continuation next = Continuation::FileNameStep;
    try {
      startUp(run, commandLine);
    } catch (const PentraceError& error) {
      next = handleError(run, error.code);
    }
    for (;;) {
      try {
        if (next == Continuation::Finish) runFinish(run);
        fileNameStep(run);
      } catch (const PentraceError& error) {
        if (error.inScript) run.state.openFileName = run.state.scriptFileName;
        next = handleError(run, error.code);
      }
    }
  } catch (const ProgramEnd& end) {
    // Lower rooms end the run by throwing; the files are closed here.
    return closeAtProgramEnd(run, end.status);
  }
}

}  // namespace pentrace
