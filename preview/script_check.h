// The check of a script against what EAGLE takes: it is read the way the preview reads it,
// and every place EAGLE would refuse or misread is a finding with its line: numbers it cannot
// read (the overflow mark), coordinates beyond its reach, text sizes, ratios and widths beyond
// its limits, circles of width 0 (filled), layers it has not got, its own layers renamed,
// points it takes as the one before, polygons that cross themselves or enclose nothing, shapes
// of no size, unknown commands, and for EAGLE 6 and later unescaped backslashes and
// exclamation marks in texts. Memory stays bounded whatever the script holds.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/eagle_limits.h"  // kMostCornersCrossChecked: longer polygons are not checked for crossings
#include "base/files.h"

namespace pentrace {

// One finding: the line it stands on (from 1) and what EAGLE would do there.
using FindingSink = std::function<void(uint64_t line, const std::string& finding)>;

// Reads the whole script and hands each finding to found in the order of the lines; returns
// how many there were. eagleVersion is the EAGLE the script is for (texts from 6 on). Only a
// failure to read the file throws.
uint64_t checkScript(InputFile& script, float eagleVersion, const FindingSink& found);

}  // namespace pentrace
