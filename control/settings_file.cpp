// PENTRACE.DEF: read record by record, each record a key, a blank and a value.
#include "control/settings_file.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "base/ascii.h"
#include "base/errors.h"
#include "control/pen_layers.h"
#include "reader/number_value.h"
#include "reader/plot_source.h"
#include "script/eagle_script.h"

namespace pentrace {

namespace {

constexpr int kEnd = PlotSource::kEnd;
constexpr int kCR = 13;
constexpr int kLF = 10;
// The most of one record kept: far beyond any key and value, and the rest of a longer
// record is read and dropped, so memory stays bounded whatever the file holds.
constexpr size_t kRecordLimit = 64 * 1024;

void keep(std::string& text, int c) {
  if (text.size() < kRecordLimit) text.push_back(static_cast<char>(c));
}

void skipBlanks(PlotSource& file) {
  while (file.peek() == ' ') file.take();
}

// After a closing quote: blanks, then a comma or a line end belongs to this record.
void finishQuotedRecord(PlotSource& file) {
  skipBlanks(file);
  if (file.peek() == ',' || file.peek() == kLF) {
    file.take();
  } else if (file.peek() == kCR) {
    file.take();
    if (file.peek() == kLF) file.take();
  }
}

std::string_view trimmed(std::string_view text) {
  size_t start = 0;
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t' || text[start] == '\n'))
    ++start;
  size_t stop = text.size();
  while (stop > start && text[stop - 1] == ' ') --stop;
  return text.substr(start, stop - start);
}

// One record into text. A record read when the file has already ended is a read past its end.
void readRecord(PlotSource& file, std::string& text) {
  text.clear();
  if (file.peek() == kEnd) throw PentraceError{kInputPastEnd};
  skipBlanks(file);
  if (file.peek() == '"') {
    file.take();
    for (int c; (c = file.take()) != kEnd && c != '"';) keep(text, c);
    finishQuotedRecord(file);
    return;
  }
  for (int c; (c = file.take()) != kEnd;) {
    if (c == ',') break;
    if (c == kCR) {
      if (file.peek() == kLF) file.take();
      break;
    }
    // A line feed alone ends a record too: files written on POSIX systems have no CR.
    if (c == kLF) break;
    if (c == 0) continue;
    keep(text, c);
  }
  std::string_view kept = trimmed(text);
  text = std::string(kept);
}

// Nearest integer, a half to the even neighbour; a layer must fit 16 bits.
int16_t roundedInt16(double value) {
  double rounded = roundHalfEven(value);
  if (rounded < -32768 || rounded > 32767) throw PentraceError{kOverflow};
  return static_cast<int16_t>(rounded);
}

void setResX(Run& run, std::string_view v) { run.settings.resX = singleValue(numberValue(v)); }
void setResY(Run& run, std::string_view v) { run.settings.resY = singleValue(numberValue(v)); }
void setFirstLayer(Run& run, std::string_view v) {
  run.settings.firstLayer = roundedInt16(numberValue(v));
}
void setScale(Run& run, std::string_view v) { run.settings.scale = singleValue(numberValue(v)); }
void setEndFit(Run& run, std::string_view v) {
  size_t first = v.find_first_not_of(' ');
  // The record is already in capitals; the letters after the first are ignored.
  run.settings.endFit = first == std::string_view::npos ? std::string() : std::string(1, v[first]);
}
void setEndMass(Run& run, std::string_view v) {
  run.settings.endMass = singleValue(numberValue(v));
  run.state.fitSize = run.settings.endMass;
}
void setAspRatio(Run& run, std::string_view v) {
  run.settings.aspRatio = singleValue(numberValue(v));
}
void setTextRatio(Run& run, std::string_view v) {
  run.settings.textRatio = singleValue(numberValue(v));
}
void setPenRatio(Run& run, std::string_view v) {
  run.script.penWidth = singleValue(numberValue(v));
}
void setEagleFit(Run& run, std::string_view v) {
  run.settings.eagleFit = singleValue(numberValue(v));
}
void setHpgl2(Run& run, std::string_view v) {
  run.settings.hpgl2 = singleValue(numberValue(v)) != 0;
}
void setPreview(Run& run, std::string_view v) {
  run.settings.preview = singleValue(numberValue(v)) != 0;
}
// Entries accumulate: each record sets the pens it names.
void setPenLayers(Run& run, std::string_view v) {
  if (!readPenLayers(v, run.script.penLayers)) throw PentraceError{kIllegalFunctionCall};
}
void setWireBend(Run& run, std::string_view v) {
  chooseEagleVersion(run.script, singleValue(numberValue(v)));
}
void setEagleVersion(Run& run, std::string_view v) {
  run.script.eagleVersion = singleValue(numberValue(v));
}

struct Key {
  std::string_view name;
  void (*apply)(Run&, std::string_view);
};

constexpr std::array kKeys{
    Key{"RESX", setResX},
    Key{"RESY", setResY},
    Key{"1LAYER", setFirstLayer},
    Key{"SCALE", setScale},
    Key{"ENDFIT", setEndFit},
    Key{"ENDMASS", setEndMass},
    Key{"ASPRATIO", setAspRatio},
    Key{"TEXTRATIO", setTextRatio},
    Key{"PENRATIO", setPenRatio},
    Key{"EAGLEFIT", setEagleFit},
    Key{"SETWIREB", setWireBend},
    Key{"HPGL2", setHpgl2},
    Key{"PREVIEW", setPreview},
    Key{"PENLAYER", setPenLayers},
    Key{"EAGLEVERSION", setEagleVersion},
};
static_assert(kKeys.size() == 15, "every settings key has its entry");

void applyRecord(Run& run, std::string& record) {
  for (char& c : record) c = static_cast<char>(toAsciiUpper(static_cast<unsigned char>(c)));
  size_t blank = record.find(' ');
  if (blank == std::string::npos) return;
  std::string_view key(record.data(), blank);
  std::string_view value = std::string_view(record).substr(blank);
  for (const Key& entry : kKeys) {
    if (entry.name == key) {
      entry.apply(run, value);
      return;
    }
  }
}

// Only a regular file: a FIFO of that name would hold every run until someone writes it.
std::unique_ptr<InputFile> openSettings(Run& run) {
  std::string foundPath;
  if (run.settingsWithoutFile.empty())
    return run.files.openRegularFile(kSettingsFileName, foundPath);
  try {
    return run.files.openRegularFile(kSettingsFileName, foundPath);
  } catch (const PentraceError& error) {
    if (error.code != kFileNotFound) throw;
    return std::make_unique<TextInput>(std::string(run.settingsWithoutFile));
  }
}

void applyRecords(Run& run, PlotSource& file) {
  std::string record;
  do {
    readRecord(file, record);
    applyRecord(run, record);
  } while (file.peek() != kEnd);
  file.close();
}

// The options' values over the file's, read as their keys read them.
void applyOverrides(Run& run) {
  const SettingsOverride& over = run.overrides;
  // Fitting to a size takes its second pass whatever the file says.
  if (over.fit) run.settings.eagleFit = 1;
  if (over.hpgl2) run.settings.hpgl2 = true;
  if (over.classic) run.settings.hpgl2 = false;
  if (over.preview) run.settings.preview = true;
  if (!over.eagleVersion.empty()) {
    // As the value of a record: behind the key's blank, in capitals.
    std::string value(1, ' ');
    value.append(asciiUpper(over.eagleVersion));
    setEagleVersion(run, value);
  }
  if (!over.penLayers.empty()) setPenLayers(run, over.penLayers);
}

}  // namespace

void readSettingsFile(Run& run) {
  run.state.openFileName = kSettingsFileName;
  PlotSource file;
  // What has been said is on the screen before any file is opened, as for the plot.
  run.console.flush();
  file.open(openSettings(run));
  applyRecords(run, file);
  applyOverrides(run);
}

}  // namespace pentrace
