// The records that live for the whole run: the settings file's values and the run state.
#pragma once

#include <cstdint>
#include <string>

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
  float preview = 0;  // not 0: an SVG picture beside the finished script
};

struct RunState {
  float xFactor = 0;  // millimetres per plotter unit in X, scale included
  float yFactor = 0;  // the same in Y, aspect ratio included
  float xBaseFactor = 0;
  float yBaseFactor = 0;
  float aspectRatio = 1;
  float fitPass = 0;  // the fit switch; 1 or more also silences some reports
  float fitSize = 0;
  float fitSpan = 0;
  std::string scaleChoice;
  float scaleAnswer = 0;
  int16_t layerNumber = 0;
  float textSize = 8.75f;
  float textRatio = 0;
  float penWidth = 0.5f;
  std::string wireModeCommand = "SET WIRE_STYLE 2;";
  float charPosition = 0;  // bytes taken from the plot file in this pass; stops at 2^24
  float invalidCount = 0;  // rejected plot bytes; never reset
  float tickPlus = 0;      // tick half-lengths set by TL, plotter units
  float tickMinus = 0;
  std::string instructionText;  // the instruction the scan loop is carrying out
  std::string plotFileName;
  std::string scriptFileName;
  std::string openFileName;
};

}  // namespace pentrace
