/*
 * Turns arbitrary bytes into a whole conversion run in memory and judges what the run leaves. The
 * bytes are split into settings, typed answers and plot; these fill a fake file system and
 * console, the program runs on them, and exit status, console text and files come back as one
 * outcome. Each run builds its own outcome, so the same input can be run under several variants
 * and the results compared byte for byte. Checking an outcome needs the input that produced it,
 * because the files given are compared with it.
 */
#include "fuzz/fuzz_case.h"

#include <cstring>

#include "base/console.h"
#include "base/errors.h"
#include "control/program.h"

namespace pentrace::testing {
namespace {

// Both line ends belong to the separator, so the parts beside it come out without them, and a
// "-8<-" at the very first byte of the input does not split it.
constexpr std::string_view kSeparator = "\n-8<-\n";
constexpr std::string_view kPlotName = "BOARD.PLT";
constexpr std::string_view kScriptName = "BOARD.SCR";
constexpr std::string_view kLongNamedCopy = "PROGRA~1.PLT";
constexpr std::string_view kSettingsName = "PENTRACE.DEF";
constexpr std::string_view kGoodSettings =
    "RESX 1016\r\nRESY 1016\r\n1LAYER 101\r\nSCALE 1\r\nTEXTRATIO 8\r\nENDFIT S\r\n"
    "ENDMASS 100\r\nASPRATIO 1\r\n";
// A run that ends with status 0 must leave a script ending in exactly these bytes, line end
// included.
constexpr std::string_view kLastLine = "SET OPTIMIZING ON;\r\n";

// memmem rather than string_view::find: libFuzzer watches its arguments and so learns the
// separator quickly.
size_t findSeparator(std::string_view data, size_t from) {
  // Beyond the end the subtraction below would wrap to a huge length; from equal to the size is
  // fine and searches no bytes.
  if (from > data.size()) return std::string_view::npos;
  const void* hit =
      memmem(data.data() + from, data.size() - from, kSeparator.data(), kSeparator.size());
  if (hit == nullptr) return std::string_view::npos;
  // Counted from the start of data, not from where the search began, so callers can cut with it
  // directly.
  return static_cast<size_t>(static_cast<const char*>(hit) - data.data());
}

bool hasMarkerLine(const std::string& settings, std::string_view marker) {
  // A hit inside a longer line is passed over and the search goes on: in "#FIFOX\n#FIFO\r\n" the
  // hit at 0 fails on the X, the one at 7 follows a line end and stops before '\r', so it counts.
  for (size_t at = settings.find(marker); at != std::string::npos;
       at = settings.find(marker, at + 1)) {
    bool startsLine = at == 0 || settings[at - 1] == '\n';
    size_t after = at + marker.size();
    bool endsLine = after == settings.size() || settings[after] == '\r' || settings[after] == '\n';
    if (startsLine && endsLine) return true;
  }
  return false;
}

// The first place where two texts differ, with a little of each around it.
std::string textDifference(const std::string& a, const std::string& b) {
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  // Where one text is the beginning of the other, at stops at the shorter one's size and is
  // reported as the difference.
  if (at == a.size() && at == b.size()) return "";
  // Up to 40 bytes before the difference are shown: at 100 the excerpts start at byte 60 and run
  // to 139, or to the text's end.
  size_t from = at > 40 ? at - 40 : 0;
  return "first difference at byte " + std::to_string(at) + " (sizes " + std::to_string(a.size()) +
         " and " + std::to_string(b.size()) + "):\n  [" + a.substr(from, 80) + "]\n  [" +
         b.substr(from, 80) + "]";
}

}  // namespace

namespace {

// An input that starts with this line runs in the HP-GL/2 drawing mode: the line is taken off
// and the settings file gets HPGL2 1 as its last record.
constexpr std::string_view kHpgl2Marker = "#HPGL2\n";
constexpr std::string_view kHpgl2Record = "\r\nHPGL2 1\r\n";

FuzzInput splitParts(std::string_view data) {
  FuzzInput input;
  size_t first = findSeparator(data, 0);
  if (first == std::string_view::npos) {
    input.settings = kGoodSettings;
    input.plot = data;
    return input;
  }
  // Searching on after the first separator keeps the two from sharing a line end. In
  // "S\n-8<-\nA\n-8<-\nP" the hits are at 1 and 8, so the answers are 8 - 1 - 6 = 1 byte long. A
  // third separator stays in the plot as data.
  size_t second = findSeparator(data, first + kSeparator.size());
  if (second == std::string_view::npos) {
    input.settings = kGoodSettings;
    input.answers = data.substr(0, first);
    input.plot = data.substr(first + kSeparator.size());
    return input;
  }
  input.settings = data.substr(0, first);
  input.answers = data.substr(first + kSeparator.size(), second - first - kSeparator.size());
  input.plot = data.substr(second + kSeparator.size());
  return input;
}

}  // namespace

FuzzInput splitFuzzInput(std::string_view data) {
  const bool hpgl2 = data.substr(0, kHpgl2Marker.size()) == kHpgl2Marker;
  // Taken off before the split, so that the marker ends up in none of the parts; the record is
  // added after it, and so reaches the fixed settings as well.
  if (hpgl2) data.remove_prefix(kHpgl2Marker.size());
  FuzzInput input = splitParts(data);
  if (hpgl2) input.settings += kHpgl2Record;
  return input;
}

FuzzInput inTheOtherMode(const FuzzInput& input) {
  FuzzInput other = input;
  // The record counts only at the very end of the settings, where it is appended; elsewhere it is
  // left alone and another is added. Applied twice, this gives back the input it began with.
  const size_t at = other.settings.rfind(kHpgl2Record);
  if (at != std::string::npos && at + kHpgl2Record.size() == other.settings.size()) {
    other.settings.erase(at);
  } else {
    other.settings += kHpgl2Record;
  }
  return other;
}

FuzzOutcome runFuzzInput(const FuzzInput& input, RunVariant variant) {
  FuzzOutcome outcome;
  // A reference into the outcome, so what the run writes is returned with it.
  MemoryFileSystem& files = outcome.files;
  const std::string plotName(kPlotName);
  const std::string scriptName(kScriptName);
  const std::string& settings = input.settings;
  files.files[std::string(kSettingsName)] = settings;
  files.files[plotName] = input.plot;
  files.files[std::string(kLongNamedCopy)] = input.plot;
  files.directories.insert("SUBDIR");
  if (hasMarkerLine(settings, "#FIFO")) files.characterDevices.insert(plotName);
  if (hasMarkerLine(settings, "#FULL")) {
    files.writeErrors[scriptName] = kDiskFull;
    outcome.writesFail = true;
  }
  if (hasMarkerLine(settings, "#READONLY")) files.createErrors[scriptName] = kDiskWriteProtected;
  // With both markers present this later assignment wins.
  if (hasMarkerLine(settings, "#NOACCESS")) files.createErrors[scriptName] = kPathFileAccessError;
  if (variant.backgroundWriting) {
    // The size a plot must have for the script to be written by a thread of its own.
    for (const auto& name : {plotName, std::string(kLongNamedCopy)})
      files.sizeHints[name] = uint64_t{1} << 40;
  }
  std::string commandLine = hasMarkerLine(settings, "#ASK") ? "" : plotName;

  FakeConsoleDevice device(input.answers);
  Console console(device);
  // Chunking follows from the size alone: 37 turns it on, 0 leaves the conversion in order.
  const ConversionPaths paths = {.fast = !variant.generalPaths,
                                 .chunked = variant.chunkSize != 0,
                                 .chunkSize = variant.chunkSize};
  outcome.status = runProgram(console, files, commandLine, paths);
  outcome.transcript = device.styled;
  return outcome;
}

// The outcome is not const because looking files up by subscript may add an empty entry.
const char* brokenRule(const FuzzInput& input, FuzzOutcome& outcome) {
  MemoryFileSystem& files = outcome.files;
  int status = outcome.status;
  if (status != 0 && status != 1) return "exit status is neither 0 nor 1";
  if (files.files[std::string(kPlotName)] != input.plot) return "the plot file changed";
  if (files.files[std::string(kLongNamedCopy)] != input.plot) return "the second plot file changed";
  if (files.files[std::string(kSettingsName)] != input.settings) return "PENTRACE.DEF changed";
  std::string lastScript;
  for (const std::string& created : files.created) {
    auto endsWith = [&created](std::string_view end) {
      return created.size() >= end.size() &&
             created.compare(created.size() - end.size(), end.size(), end) == 0;
    };
    // A settings file with PREVIEW draws the script's picture beside it.
    if (endsWith(".SCR")) {
      // With several scripts created, the last one is the one checked for its ending.
      lastScript = created;
    } else if (!endsWith(".SVG")) {
      return "a file other than a script or its picture was created";
    }
  }
  if (status == 0) {
    if (lastScript.empty()) return "status 0 without a script file";
    const std::string& script = files.files[lastScript];
    // The size is tested first, since substr would throw on a start wrapped below zero.
    bool finished = script.size() >= kLastLine.size() &&
                    std::string_view(script).substr(script.size() - kLastLine.size()) == kLastLine;
    if (!finished) return "status 0 but the script does not end with its last line";
  }
  return nullptr;
}

std::string outcomeDifference(const FuzzOutcome& a, const FuzzOutcome& b) {
  if (a.status != b.status)
    return "exit status " + std::to_string(a.status) + " and " + std::to_string(b.status);
  if (std::string d = textDifference(a.transcript, b.transcript); !d.empty())
    return "console text: " + d;
  if (a.files.created != b.files.created) return "the files created";
  for (const auto& [name, content] : a.files.files) {
    auto other = b.files.files.find(name);
    if (other == b.files.files.end()) return name + " only in the first";
    if (std::string d = textDifference(content, other->second); !d.empty()) return name + ": " + d;
  }
  // The loop has found every file of the first in the second, so unequal counts can only mean an
  // extra one there.
  if (a.files.files.size() != b.files.files.size()) return "a file only in the second";
  return "";
}

}  // namespace pentrace::testing
