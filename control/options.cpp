// GNU-style options: "-s 2", "-s2", "-qs2", "--scale 2", "--scale=2", an unambiguous
// beginning of a long name, "--" before names that begin with "-".
#include "control/options.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "control/dialogue.h"
#include "control/pen_layers.h"

namespace pentrace {

namespace {

// OptionalPoint: a value only after "=" (--origin or --origin=X,Y).
enum class Value { None, Integer, Number, Name, PenLayers, OptionalPoint };

// Each option is one row of data, so parsing, value checks and the help all work from the same
// table. The member pointers say where a result lands in Options, and a null one means there is
// nothing to store there.
struct OptionEntry {
  char shortName;  // 0: long form only
  std::string_view longName;
  Value value;
  std::string_view valueName;
  std::string_view help;
  std::string Options::*text;  // where a value goes
  bool Options::*flag;         // what an option without a value sets
};

// The order here is the order of the help. A new long name can make a shorthand ambiguous that
// worked before: "--pr" finds preview, while "--p" fails because pen-layer begins that way too.
constexpr std::array kOptions{
    OptionEntry{'l', "layer", Value::Integer, "N", "EAGLE layer of pen 1 (1 to 255)",
                &Options::layer, nullptr},
    OptionEntry{'s', "scale", Value::Number, "F", "scale the plot by F", &Options::scale, nullptr},
    OptionEntry{'f', "fit", Value::Number, "MM", "fit the plot's width to MM millimetres",
                &Options::fitSize, nullptr},
    OptionEntry{'a', "aspect", Value::Number, "R",
                "aspect ratio X:Y of 1:R (a fit and the plot's SC use it)", &Options::aspect,
                nullptr},
    OptionEntry{0, "pen-layer", Value::PenLayers, "MAP",
                "pens on layers of their own: MAP is P=L,... (pen P on layer L, 1 to 255)",
                &Options::penLayers, nullptr},
    OptionEntry{'o', "output", Value::Name, "FILE",
                "the script to FILE (one plot only; - is standard output), or each into DIR/",
                &Options::output, nullptr},
    OptionEntry{'e', "eagle", Value::Number, "V", "the EAGLE the texts are for (as EAGLEVERSION)",
                &Options::eagleVersion, nullptr},
    OptionEntry{'q', "quiet", Value::None, "", "report errors only", nullptr, &Options::quiet},
    OptionEntry{0, "init", Value::None, "",
                "write a commented PENTRACE.DEF into the current directory", nullptr,
                &Options::init},
    OptionEntry{0, "hpgl2", Value::None, "",
                "draw the plot as an HP-GL/2 plotter does (polygons, fills, PE, labels)", nullptr,
                &Options::hpgl2},
    OptionEntry{0, "classic", Value::None, "",
                "the classic conversion, whatever PENTRACE.DEF says (as HPGL2 0)", nullptr,
                &Options::classic},
    OptionEntry{0, "origin", Value::OptionalPoint, "[=X,Y]",
                "move the drawing's lower-left corner to 0,0 (or to X,Y in mm)",
                &Options::originPoint, &Options::origin},
    OptionEntry{0, "preview", Value::None, "",
                "an SVG picture beside each script; a .SCR is only drawn", nullptr,
                &Options::preview},
    OptionEntry{0, "check", Value::None, "",
                "list what EAGLE would refuse or misread in each script", nullptr, &Options::check},
    OptionEntry{'h', "help", Value::None, "", "show this help and end", nullptr, &Options::help},
    OptionEntry{'V', "version", Value::None, "", "show the version and end", nullptr,
                &Options::version},
};
static_assert(kOptions.size() == 16, "every option has its entry");

// The option as the messages name it. (Appending, not operator+ on a literal: that trips a
// false -Wrestrict.)
std::string shown(const OptionEntry& entry) {
  // Messages use the short form wherever there is one, even if the long one was typed: a bad
  // "--scale=x" is reported as -s, a bad pen map as --pen-layer.
  std::string name = "-";
  if (entry.shortName == 0) {
    name += '-';
    name += entry.longName;
  } else {
    name += entry.shortName;
  }
  return name;
}

// Judges the value without storing it, so the parser calls this before apply() and a refused value
// never reaches Options. The error is written only on failure.
bool checkValue(const OptionEntry& entry, std::string_view value, std::string& error) {
  bool fits = true;
  double number = 0;
  const bool isNumber = optionNumber(value, number);
  std::string_view rule;
  if (entry.value == Value::Integer) {
    // A whole number: the question would take 1.5 as layer 2 without a word.
    fits = isNumber && number == std::floor(number) && number >= 1 && number <= 255;
    rule = "a layer from 1 to 255";
  } else if (entry.value == Value::Number && !isNumber) {
    // This case has to come before the other two for Number, which compare the parsed number and
    // would otherwise judge one that was never read.
    fits = false;
    rule = "a number";
  } else if (entry.value == Value::Number && entry.text == &Options::fitSize) {
    // A wider drawing has points the script's coordinates cannot hold.
    fits = std::fabs(number) <= kLargestFitSize;
    // The absolute value is compared above, so a negative width is held to the same limit.
    rule = "a width of at most 9999 mm";
  } else if (entry.value == Value::Number) {
    // As far as a question takes a number.
    fits = std::isfinite(static_cast<float>(number));
    // The number is parsed as a double but must survive as a float: 1E+39 is finite as a double
    // and infinite after the cast.
    rule = "a number within 3.4E+38";
  } else if (entry.value == Value::Name) {
    // An empty answer would stand for the default: an option always gives a value.
    fits = value.find_first_not_of(' ') != std::string_view::npos;
  } else if (entry.value == Value::PenLayers) {
    // Only whether the map can be read matters here; the parsed layers are dropped and apply()
    // keeps the text.
    PenLayers layers{};
    fits = readPenLayers(value, layers);
    rule = "pen=layer pairs, each from 1 to 255";
  } else if (entry.value == Value::OptionalPoint) {
    // The point is read only to test it. The text is what gets stored, and prepare() in the option
    // run reads it again with the same function.
    double x = 0;
    double y = 0;
    fits = readOriginPoint(value, x, y);
    rule = "X,Y in millimetres";
  }
  // An empty answer would stand for the default: an option always gives a value.
  if (value.find_first_not_of(' ') == std::string_view::npos) fits = false;
  if (!fits) {
    error = "bad value '" + std::string(value) + "' for " + shown(entry);
    // A Name has no rule text, so its message ends without the parentheses.
    if (!rule.empty()) error += " (" + std::string(rule) + ")";
  }
  return fits;
}

// Origin is the entry with both targets: "--origin" sets the flag and leaves the text empty,
// "--origin=5,10" sets the flag and stores "5,10". A repeated option overwrites its text, so the
// last one counts, while a flag once set stays set.
void apply(const OptionEntry& entry, std::string_view value, Options& options) {
  if (entry.text) options.*entry.text = std::string(value);
  if (entry.flag) options.*entry.flag = true;
}

// The result points into the constant table and stays valid for the whole program; null means no
// such letter. Entries with only a long form hold 0, which must not match a zero character in an
// argument.
const OptionEntry* findShort(char name) {
  for (const OptionEntry& entry : kOptions)
    if (entry.shortName != 0 && entry.shortName == name) return &entry;
  return nullptr;
}

// The entry of a long name or of an unambiguous beginning of one.
const OptionEntry* findLong(std::string_view name, std::string& error) {
  const OptionEntry* found = nullptr;
  int matches = 0;
  for (const OptionEntry& entry : kOptions) {
    // An exact name wins at once, so an option stays reachable even if its name also begins a
    // longer one.
    if (entry.longName == name) return &entry;
    if (entry.longName.substr(0, name.size()) == name) {
      found = &entry;
      ++matches;
    }
  }
  // One match is a usable shorthand. None and several both fail, with different messages; an empty
  // name, as in "--=x", begins every entry and so counts as ambiguous.
  if (matches == 1) return found;
  error = (matches == 0 ? "unknown option '--" : "ambiguous option '--") + std::string(name) + "'";
  return nullptr;
}

}  // namespace

// Splits at the first comma and sets x and y only when both parts are numbers, so on false the
// caller's values are unchanged.
bool readOriginPoint(std::string_view text, double& x, double& y) {
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return false;
  const std::string_view first = text.substr(0, comma);
  const std::string_view second = text.substr(comma + 1);
  // An empty part would read as 0: a point gives both.
  for (std::string_view part : {first, second}) {
    if (part.find_first_not_of(' ') == std::string_view::npos) return false;
  }
  float fx = 0;
  float fy = 0;
  if (!numberAnswer(first, fx) || !numberAnswer(second, fy)) return false;
  x = fx;
  y = fy;
  return true;
}

// Only the trailing slash decides and the disk is not consulted: "out/" is a directory, "out" is a
// file name.
bool namesDirectory(std::string_view output) { return !output.empty() && output.back() == '/'; }

bool optionNumber(std::string_view text, double& value) {
  return text.find_first_not_of(' ') != std::string_view::npos && wholeNumber(text, value);
}

// A single argument beginning with "-" anywhere is enough, including a bare "-" for standard input
// or "--".
bool isOptionMode(const std::vector<std::string_view>& args) {
  for (std::string_view arg : args)
    if (!arg.empty() && arg[0] == '-') return true;
  return false;
}

// Goes through the arguments once, left to right, so options and plots may be mixed. On false,
// error holds the message and options may be partly filled. Rules between options are checked
// after the loop, since the order they were given in is free.
bool parseOptions(const std::vector<std::string_view>& args, Options& options, std::string& error) {
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    // A lone "-" is too short to be an option and becomes a plot name, as does everything after
    // "--".
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      options.plots.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // Takes the next argument as the value and advances i, so the main loop doesn't see it again.
    // It is taken even if it begins with "-", which is what makes "-o -" and "-s -2" work.
    auto valueAfter = [&](const OptionEntry& entry, std::string_view& value) {
      if (i + 1 >= args.size()) {
        error = "option " + shown(entry) + " needs a value";
        return false;
      }
      value = args[++i];
      return true;
    };
    if (arg[1] == '-') {
      std::string_view name = arg.substr(2);
      size_t equals = name.find('=');
      const OptionEntry* entry = findLong(name.substr(0, equals), error);
      if (!entry) return false;
      std::string_view value;
      // This must come before valueAfter(): a bare --origin followed by a plot would otherwise
      // swallow the plot's name as its point.
      if (entry->value == Value::OptionalPoint && equals == std::string_view::npos) {
        apply(*entry, value, options);
        continue;
      }
      if (entry->value == Value::None) {
        if (equals != std::string_view::npos) {
          error = "option --" + std::string(entry->longName) + " takes no value";
          return false;
        }
      } else if (equals != std::string_view::npos) {
        value = name.substr(equals + 1);
      } else if (!valueAfter(*entry, value)) {
        return false;
      }
      if (entry->value != Value::None && !checkValue(*entry, value, error)) return false;
      apply(*entry, value, options);
      continue;
    }
    // Letters may be bundled until one takes a value, and the rest of the argument is then that
    // value. In "-qs2", q sets its flag and s gets "2"; in "-sq2", s gets "q2", which is refused
    // as no number.
    for (size_t at = 1; at < arg.size(); ++at) {
      const OptionEntry* entry = findShort(arg[at]);
      if (!entry) {
        error = "unknown option '-" + std::string(1, arg[at]) + "'";
        return false;
      }
      std::string_view value;
      if (entry->value != Value::None) {
        if (at + 1 < arg.size()) {
          value = arg.substr(at + 1);
        } else if (!valueAfter(*entry, value)) {
          return false;
        }
        if (!checkValue(*entry, value, error)) return false;
        apply(*entry, value, options);
        // The remaining characters were the value and must not be read as further option letters.
        break;
      }
      apply(*entry, value, options);
    }
  }
  // Non-empty text is a sure sign that the option was given, because checkValue() refuses blank
  // values.
  if (!options.scale.empty() && !options.fitSize.empty()) {
    error = "-s and -f exclude each other";
    return false;
  }
  if (options.hpgl2 && options.classic) {
    error = "--hpgl2 and --classic exclude each other";
    return false;
  }
  // Standard input is read once: a second "-" would convert what is left of it.
  if (std::count(options.plots.begin(), options.plots.end(), kStandardStream) > 1) {
    error = "- (standard input) can be named once only";
    return false;
  }
  // Several plots need a directory: "-o out/ a b" passes, while "-o x.scr a b" would send both
  // scripts to one file.
  if (!options.output.empty() && !namesDirectory(options.output) && options.plots.size() > 1) {
    error = "-o takes one plot only";
    return false;
  }
  return true;
}

std::string optionList() {
  std::string list;
  for (const OptionEntry& entry : kOptions) {
    std::string names;
    if (entry.shortName != 0) {
      names += '-';
      names += entry.shortName;
      names += ", ";
    } else {
      // Four spaces stand in for "-x, ", so the long names line up.
      names += "    ";
    }
    names += "--";
    names += entry.longName;
    if (entry.value != Value::None) {
      // An optional value follows "=" directly.
      if (entry.value != Value::OptionalPoint) names += ' ';
      names += entry.valueName;
    }
    // Pads the names to 22 characters so the help texts share a column, with at least two spaces
    // between: "-s, --scale F" has 13 and gets 9 more. Names longer than 20 would push their own
    // help text to the right.
    names.resize(std::max<size_t>(names.size() + 2, 22), ' ');
    list += "  ";
    list += names;
    list += entry.help;
    list += '\n';
  }
  return list;
}

}  // namespace pentrace
