// The records that live for the whole run: the settings file's values and control's state.
#pragma once

#include <cstdint>
#include <string>

#include "conversion/conversion_plan.h"

namespace pentrace {

// Values of PENTRACE.DEF; 0 or empty where a key is missing.
struct Settings {
  float resX = 0;
  float resY = 0;
  int16_t firstLayer = 0;
  float scale = 0;
  std::string endFit;  // empty or one capital letter
  float endMass = 0;
  float aspRatio = 0;
  float textRatio = 0;
  float eagleFit = 0;  // not 0: fitting from the start; 1 or more: quiet too
  bool hpgl2 = false;  // the HP-GL/2 drawing mode rather than the default conversion
  bool preview = false;
};

// What an option run sets over the settings file's values, as if records for them followed
// the file's: a fit takes its second pass, the drawing-mode switches, the EAGLE the texts are
// for and pens on layers of their own (the numbers as typed, read as the keys read them).
struct SettingsOverride {
  bool fit = false;
  bool hpgl2 = false;
  bool classic = false;
  bool preview = false;
  std::string eagleVersion;  // empty: as the file says
  std::string penLayers;     // "1=1,2=21": added to the file's

  bool operator==(const SettingsOverride&) const = default;
};

// Answers given in advance by an option run, one per question; empty takes the default.
struct Answers {
  std::string layer;
  std::string choice;  // S or E
  std::string scale;
  std::string fitSize;
  std::string aspect;
};

// --origin: the drawing moved so that the lower-left corner of what it draws lies at x, y
// (millimetres). Plots placed together take the corner of all of them (given), so that they
// stay aligned; a run that only measures leaves its corner in corner and no placed script.
struct Placement {
  bool wanted = false;
  double x = 0;
  double y = 0;
  bool measureOnly = false;
  bool cornerGiven = false;
  double cornerX = 0;
  double cornerY = 0;
  bool measured = false;  // measureOnly: the run drew something, its corner is in cornerX, Y
};

// The first failure the error trap showed (code 0: none) and the file it named.
struct RunReport {
  int errorCode = 0;
  std::string errorFile;
  bool inPlotFile = false;  // the file named was the plot file
};

struct RunState {
  float xBaseFactor = 0;
  float yBaseFactor = 0;
  float fitSize = 0;
  float fitSpan = 0;
  float scaleAnswer = 0;
  std::string plotFileName;
  std::string scriptFileName;
  std::string openFileName;
  // Fitting as the last questions and passes left it: the start of the next file's.
  Fitting fitting;
};

}  // namespace pentrace
