// An option run: every plot converted in turn through the dialogue, its questions answered
// by the options; one line on stderr per plot and per report.
#pragma once

#include <functional>
#include <string>

#include "base/files.h"
#include "control/options.h"
#include "control/run_state.h"

namespace pentrace {

// Receives each message line, without its line end.
using MessageSink = std::function<void(const std::string&)>;

// Converts options.plots; 0 when every plot became a complete script, 1 otherwise.
int runOptions(const Options& options, FileSystem& files, const MessageSink& messages);

// What options set over PENTRACE.DEF's values: a fit always takes its second pass, --hpgl2,
// --classic and --preview set their switches, -e names the EAGLE, --pen-layer adds its pens to
// PENLAYER's.
SettingsOverride settingsOverOptions(const Options& options);

// --init: writes the commented settings file into the current directory unless one is there;
// returns the exit status.
int writeSettingsTemplate(const Options& options, FileSystem& files, const MessageSink& messages);

}  // namespace pentrace
