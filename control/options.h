// The command line in option mode: GNU-style options and the plot names, as a plain record.
// Option mode begins as soon as one argument begins with "-"; without one the arguments are
// joined into one plot name and the dialogue runs as at the keyboard.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pentrace {

// "-" as a plot is standard input; as the output, standard output.
inline constexpr std::string_view kStandardStream = "-";

struct Options {
  // The answers to the dialogue's questions, as typed; empty where the question takes its
  // default.
  std::string layer;
  std::string scale;
  std::string fitSize;
  std::string aspect;
  std::string penLayers;  // "1=1,2=21": pens on layers of their own
  std::string output;     // empty: the script beside its plot; ending in "/": into that directory
  std::string eagleVersion;  // empty: as the settings say
  bool quiet = false;
  bool init = false;
  bool help = false;
  bool version = false;
  bool hpgl2 = false;
  bool classic = false;
  bool preview = false;
  bool check = false;
  bool origin = false;      // --origin: the drawing's lower-left corner placed
  std::string originPoint;  // --origin=X,Y: where, in millimetres; empty: at 0,0
  std::vector<std::string> plots;
};

// The one rule for a number in an option's value, that of a typed answer: one number taking
// the whole value (blanks anywhere) in any range a double holds. A blank value is none: an
// option always gives its value. The range is each option's own.
bool optionNumber(std::string_view text, double& value);

// The widest fit (-f): the script's coordinates hold less than 10000 mm, and a fit in
// single precision may land a little beyond the size asked for.
inline constexpr double kLargestFitSize = 9999;

bool isOptionMode(const std::vector<std::string_view>& args);

// -o DIR/: a value ending in "/" names the directory the scripts go into.
bool namesDirectory(std::string_view output);

// --origin=X,Y: two numbers apart by a comma; false where the text is not that.
bool readOriginPoint(std::string_view text, double& x, double& y);

// Fills options from the arguments after the program name; false with a one-line message in
// error on a usage error (an unknown option, a missing or bad value, -o with several plots).
bool parseOptions(const std::vector<std::string_view>& args, Options& options, std::string& error);

// The option list of --help, one option a line.
std::string optionList();

}  // namespace pentrace
