// A whole run of the converter in memory, driven by one input of arbitrary bytes.
//
// An input whose first line is "#HPGL2" runs in the HP-GL/2 drawing mode (the line is taken
// off, and PENTRACE.DEF gets the record HPGL2 1 at its end). The rest is split at the
// separator "\n-8<-\n":
//   no separator   the plot file; PENTRACE.DEF is a good fixed one, no answers are typed
//   one            typed answers, separator, plot file
//   two            PENTRACE.DEF, separator, typed answers, separator, plot file
// Within PENTRACE.DEF marker lines (ignored by the settings reader, having no blank) vary
// the run: "#FIFO" reads the plot file like a pipe (a Ctrl-Z is data); "#ASK" leaves the
// command line empty, so that the first typed line names the plot file; "#FULL" makes every
// write of BOARD.SCR fail as on a full disk, "#READONLY" and "#NOACCESS" its creation as in a
// write-protected or a forbidden directory. Beside the two files the directory holds a copy
// of the plot under the short name of a long one, PROGRA~1.PLT, and a subdirectory.
//
// Every run must end by itself with status 0 or 1, leave the files it was given unchanged,
// create nothing but scripts and their pictures (PREVIEW), and a status 0 must mean a
// finished script. A broken rule aborts with a message.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "base/console.h"
#include "base/errors.h"
#include "control/program.h"
#include "support/fakes.h"

namespace {

constexpr std::string_view kSeparator = "\n-8<-\n";
constexpr std::string_view kPlotName = "BOARD.PLT";
constexpr std::string_view kLongNamedCopy = "PROGRA~1.PLT";
constexpr std::string_view kSettingsName = "PENTRACE.DEF";
constexpr std::string_view kGoodSettings =
    "RESX 1016\r\nRESY 1016\r\n1LAYER 101\r\nSCALE 1\r\nTEXTRATIO 8\r\nENDFIT S\r\n"
    "ENDMASS 100\r\nASPRATIO 1\r\n";
constexpr std::string_view kLastLine = "SET OPTIMIZING ON;\r\n";

struct FuzzInput {
  std::string settings;
  std::string answers;
  std::string plot;
};

// memmem rather than string_view::find: libFuzzer watches its arguments and so learns the
// separator quickly.
size_t findSeparator(std::string_view data, size_t from) {
  if (from > data.size()) return std::string_view::npos;
  const void* hit =
      memmem(data.data() + from, data.size() - from, kSeparator.data(), kSeparator.size());
  if (hit == nullptr) return std::string_view::npos;
  return static_cast<size_t>(static_cast<const char*>(hit) - data.data());
}

FuzzInput splitParts(std::string_view data) {
  FuzzInput input;
  size_t first = findSeparator(data, 0);
  if (first == std::string_view::npos) {
    input.settings = kGoodSettings;
    input.plot = data;
    return input;
  }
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

// An input that starts with this line runs in the HP-GL/2 drawing mode: the line is taken off
// and the settings file gets HPGL2 1 as its last record.
constexpr std::string_view kHpgl2Marker = "#HPGL2\n";
constexpr std::string_view kHpgl2Record = "\r\nHPGL2 1\r\n";

FuzzInput splitInput(std::string_view data) {
  const bool hpgl2 = data.substr(0, kHpgl2Marker.size()) == kHpgl2Marker;
  if (hpgl2) data.remove_prefix(kHpgl2Marker.size());
  FuzzInput input = splitParts(data);
  if (hpgl2) input.settings += kHpgl2Record;
  return input;
}

bool hasMarkerLine(const std::string& settings, std::string_view marker) {
  for (size_t at = settings.find(marker); at != std::string::npos;
       at = settings.find(marker, at + 1)) {
    bool startsLine = at == 0 || settings[at - 1] == '\n';
    size_t after = at + marker.size();
    bool endsLine = after == settings.size() || settings[after] == '\r' || settings[after] == '\n';
    if (startsLine && endsLine) return true;
  }
  return false;
}

[[noreturn]] void broken(const char* rule, int status) {
  std::fprintf(stderr, "pentrace fuzz: %s (exit status %d)\n", rule, status);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input = splitInput(std::string_view(reinterpret_cast<const char*>(data), size));

  pentrace::testing::MemoryFileSystem files;
  const std::string plotName(kPlotName);
  const std::string scriptName = "BOARD.SCR";
  const std::string& settings = input.settings;
  files.files[std::string(kSettingsName)] = settings;
  files.files[plotName] = input.plot;
  files.files[std::string(kLongNamedCopy)] = input.plot;
  files.directories.insert("SUBDIR");
  if (hasMarkerLine(settings, "#FIFO")) files.characterDevices.insert(plotName);
  if (hasMarkerLine(settings, "#FULL")) files.writeErrors[scriptName] = pentrace::kDiskFull;
  if (hasMarkerLine(settings, "#READONLY"))
    files.createErrors[scriptName] = pentrace::kDiskWriteProtected;
  if (hasMarkerLine(settings, "#NOACCESS"))
    files.createErrors[scriptName] = pentrace::kPathFileAccessError;
  std::string commandLine = hasMarkerLine(settings, "#ASK") ? "" : plotName;

  pentrace::testing::FakeConsoleDevice device(input.answers);
  pentrace::Console console(device);
  int status = pentrace::runProgram(console, files, commandLine);

  if (status != 0 && status != 1) broken("exit status is neither 0 nor 1", status);
  if (files.files[plotName] != input.plot) broken("the plot file changed", status);
  if (files.files[std::string(kLongNamedCopy)] != input.plot)
    broken("the second plot file changed", status);
  if (files.files[std::string(kSettingsName)] != input.settings)
    broken("PENTRACE.DEF changed", status);
  std::string lastScript;
  for (const std::string& created : files.created) {
    auto endsWith = [&created](std::string_view end) {
      return created.size() >= end.size() &&
             created.compare(created.size() - end.size(), end.size(), end) == 0;
    };
    // A settings file with PREVIEW draws the script's picture beside it.
    if (endsWith(".SCR")) {
      lastScript = created;
    } else if (!endsWith(".SVG")) {
      broken("a file other than a script or its picture was created", status);
    }
  }
  if (status == 0) {
    if (lastScript.empty()) broken("status 0 without a script file", status);
    const std::string& script = files.files[lastScript];
    bool finished = script.size() >= kLastLine.size() &&
                    std::string_view(script).substr(script.size() - kLastLine.size()) == kLastLine;
    if (!finished) broken("status 0 but the script does not end with its last line", status);
  }
  return 0;
}
